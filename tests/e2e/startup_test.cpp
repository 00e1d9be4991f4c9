// The window as it opens: place, fixed size, title bar functions and icon;
// closing it ends the program with status 0. Extra arguments change nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "AppSession.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace {

// Bits of _MOTIF_WM_HINTS.
constexpr unsigned long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
// Bits of the functions word, the second value of _MOTIF_WM_HINTS.
constexpr unsigned long kFuncAll = 1, kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16,
                        kFuncClose = 32;
// Bits of the decorations word, the third value of _MOTIF_WM_HINTS.
constexpr unsigned long kDecorAll = 1, kDecorResizeH = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
                        kDecorMaximize = 64;

// One image read back from _NET_WM_ICON, with its pixels in the order the property holds them.
struct IconImage {
    unsigned long width = 0, height = 0;
    std::vector<std::uint32_t> argb; // rows top down
};

// The property is a run of images, each a width, a height, then width times height pixels. For
// example {2, 1, p, q} gives one 2x1 image with pixels p and q. The loop needs two values left for
// a header, so a single leftover value is ignored.
std::vector<IconImage> WindowIcons(const std::vector<unsigned long>& property)
{
    std::vector<IconImage> images;
    for (std::size_t at = 0; at + 2 <= property.size();) {
        IconImage image{property[at], property[at + 1], {}};
        at += 2;
        const std::size_t count = image.width * image.height;
        // A truncated image is dropped and parsing stops, so no image after it is read.
        if (at + count > property.size())
            break;
        for (std::size_t i = 0; i < count; ++i)
            image.argb.push_back(static_cast<std::uint32_t>(property[at + i]));
        at += count;
        images.push_back(std::move(image));
    }
    return images;
}

// Reads four bytes as a little-endian number, taking the highest byte first. Bytes 01 02 03 04
// give 0x04030201. at() throws when fewer than four bytes remain.
std::uint32_t Little32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// The image of the given side in the application icon, as the X server
// stores window icons: ARGB, rows top down.
std::vector<std::uint32_t> ApplicationIconImage(unsigned side)
{
    const std::string ico = ReadFile(std::string(VORNU_SOURCE_DIR) + "/resources/MainIcon.ico");
    // The icon file's image count is read from the low byte at offset 4.
    const unsigned count = static_cast<unsigned char>(ico.at(4));
    for (unsigned entry = 0; entry < count; ++entry) {
        // Directory entries are 16 bytes each and start after the 6-byte file header. The first
        // byte of an entry is the image width, matched against the side asked for.
        const std::size_t directory = 6 + 16 * entry;
        if (static_cast<unsigned char>(ico.at(directory)) != side)
            continue;
        // The value at offset 12 of an entry is where that image's data starts in the file.
        const std::size_t pixels = Little32(ico, directory + 12) + 40; // after the bitmap header
        std::vector<std::uint32_t> argb;
        // row-- > 0 runs from side-1 down to 0. With side 16, stored row 15 is read first, because
        // it is the top of the picture.
        for (unsigned row = side; row-- > 0;) // stored bottom up
            for (unsigned column = 0; column < side; ++column) {
                // Each pixel is read as four bytes, blue, green, red, alpha, and repacked as ARGB.
                const std::uint32_t bgra = Little32(ico, pixels + 4 * (row * side + column));
                const std::uint32_t b = bgra & 0xFF, g = (bgra >> 8) & 0xFF, r = (bgra >> 16) & 0xFF, a = bgra >> 24;
                argb.push_back(a << 24 | r << 16 | g << 8 | b);
            }
        return argb;
    }
    // ADD_FAILURE lets the test go on. The empty image it returns then fails the comparison with
    // the window's icon.
    ADD_FAILURE() << "no " << side << " pixel image in the application icon";
    return {};
}

// GLib's own messages begin "(program:pid): Domain-LEVEL"; anything else on
// standard error would be ours.
std::vector<std::string> LinesNotFromGlib(const std::string& text)
{
    // Empty lines are skipped; any other line without the GLib prefix is collected as foreign.
    std::vector<std::string> foreign;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && !line.starts_with("(vornu-frontend:"))
            foreign.push_back(line);
    return foreign;
}

