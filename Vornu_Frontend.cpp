// Program entry: names the application, registers its icon, creates the main
// window and runs the event loop until the window is closed.

#include <cstdio>
#include <exception>

#include "Frontend.h"
#include "platform/process/StandardStreams.h"
#include "platform/widgets/ExceptionReport.h"
#include "platform/widgets/TApplication.h"
#include "platform/widgets/TLResourceList.h"
#include "platform/widgets/WidgetSet.h"
#include "resources/EmbeddedResources.h"

int main(int argc, char** argv)
{
    OpenMissingStandardStreams();
    TWidgetSet widgetSet(argc, argv);
    try {
        Application->Title = "Vornu GUI";
        Resources.Add("MAINICON", "ICO", MainIconPieces);
        Application->Initialize();
        Application->CreateForm(FormMain);
        Application->Run();
    } catch (...) {
        // Nothing above the event loop catches a start-up error: report it
        // the way the run-time would and end with its status.
        std::fputs(UnhandledExceptionReport(std::current_exception()).c_str(), stdout);
        std::fflush(stdout);
        return 217;
    }
    return 0;
}
