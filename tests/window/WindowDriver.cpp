/*
 * Drives the program through synthetic X input from XTest and knows an action has landed by
 * counting the button, key and scroll events that GDK hands to GTK. Each action records a count,
 * fakes its events and waits until the count has grown by the number of events expected. Settle
 * drains pending events, while WaitUntil runs the main loop until a condition holds or a stretched
 * deadline passes. Only one driver should be alive at a time, since construction installs the GDK
 * event handler and destruction replaces it.
 */
#include "WindowDriver.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <chrono>
#include <vector>

#include "tests/support/TimeScale.h"

namespace {

// Long enough for a loaded machine and a sanitizer build, and stretched by
// the test time scale; nothing here measures speed.
std::chrono::milliseconds Patience()
{
    return Stretched(std::chrono::seconds(30));
}

// Wakes a blocking main loop iteration now and then, so a wait can look at
// its condition and its deadline even when no event comes.
class WakeUpTimer {
public:
    WakeUpTimer()
        : id_(g_timeout_add(
            20, [](gpointer) -> gboolean { return TRUE; }, nullptr))
    {}
    ~WakeUpTimer() { g_source_remove(id_); }
    WakeUpTimer(const WakeUpTimer&) = delete;
    WakeUpTimer& operator=(const WakeUpTimer&) = delete;

private:
    guint id_;
};

unsigned long ModifierKeysym(Modifier modifier)
{
    return modifier == Modifier::Control ? XK_Control_L : XK_Shift_L;
}

} // namespace

WindowDriver::WindowDriver() : display_(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()))
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        throw Exception("The X server has no XTest extension");
    // Every event passes here on its way to GTK, so an action can wait for
    // the release that ends it.
    gdk_event_handler_set(&WindowDriver::SeeEvent, this, nullptr);
}

WindowDriver::~WindowDriver()
{
    // Puts back a handler that only dispatches, so events after the driver is gone never reach the
    // freed object.
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
}

void WindowDriver::SeeEvent(GdkEvent* event, gpointer self)
{
    auto* driver = static_cast<WindowDriver*>(self);
    // Counting happens before dispatch, so a count has already risen by the time any handler runs
    // for that event.
    if (event->type == GDK_BUTTON_RELEASE)
        ++driver->buttonReleases_;
    else if (event->type == GDK_KEY_RELEASE)
        ++driver->keyReleases_;
    else if (event->type == GDK_SCROLL)
        ++driver->scrolls_;
    gtk_main_do_event(event);
}

void WindowDriver::Settle()
{
    const auto deadline = std::chrono::steady_clock::now() + Patience();
    // XSync makes the server process every request sent so far, including faked input, so the
    // events it causes are queued. The second round catches events caused by handling the first.
    // The deadline ends draining under a steady stream of events, and Settle returns without
    // throwing.
    for (int round = 0; round < 2; ++round) {
        XSync(display_, False);
        while (gtk_events_pending() && std::chrono::steady_clock::now() < deadline)
            gtk_main_iteration_do(FALSE);
    }
}

void WindowDriver::WaitUntil(const std::function<bool()>& condition, std::string_view what)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience();
    WakeUpTimer wakeUp;
    XSync(display_, False);
    // The condition is checked before each blocking iteration and the deadline only after it
    // fails, so a condition already true returns at once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw EWaitTimeout("Gave up waiting for " + std::string(what));
        // Blocks for at most about 20 ms, because the wake-up timer ends each iteration.
        g_main_context_iteration(nullptr, TRUE);
    }
}

void WindowDriver::WaitForCount(const unsigned long& counter, unsigned long expected, std::string_view what)
{
    // counter is taken by reference, so the condition sees the increments SeeEvent makes while the
    // loop runs.
    WaitUntil([&] { return counter >= expected; }, what);
}

void WindowDriver::Present(GtkWindow* window)
{
    // Presenting waits for the window to be mapped first; the focus wait then covers the window
    // manager's delay.
    WaitUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }, "the window to be mapped");
    gtk_window_present(window);
    WaitUntil([&] { return gtk_window_is_active(window); }, "the window to have the input focus");
}

ScreenPoint WindowDriver::Origin(GtkWidget* widget) const
{
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    gint rootX = 0, rootY = 0, x = 0, y = 0;
    // Screen position of the toplevel's GDK window plus the widget's offset inside the toplevel;
    // translation fails when the widget is not inside a realised toplevel.
    gdk_window_get_origin(gtk_widget_get_window(toplevel), &rootX, &rootY);
    if (!gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y))
        throw Exception("The widget is not on screen");
    return {rootX + x, rootY + y};
}

