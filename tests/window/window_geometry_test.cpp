// The main window's size, place, decorations, icons and the place of every
// control, against the values stored in the layout (MainWindowReference.h).

#include "MainWindowTest.h"

#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <cstring>
#include <string>
#include <vector>

#include "WindowParts.h"
#include "platform/widgets/TApplication.h"
#include "tests/support/MainWindowReference.h"

namespace {

using WindowGeometry = MainWindowTest;

using mainwindow::kWindow;

// Returns the rectangle GTK last assigned to the widget. The group test compares items only with
// each other and with the group's own rectangle.
GtkAllocation AllocationOf(GtkWidget* widget)
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    return allocation;
}

// Only meaningful once the window is realized, so that gtk_widget_get_window returns a GdkWindow
// that has an X id.
Window XWindowOf(GtkWindow* window)
{
    return GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(window)));
}

// The hints a window manager reads for decorations and functions.
struct MotifHints {
    // All three fields start at zero. If the property is absent or unreadable, the hints read as
    // empty, and the flags check in the title test then fails.
    unsigned long Flags = 0, Functions = 0, Decorations = 0;
};

MotifHints ReadMotifHints(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    MotifHints hints;
    // Reads up to five 32-bit units from offset 0 without deleting the property. AnyPropertyType
    // accepts whatever type was stored.
    if (XGetWindowProperty(display, window, property, 0, 5, False, AnyPropertyType, &type, &format, &count, &after,
                           &data)
            == Success
        && data) {
        // Xlib returns format-32 property data as an array of C long even where long is 64 bits,
        // hence the cast to long rather than to a 32-bit type.
        const auto* values = reinterpret_cast<const long*>(data);
        // Only flags, functions and decorations are used. A shorter property or another format
        // leaves the zeros in place.
        if (format == 32 && count >= 3)
            hints = {static_cast<unsigned long>(values[0]), static_cast<unsigned long>(values[1]),
                     static_cast<unsigned long>(values[2])};
        // The buffer Xlib allocated is released whether or not its values were taken.
        XFree(data);
    }
    return hints;
}

bool SamePixels(GdkPixbuf* a, GdkPixbuf* b)
{
    // Images differing in width, height or rowstride, or lacking four channels, never match, so an
    // RGB image is never equal to an RGBA one.
    if (gdk_pixbuf_get_width(a) != gdk_pixbuf_get_width(b) || gdk_pixbuf_get_height(a) != gdk_pixbuf_get_height(b)
        || gdk_pixbuf_get_rowstride(a) != gdk_pixbuf_get_rowstride(b) || gdk_pixbuf_get_n_channels(a) != 4
        || gdk_pixbuf_get_n_channels(b) != 4)
        return false;
    // Compares rowstride × height bytes. For example, 16 × 16 RGBA with a rowstride of 64 compares
    // 1024 bytes.
    const std::size_t size =
        static_cast<std::size_t>(gdk_pixbuf_get_rowstride(a)) * static_cast<std::size_t>(gdk_pixbuf_get_height(a));
    return std::memcmp(gdk_pixbuf_get_pixels(a), gdk_pixbuf_get_pixels(b), size) == 0;
}

// Returns the side of each image in list order. A non-square image is reported, but its width is
// still recorded so the order check can go on.
std::vector<int> Sides(GList* images)
{
    std::vector<int> sides;
    for (GList* i = images; i; i = i->next) {
        auto* image = GDK_PIXBUF(i->data);
        EXPECT_EQ(gdk_pixbuf_get_width(image), gdk_pixbuf_get_height(image));
        sides.push_back(gdk_pixbuf_get_width(image));
    }
    return sides;
}

} // namespace

