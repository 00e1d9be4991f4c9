#pragma once

#include <memory>

class TApplication;

// The widget library's start and end: initialises GTK on the program's
// arguments, takes "--lcl-no-transient" out of them (once), and creates the
// application object. Ending it frees the application with its forms.
class TWidgetSet {
public:
    TWidgetSet(int& argc, char**& argv);
    TWidgetSet(const TWidgetSet&) = delete;
    TWidgetSet& operator=(const TWidgetSet&) = delete;
    ~TWidgetSet();

private:
    std::unique_ptr<TApplication> application_;
};