ScreenPoint WindowDriver::PointIn(GtkWidget* widget, int x, int y) const
{
    const ScreenPoint origin = Origin(widget);
    return {origin.X + x, origin.Y + y};
}

ScreenPoint WindowDriver::Centre(GtkWidget* widget) const
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    // Halves the allocation size; for a 100 by 30 widget, the centre is 50 and 15 from its origin.
    return PointIn(widget, allocation.width / 2, allocation.height / 2);
}

void WindowDriver::MoveTo(ScreenPoint point)
{
    XTestFakeMotionEvent(display_, DefaultScreen(display_), point.X, point.Y, CurrentTime);
    // Settling after the motion lets enter and motion events be handled before any button press
    // that follows.
    Settle();
}

void WindowDriver::FakeKey(unsigned keycode, bool press)
{
    XTestFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
}

void WindowDriver::ClickAt(ScreenPoint point, Modifier modifier)
{
    MoveTo(point);
    // The counts are taken before anything is faked, so releases from this click cannot be counted
    // as old ones.
    const unsigned long releasesBefore = buttonReleases_;
    const unsigned long keysBefore = keyReleases_;
    // The modifier key goes down before the button and up after it, so the press and release both
    // carry the modifier state.
    const KeyCode modifierCode = modifier == Modifier::Plain ? 0 : XKeysymToKeycode(display_, ModifierKeysym(modifier));
    if (modifierCode)
        FakeKey(modifierCode, true);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    if (modifierCode)
        FakeKey(modifierCode, false);
    // Waits for exactly one more button release and, with a modifier, one more key release.
    WaitForCount(buttonReleases_, releasesBefore + 1, "the button release to reach the program");
    if (modifierCode)
        WaitForCount(keyReleases_, keysBefore + 1, "the modifier release to reach the program");
}

void WindowDriver::Click(GtkWidget* widget, Modifier modifier)
{
    ClickAt(Centre(widget), modifier);
}

void WindowDriver::ScrollAt(ScreenPoint point, bool down)
{
    MoveTo(point);
    const unsigned long before = scrolls_;
    // GDK turns a wheel click into one scroll event and drops its release.
    const unsigned button = down ? 5 : 4;
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    WaitForCount(scrolls_, before + 1, "the wheel turn to reach the program");
}

void WindowDriver::PressKey(unsigned long keysym, Modifier modifier)
{
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (!code)
        throw Exception("No key gives the keysym " + std::to_string(keysym));
    int perCode = 0;
    // Only the first two levels of the key's mapping are read. Level 0 needs no modifier, and
    // level 1, when level 0 differs, needs Shift; a keysym found neither way throws.
    KeySym* levels = XGetKeyboardMapping(display_, code, 1, &perCode);
    const bool onShiftedLevel = perCode > 1 && levels[0] != keysym && levels[1] == keysym;
    const bool onPlainLevel = perCode > 0 && levels[0] == keysym;
    XFree(levels);
    if (!onPlainLevel && !onShiftedLevel)
        throw Exception("The keysym " + std::to_string(keysym) + " needs more than Shift");

    std::vector<KeyCode> held;
    if (modifier != Modifier::Plain)
        held.push_back(XKeysymToKeycode(display_, ModifierKeysym(modifier)));
    // Shift is added only when the requested modifier is not Shift already, so it is never held
    // twice.
    if (onShiftedLevel && modifier != Modifier::Shift)
        held.push_back(XKeysymToKeycode(display_, XK_Shift_L));

    const unsigned long before = keyReleases_;
    for (KeyCode down : held)
        FakeKey(down, true);
    FakeKey(code, true);
    FakeKey(code, false);
    // Held keys are released in reverse order of pressing.
    for (auto up = held.rbegin(); up != held.rend(); ++up)
        FakeKey(*up, false);
    // Each held key and the key itself produce one release, so Control with a shifted keysym waits
    // for three.
    WaitForCount(keyReleases_, before + 1 + held.size(), "the key release to reach the program");
}

void WindowDriver::Type(std::string_view text)
{
    // Stops with an exception at the first byte it cannot type; the bytes before it have already
    // been typed. Tab and bytes from 0x7F up are refused.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            PressKey(XK_Return);
        else if (byte >= 0x20 && byte < 0x7f)
            PressKey(byte); // printable ASCII keysyms are the characters' codes
        else
            throw Exception("Type takes printable ASCII only");
    }
}
