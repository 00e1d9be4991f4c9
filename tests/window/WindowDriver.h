#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/Exception.h"

typedef struct _XDisplay Display; // as Xlib names it, without its macros

// A wait that ran out: the test fails with what it was waiting for.
class EWaitTimeout : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EWaitTimeout"; }
};

// Modifier keys held down around a click or a key press.
enum class Modifier { Plain, Control, Shift };

// A point on the screen, in root window coordinates.
struct ScreenPoint {
    int X = 0;
    int Y = 0;
};

// Drives the program's windows the way a user does: real pointer and key
// events through XTest, which the X server routes by focus and position like
// any others. Each action returns once GTK has handled the release that ends
// it, so what the action caused has happened (or never will).
class WindowDriver {
public:
    WindowDriver();
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Handles every event that is waiting, after a round trip to the server.
    void Settle();
    // Handles events until condition holds; throws EWaitTimeout after a
    // generous time, naming what did not happen.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what);

    // Gives a window the input focus, as a window manager would, and waits
    // until GTK knows it is the active window.
    void Present(GtkWindow* window);

    // Where a widget is on the screen: its top-left corner, a point inside it
    // (relative to that corner) or its centre.
    ScreenPoint Origin(GtkWidget* widget) const;
    ScreenPoint PointIn(GtkWidget* widget, int x, int y) const;
    ScreenPoint Centre(GtkWidget* widget) const;

    void MoveTo(ScreenPoint point);
    // A left click (press and release) with an optional modifier held.
    void ClickAt(ScreenPoint point, Modifier modifier = Modifier::Plain);
    void Click(GtkWidget* widget, Modifier modifier = Modifier::Plain);
    // One turn of the mouse wheel over a point.
    void ScrollAt(ScreenPoint point, bool down);

    // Press and release of one key by its keysym; Shift is added when the
    // keysym sits on the shifted level of its key.
    void PressKey(unsigned long keysym, Modifier modifier = Modifier::Plain);
    // Types printable ASCII text key by key.
    void Type(std::string_view text);

    Display* XDisplay() const noexcept { return display_; }

private:
    static void SeeEvent(GdkEvent* event, gpointer self);
    void FakeKey(unsigned keycode, bool press);
    void WaitForCount(const unsigned long& counter, unsigned long expected, std::string_view what);

    Display* display_;
    unsigned long buttonReleases_ = 0;
    unsigned long keyReleases_ = 0;
    unsigned long scrolls_ = 0;
};