TEST_F(WindowGeometry, ClientAreaIs681x350AndCannotBeResized)
{
    GtkWidget* window = GTK_WIDGET(MainWindow());
    // The allocation GTK gave the window and the size of its GdkWindow are both compared, so what
    // GTK decided and what the drawable has must agree.
    const GtkAllocation client = AllocationOf(window);
    EXPECT_EQ(client.width, kWindow.ClientWidth);
    EXPECT_EQ(client.height, kWindow.ClientHeight);
    gint width = 0, height = 0;
    gdk_drawable_get_size(gtk_widget_get_window(window), &width, &height);
    EXPECT_EQ(width, kWindow.ClientWidth);
    EXPECT_EQ(height, kWindow.ClientHeight);

    EXPECT_FALSE(gtk_window_get_resizable(MainWindow()));
    // What a window manager is told: the smallest and largest size are one.
    XSizeHints hints{};
    long supplied = 0;
    // XGetWMNormalHints returns zero when the window set no normal hints. Supplied receives the
    // fields the client filled in.
    ASSERT_TRUE(XGetWMNormalHints(Driver().XDisplay(), XWindowOf(MainWindow()), &hints, &supplied));
    ASSERT_TRUE(hints.flags & PMinSize);
    ASSERT_TRUE(hints.flags & PMaxSize);
    EXPECT_EQ(hints.min_width, kWindow.ClientWidth);
    EXPECT_EQ(hints.min_height, kWindow.ClientHeight);
    EXPECT_EQ(hints.max_width, kWindow.ClientWidth);
    EXPECT_EQ(hints.max_height, kWindow.ClientHeight);
}

TEST_F(WindowGeometry, StandsWhereItAskedToBe)
{
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(Driver().XDisplay(), XWindowOf(MainWindow()), &hints, &supplied));
    // Either flag counts as asking for a position, whether user-specified or program-specified.
    EXPECT_TRUE(hints.flags & (USPosition | PPosition)) << "the window does not ask for its position";
    // Without a window manager the window stands where it asked to be.
    gint x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(MainWindow())), &x, &y);
    EXPECT_EQ(x, kWindow.Left);
    EXPECT_EQ(y, kWindow.Top);
}

TEST_F(WindowGeometry, TitleBarReadsVornuAndOffersNoMaximise)
{
    const gchar* title = gtk_window_get_title(MainWindow());
    EXPECT_EQ(std::string(title ? title : "<no title>"), kWindow.Caption);

    const MotifHints hints = ReadMotifHints(Driver().XDisplay(), XWindowOf(MainWindow()));
    constexpr unsigned long kFunctions = 1, kDecorations = 2;
    // Flag bits 1 and 2 mark the functions and decorations fields as valid. Without both, those
    // fields carry nothing.
    ASSERT_EQ(hints.Flags & (kFunctions | kDecorations), kFunctions | kDecorations);
    // Motif bits: functions resize 2, move 4, minimise 8, maximise 16, close 32;
    // decorations border 2, resize handles 4, title 8, menu 16, minimise 32, maximise 64.
    EXPECT_EQ(hints.Functions, 4ul | 8ul | 32ul);
    // The sums are 44 for functions (move, minimise, close) and 58 for decorations (border, title,
    // menu, minimise). Resize and maximise are left out of both.
    EXPECT_EQ(hints.Decorations, 2ul | 8ul | 16ul | 32ul);
}

TEST_F(WindowGeometry, EveryControlStandsAtItsStoredPlace)
{
    // Every control's outer widget must sit directly in this GtkFixed, so positions are measured
    // from its origin.
    GtkWidget* surface = gtk_bin_get_child(GTK_BIN(MainWindow()));
    ASSERT_TRUE(GTK_IS_FIXED(surface));
    const std::vector<TControl*>& controls = Form().Controls();
    ASSERT_EQ(controls.size(), mainwindow::kControls.size());

    for (std::size_t i = 0; i < controls.size(); ++i) {
        const mainwindow::ControlPlace& stored = mainwindow::kControls[i];
        SCOPED_TRACE(stored.Name);
        TControl* control = controls[i];
        // kControls and Controls() are paired by index, so both must list the controls in creation
        // order.
        ASSERT_EQ(control->Name, stored.Name) << "not in creation order";
        GtkWidget* outer = control->Handle();
        ASSERT_EQ(gtk_widget_get_parent(outer), surface);
        ASSERT_TRUE(gtk_widget_get_mapped(outer));

        gint x = -1, y = -1;
        // Maps the widget's (0,0) into the surface's coordinates. The call returns FALSE when the
        // two widgets share no realized toplevel, and the -1 values expose a skipped write.
        ASSERT_TRUE(gtk_widget_translate_coordinates(outer, surface, 0, 0, &x, &y));
        EXPECT_EQ(x, stored.Left);
        EXPECT_EQ(y, stored.Top);

        const GtkAllocation allocation = AllocationOf(outer);
        gint requestedWidth = 0, requestedHeight = 0;
        gtk_widget_get_size_request(outer, &requestedWidth, &requestedHeight);
        // A fixed-size control must match its stored size. An autosized one must carry no size
        // request (-1 for each side) and be allocated exactly its natural requisition.
        if (!stored.AutoSize) {
            EXPECT_EQ(allocation.width, stored.Width);
            EXPECT_EQ(allocation.height, stored.Height);
        } else {
            // No size is forced on it: it has the size its content asks for.
            EXPECT_EQ(requestedWidth, -1);
            EXPECT_EQ(requestedHeight, -1);
            GtkRequisition natural;
            gtk_widget_size_request(outer, &natural);
            EXPECT_EQ(allocation.width, natural.width);
            EXPECT_EQ(allocation.height, natural.height);
        }
    }
}

