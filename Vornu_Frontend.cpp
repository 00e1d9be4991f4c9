// Program entry: names the application, registers its icon, creates the main
// window and runs the event loop until the window is closed.

#include "Startup.h"
#include "platform/process/StandardStreams.h"
#include "platform/widgets/ExceptionReport.h"
#include "platform/widgets/TApplication.h"
#include "platform/widgets/WidgetSet.h"

int main(int argc, char** argv)
{
    // Nothing above the event loop catches a start-up error: it gets the
    // run-time's last-resort report and status, whatever its kind.
    RunWithLastResortReport([&] {
        // Before the toolkit opens anything, so that nothing it opens can
        // land on a standard stream's number.
        OpenMissingStandardStreams();
        TWidgetSet widgetSet(argc, argv);
        StartFrontend();
        Application->Run();
    });
    return 0;
}
