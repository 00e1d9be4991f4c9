#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// What the X server knows of a window, read straight from it, and the one
// message the tests send that input events cannot: the window manager's
// "close" request.
class XConnection {
public:
    XConnection(); // on $DISPLAY
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0; // x, y on the screen
    };
    Geometry WindowGeometry(Window window);
    bool Viewable(Window window); // false also once it is gone
    // Waits for the window's unmap or destruction, told by the X server as
    // it happens; false when it is still viewable after timeout.
    bool WaitUntilNotViewable(Window window, std::chrono::milliseconds timeout);

    XSizeHints NormalHints(Window window);
    std::optional<Window> TransientFor(Window window);
    // A property of 32-bit items (CARDINAL and the like); empty when unset.
    std::vector<unsigned long> Property32(Window window, const std::string& name);

    // The server's number for an atom's name, made when it has none yet.
    unsigned long AtomOf(const std::string& name);

    // WM_DELETE_WINDOW, as a window manager sends it for the close button.
    void SendDeleteWindow(Window window);

private:
    Display* display_;
};
