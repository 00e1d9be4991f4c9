#include "XWindow.h"

#include <X11/Xatom.h>

#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A window that has gone away raises BadWindow; Xlib's default handler would
// end the test program, so errors are noted and the call reports failure.
bool gXError = false;

int NoteError(Display*, XErrorEvent*)
{
    gXError = true;
    return 0;
}

} // namespace

XConnection::XConnection() : display_(XOpenDisplay(nullptr))
{
    if (!display_)
        throw std::runtime_error("cannot open the X display");
    XSetErrorHandler(NoteError);
}

XConnection::~XConnection()
{
    XCloseDisplay(display_);
}

XConnection::Geometry XConnection::WindowGeometry(Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes))
        throw std::runtime_error("no such window");
    Geometry geometry;
    Window child = 0;
    XTranslateCoordinates(display_, window, attributes.root, 0, 0, &geometry.x, &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

bool XConnection::Viewable(Window window)
{
    gXError = false;
    XWindowAttributes attributes;
    const Status got = XGetWindowAttributes(display_, window, &attributes);
    XSync(display_, False);
    return got && !gXError && attributes.map_state == IsViewable;
}

bool XConnection::WaitUntilNotViewable(Window window, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Asked for first and looked at after, so an unmap in between still
    // comes as an event. On a window already gone this fails harmlessly.
    XSelectInput(display_, window, StructureNotifyMask);
    while (Viewable(window)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // The queue holds only structure events of the windows waited for;
        // whichever came, the server's answer above is what counts.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // Woken by the event; the cap keeps a look at the state now and then.
        ::poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    }
    return true;
}

XSizeHints XConnection::NormalHints(Window window)
{
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display_, window, &hints, &supplied))
        throw std::runtime_error("the window has no WM_NORMAL_HINTS");
    return hints;
}

std::optional<Window> XConnection::TransientFor(Window window)
{
    Window parent = 0;
    if (!XGetTransientForHint(display_, window, &parent))
        return std::nullopt;
    return parent;
}

std::vector<unsigned long> XConnection::Property32(Window window, const std::string& name)
{
    const Atom property = XInternAtom(display_, name.c_str(), False);
    std::vector<unsigned long> items;
    for (long offset = 0;;) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, property, offset, 1 << 16, False, AnyPropertyType, &type, &format,
                               &count, &after, &data)
            != Success)
            throw std::runtime_error("cannot read " + name);
        if (format == 32) {
            // Xlib hands 32-bit items over as longs.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            items.insert(items.end(), longs, longs + count);
        }
        if (data)
            XFree(data);
        if (format != 32 || after == 0)
            return items;
        offset += static_cast<long>(count);
    }
}

unsigned long XConnection::AtomOf(const std::string& name)
{
    return XInternAtom(display_, name.c_str(), False);
}

void XConnection::SendDeleteWindow(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}