struct StartCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartupTest, OpensTheFixedWindowWithItsIconAndClosingItExitsZero)
{
    const ScratchFolder folder;
    // The PATH holds only system folders, and this test never clicks Convert. The arguments are
    // the only thing that differs between cases.
    AppSession app({.arguments = GetParam().arguments, .directory = folder.Path(), .path = "/usr/bin:/bin"});
    const Window window = app.MainWindow();
    XConnection& x = app.X();

    // Every argument case must give the same place and size.
    const XConnection::Geometry geometry = x.WindowGeometry(window);
    EXPECT_EQ(geometry.x, 251);
    EXPECT_EQ(geometry.y, 149);
    EXPECT_EQ(geometry.width, 681);
    EXPECT_EQ(geometry.height, 350);

    // Not resizable: the smallest and the largest size are the one size.
    const XSizeHints hints = x.NormalHints(window);
    // Asserted because the sizes below mean nothing unless these flags are set.
    ASSERT_TRUE(hints.flags & PMinSize);
    ASSERT_TRUE(hints.flags & PMaxSize);
    EXPECT_EQ(hints.min_width, 681);
    EXPECT_EQ(hints.min_height, 350);
    EXPECT_EQ(hints.max_width, 681);
    EXPECT_EQ(hints.max_height, 350);

    // The title bar offers the window menu, minimise and close, never
    // maximise or a resizing border.
    const std::vector<unsigned long> motif = x.Property32(window, "_MOTIF_WM_HINTS");
    // The first value flags which of the next values count. The size is asserted before reading
    // indexes 1 and 2.
    ASSERT_GE(motif.size(), 3u);
    ASSERT_TRUE(motif[0] & kMwmHintsFunctions);
    ASSERT_TRUE(motif[0] & kMwmHintsDecorations);
    const unsigned long functions = motif[1], decorations = motif[2];
    EXPECT_FALSE(functions & kFuncAll) << "ALL inverts the meaning of the other bits";
    EXPECT_TRUE(functions & kFuncMove);
    EXPECT_TRUE(functions & kFuncMinimize);
    EXPECT_TRUE(functions & kFuncClose);
    EXPECT_FALSE(functions & kFuncMaximize);
    EXPECT_FALSE(functions & kFuncResize);
    EXPECT_FALSE(decorations & kDecorAll);
    EXPECT_TRUE(decorations & kDecorTitle);
    EXPECT_TRUE(decorations & kDecorMenu);
    EXPECT_TRUE(decorations & kDecorMinimize);
    EXPECT_FALSE(decorations & kDecorMaximize);
    EXPECT_FALSE(decorations & kDecorResizeH);

    // The large and the small icon, each the application icon's own image.
    const std::vector<IconImage> icons = WindowIcons(x.Property32(window, "_NET_WM_ICON"));
    // Exactly two images are asserted before indexing: the 32-pixel one first, then the 16-pixel
    // one.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].width, 32u);
    EXPECT_EQ(icons[0].height, 32u);
    EXPECT_EQ(icons[1].width, 16u);
    EXPECT_EQ(icons[1].height, 16u);
    EXPECT_TRUE(icons[0].argb == ApplicationIconImage(32)) << "the 32 pixel icon is not the application's";
    EXPECT_TRUE(icons[1].argb == ApplicationIconImage(16)) << "the 16 pixel icon is not the application's";

    // Sends what a window manager sends for its close button. The program must then exit with
    // status 0 and print nothing to standard output.
    x.SendDeleteWindow(window);
    EXPECT_EQ(app.WaitForExit(), 0);
    EXPECT_EQ(app.Stdout(), "");
    // Standard error may hold only GLib's own lines.
    EXPECT_EQ(LinesNotFromGlib(app.Stderr()), std::vector<std::string>{});
}

// Each case runs the whole check, so a file name, a plain word or "--lcl-no-transient", alone or
// with more arguments, must leave the window as with none.
INSTANTIATE_TEST_SUITE_P(Arguments, StartupTest,
                         ::testing::Values(StartCase{"None", {}}, StartCase{"AFileName", {"book.pdf"}},
                                           StartCase{"AWord", {"hello"}},
                                           StartCase{"NoTransientOption", {"--lcl-no-transient"}},
                                           StartCase{"NoTransientAndMore", {"--lcl-no-transient", "x.pdf", "-v"}}),
                         CaseName());

} // namespace
