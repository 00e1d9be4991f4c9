#include "platform/widgets/WidgetSet.h"

#include <gtk/gtk.h>

#include <cstring>

#include "platform/widgets/TApplication.h"

namespace {

// Removes the first occurrence of option; true when there was one.
bool TakeOption(int& argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            for (int j = i; j < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return true;
        }
    }
    return false;
}

} // namespace

TWidgetSet::TWidgetSet(int& argc, char**& argv)
{
    gtk_init(&argc, &argv); // ends the process itself when there is no display
    const bool noTransient = TakeOption(argc, argv, "--lcl-no-transient");
    application_ = std::make_unique<TApplication>(noTransient);
    Application = application_.get();
}

TWidgetSet::~TWidgetSet()
{
    application_.reset();
    Application = nullptr;
}