TEST_F(WindowGeometry, ModeItemsShareTheGroupInOneColumn)
{
    GtkWidget* group = Form().RadioGroup1->Handle();
    const GtkAllocation box = AllocationOf(group);
    std::vector<GtkAllocation> items;
    for (GtkWidget* item : ModeItems(Form()))
        items.push_back(AllocationOf(item));
    ASSERT_EQ(items.size(), 4u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].x, items[0].x);
        EXPECT_EQ(items[i].width, items[0].width);
        // One homogeneous column: the last item may take the rounding rest.
        EXPECT_NEAR(items[i].height, items[0].height, 3);
        if (i > 0) {
            // Each item starts where the one above ends, so the column has neither gaps nor
            // overlaps.
            EXPECT_EQ(items[i].y, items[i - 1].y + items[i - 1].height);
        }
        // 6 pixels inside the group's frame on the left and the right.
        EXPECT_EQ(items[i].x - box.x, 6 + gtk_widget_get_style(group)->xthickness);
        EXPECT_EQ(box.x + box.width - (items[i].x + items[i].width), 6 + gtk_widget_get_style(group)->xthickness);
    }
    EXPECT_EQ(box.y + box.height - (items.back().y + items.back().height), 6 + gtk_widget_get_style(group)->ythickness);
}

TEST_F(WindowGeometry, WindowShowsTheApplicationIcon)
{
    // The application icon: all eight images of MAINICON, largest first,
    // which is also what windows without an icon of their own show.
    const TIcon& application = Application->Icon;
    ASSERT_EQ(application.Count(), 8u);
    // The application holds eight square images in descending order of side.
    const std::vector<int> allSides = {128, 96, 72, 64, 48, 32, 24, 16};
    for (std::size_t i = 0; i < application.Count(); ++i) {
        EXPECT_EQ(gdk_pixbuf_get_width(application.Image(i)), allSides[i]);
        EXPECT_EQ(gdk_pixbuf_get_height(application.Image(i)), allSides[i]);
    }
    // The default list is compared by side and by pointer, so it must hold the application's own
    // pixbufs, not copies. g_list_free releases only the list, not the images.
    GList* defaults = gtk_window_get_default_icon_list();
    EXPECT_EQ(Sides(defaults), allSides);
    std::size_t index = 0;
    // The loop stops at whichever is shorter, the list or the application's images, so a short
    // list never walks past either.
    for (GList* i = defaults; i && index < application.Count(); i = i->next, ++index)
        EXPECT_EQ(GDK_PIXBUF(i->data), application.Image(index));
    g_list_free(defaults);

    // The window's own list: the large 32 x 32 image, then the small 16 x 16
    // one, the same pictures as the application's.
    GList* own = gtk_window_get_icon_list(MainWindow());
    EXPECT_EQ(Sides(own), (std::vector<int>{32, 16}));
    // Pixels are compared only when exactly two images are present, so own->next is never read on
    // a shorter list. Pixels are compared because these images may be other pixbuf objects with
    // the same content.
    if (g_list_length(own) == 2) {
        EXPECT_TRUE(SamePixels(GDK_PIXBUF(own->data), application.ImageOfSide(32)));
        EXPECT_TRUE(SamePixels(GDK_PIXBUF(own->next->data), application.ImageOfSide(16)));
    }
    g_list_free(own);
}
