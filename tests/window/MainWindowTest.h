#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Frontend.h"
#include "WindowDriver.h"
#include "platform/widgets/WidgetSet.h"

// Keeps what is left of the command line once GoogleTest has taken its own
// options: the program's arguments, as its entry would see them.
void KeepProgramArguments(int argc, char** argv);

// A test of the real main window: starts the program as its entry does
// (widget set on the arguments, title, icon, Initialize, CreateForm), then
// shows the main window and waits until it is mapped and has the input focus
// in place of running the event loop. The tests drive it from there.
//
// The program's state lives in globals, so each test needs a process of its
// own; ctest runs them that way. An error box that comes up fails the test
// and is answered with OK, so that a failing handler cannot hang it.
class MainWindowTest : public ::testing::Test {
protected:
    // Arguments put after those of the test program's own command line.
    virtual std::vector<std::string> ExtraArguments() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    WindowDriver& Driver() { return *driver_; }
    TFormMain& Form() { return *FormMain; }
    GtkWindow* MainWindow() { return FormMain->Window(); }
    // The widget holding the keyboard focus in the main window.
    GtkWidget* Focused() { return gtk_window_get_focus(MainWindow()); }

private:
    static gboolean AnswerErrorBox(gpointer);

    // The program's argument list; the widget set takes options out of it.
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    int argc_ = 0;
    char** argvPointer_ = nullptr;
    std::unique_ptr<TWidgetSet> widgetSet_;
    std::unique_ptr<WindowDriver> driver_;
    guint errorBoxWatch_ = 0;
};
