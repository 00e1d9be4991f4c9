/*
 * Starts the real program once per process for a window test, from the arguments main has kept. It
 * shows the main window and polls for error boxes, which are reported as failures and answered
 * with OK.
 */
#include "MainWindowTest.h"

#include "Startup.h"
#include "platform/widgets/TApplication.h"

namespace {

int programArgc = 0;
char** programArgv = nullptr;
// Set by the first SetUp; a second test in the same process fails at once instead of reusing the
// global program state.
bool programStarted = false;

} // namespace

void KeepProgramArguments(int argc, char** argv)
{
    programArgc = argc;
    programArgv = argv;
}

void MainWindowTest::SetUp()
{
    ASSERT_FALSE(programStarted) << "Each window test needs a fresh program in a process of its own; "
                                    "run one test per process (--gtest_filter), as ctest does";
    programStarted = true;

    // arguments_ owns the strings, and argv_ points into them, ending with nullptr as a C argv
    // does; both are fully built before the widget set sees them.
    arguments_.assign(programArgv, programArgv + programArgc);
    for (std::string& extra : ExtraArguments())
        arguments_.push_back(std::move(extra));
    for (std::string& argument : arguments_)
        argv_.push_back(argument.data());
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(arguments_.size());
    argvPointer_ = argv_.data();

    widgetSet_ = std::make_unique<TWidgetSet>(argc_, argvPointer_);
    StartFrontend();

    driver_ = std::make_unique<WindowDriver>();
    // Polls every 50 ms for the whole test; it is removed in TearDown.
    errorBoxWatch_ = g_timeout_add(50, AnswerErrorBox, nullptr);
    Application->MainForm()->Show();
    driver_->Present(MainWindow());
    driver_->WaitUntil([&] { return gtk_widget_has_focus(Form().Title->FocusWidget()); }, "the focus to be in Title");
}

gboolean MainWindowTest::AnswerErrorBox(gpointer)
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        if (!GTK_IS_MESSAGE_DIALOG(w->data) || !gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            continue;
        gchar* text = nullptr;
        g_object_get(w->data, "text", &text, nullptr);
        ADD_FAILURE() << "An error box came up: " << (text ? text : "");
        g_free(text);
        // Answering every mapped message box, not just the first, keeps a failing handler from
        // hanging the test.
        gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_OK);
    }
    g_list_free(windows);
    return TRUE;
}

void MainWindowTest::TearDown()
{
    // The watch is removed before the driver and the widget set go, so it cannot run against a
    // program that has been torn down.
    if (errorBoxWatch_)
        g_source_remove(errorBoxWatch_);
    // The end of the program: the application frees the window it owns.
    driver_.reset();
    widgetSet_.reset();
}
