// The application icon: the committed file, what the build embeds of it, and
// what the generator makes; every image as the file's layout fixes it.

#include "IcoBytes.h"
#include "resources/EmbeddedResources.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#ifndef VORNU_MAKE_ICON
#error "VORNU_MAKE_ICON must name the built icon generator (see tests/unit/CMakeLists.txt)"
#endif

namespace {

// The file's length: the last image in kMainIconLayout starts at 160,734 and takes 1,128 bytes,
// ending at 161,862.
constexpr std::size_t kMainIconBytes = 161'862;

std::string CommittedIcon()
{
    // Reads the icon kept in the source tree, which the embedded pieces and the generator's output
    // are compared against.
    return ReadFile(std::filesystem::path(VORNU_SOURCE_DIR) / "resources" / "MainIcon.ico");
}

std::string EmbeddedIcon()
{
    // Joins the embedded pieces in their order; the first test requires the result to equal the
    // committed file byte for byte.
    std::string joined;
    for (std::string_view piece : MainIconPieces)
        joined += piece;
    return joined;
}

// The images of the application icon, as the file's layout fixes them.
struct ImageLayout {
    // Side in pixels of a square image, then the byte count and file offset its directory entry
    // must give.
    int Side;
    std::uint32_t Size;
    std::uint32_t Offset;
};

// Largest image first, in directory order. The first offset, 134, is the 6-byte header plus eight
// 16-byte entries, and each later offset is the one before plus its size, e.g. 134 + 67,624 =
// 67,758.
constexpr std::array<ImageLayout, 8> kMainIconLayout{{
    {128, 67'624, 134},
    {96, 38'056, 67'758},
    {72, 21'640, 105'814},
    {64, 16'936, 127'454},
    {48, 9'640, 144'390},
    {32, 4'264, 154'030},
    {24, 2'440, 158'294},
    {16, 1'128, 160'734},
}};

// Alpha of pixel (x, y), y counted from the top, read straight from the file.
std::uint32_t RawAlpha(const std::string& file, const ImageLayout& image, int x, int y)
{
    // Rows are stored bottom-up, so y is flipped: for side 16, y = 0 is stored row 15.
    const std::size_t row = std::size_t(image.Side - 1 - y);
    // Skips the 40-byte image header, then four bytes per pixel with alpha last; side 16, (0, 0)
    // reads byte 160,734 + 40 + (15 × 16 + 0) × 4 + 3 = 161,737.
    return U8(file, image.Offset + 40 + (row * image.Side + x) * 4 + 3);
}

TEST(MainIcon, EmbeddedPiecesJoinToTheCommittedFile)
{
    const std::string committed = CommittedIcon();
    EXPECT_EQ(committed.size(), kMainIconBytes);
    EXPECT_EQ(FirstDifference(EmbeddedIcon(), committed), "");
}

TEST(MainIcon, HeaderAndDirectoryMatchTheLayout)
{
    const std::string icon = EmbeddedIcon();
    ASSERT_EQ(icon.size(), kMainIconBytes);
    EXPECT_EQ(U16(icon, 0), 0u) << "reserved";
    EXPECT_EQ(U16(icon, 2), 1u) << "resource type";
    EXPECT_EQ(U16(icon, 4), 8u) << "number of images";

    // The first image must start right after the header and the directory, at 134.
    std::uint32_t next = 6 + 8 * 16;
    for (std::size_t i = 0; i < kMainIconLayout.size(); ++i) {
        const ImageLayout& image = kMainIconLayout[i];
        // For side 128, 40 + 4 × 128 × 128 = 65,576, so the table's 67,624 leaves 2,048 mask
        // bytes, 16 per row.
        const auto n = std::uint32_t(image.Side);
        SCOPED_TRACE("image of side " + std::to_string(n));
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(U8(icon, entry + 0), n) << "width";
        EXPECT_EQ(U8(icon, entry + 1), n) << "height";
        EXPECT_EQ(U8(icon, entry + 2), 0u) << "palette colours";
        EXPECT_EQ(U8(icon, entry + 3), 0u) << "reserved";
        EXPECT_EQ(U16(icon, entry + 4), 1u) << "planes";
        EXPECT_EQ(U16(icon, entry + 6), 32u) << "bits per pixel";
        EXPECT_EQ(U32(icon, entry + 8), image.Size) << "size";
        EXPECT_EQ(U32(icon, entry + 12), image.Offset) << "offset";

        // The table's sizes are what the image format gives, and each image
        // follows the one before without a gap.
        EXPECT_EQ(image.Size, 40 + 4 * n * n + n * MaskStride(image.Side));
        EXPECT_EQ(image.Offset, next);
        // Chaining next through the loop lets the check after it prove the images cover the file
        // to its last byte.
        next = image.Offset + image.Size;

        const std::size_t h = image.Offset;
        EXPECT_EQ(U32(icon, h + 0), 40u) << "header size";
        EXPECT_EQ(S32(icon, h + 4), std::int32_t(n)) << "width";
        // The image header counts colour rows and mask rows together, so its height is twice the
        // side.
        EXPECT_EQ(S32(icon, h + 8), std::int32_t(2 * n)) << "height with mask";
        EXPECT_EQ(U16(icon, h + 12), 1u) << "planes";
        EXPECT_EQ(U16(icon, h + 14), 32u) << "bits per pixel";
        EXPECT_EQ(U32(icon, h + 16), 0u) << "compression";
        EXPECT_EQ(U32(icon, h + 20), 0u) << "image size";
        EXPECT_EQ(S32(icon, h + 24), 0) << "horizontal resolution";
        EXPECT_EQ(S32(icon, h + 28), 0) << "vertical resolution";
        EXPECT_EQ(U32(icon, h + 32), 0u) << "colours used";
        EXPECT_EQ(U32(icon, h + 36), 0u) << "important colours";
    }
    EXPECT_EQ(next, kMainIconBytes) << "the last image ends the file";
}

TEST(MainIcon, MaskBitIsSetExactlyWhereAlphaIsZero)
{
    const std::string icon = EmbeddedIcon();
    ASSERT_EQ(icon.size(), kMainIconBytes);
    for (const ImageLayout& image : kMainIconLayout) {
        SCOPED_TRACE("image of side " + std::to_string(image.Side));
        const std::size_t n = std::size_t(image.Side);
        const std::size_t stride = MaskStride(image.Side);
        // The 1-bit mask follows the 40-byte header and the 4n² bytes of pixels, its rows
        // bottom-up like theirs.
        const std::size_t mask = image.Offset + 40 + 4 * n * n;
        int wrong = 0;
        for (int y = 0; y < image.Side; ++y) {
            const std::size_t row = mask + std::size_t(image.Side - 1 - y) * stride;
            for (std::size_t x = 0; x < stride * 8; ++x) {
                // Bit x sits in byte x / 8, highest bit first: x = 9 is bit 6 of byte 1.
                const bool bit = (U8(icon, row + x / 8) >> (7 - x % 8)) & 1;
                // Bits past the row's last pixel only fill it up; we keep them 0.
                const bool expected = x < n && RawAlpha(icon, image, int(x), y) == 0;
                if (bit != expected && ++wrong <= 5)
                    ADD_FAILURE() << "mask bit of (" << x << ", " << y << ") is " << bit;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MainIcon, EveryImageHasSoftEdgesAndClearCorners)
{
    const std::string icon = EmbeddedIcon();
    ASSERT_EQ(icon.size(), kMainIconBytes);
    for (const ImageLayout& image : kMainIconLayout) {
        SCOPED_TRACE("image of side " + std::to_string(image.Side));
        int clear = 0, opaque = 0, soft = 0;
        for (int y = 0; y < image.Side; ++y) {
            for (int x = 0; x < image.Side; ++x) {
                const std::uint32_t a = RawAlpha(icon, image, x, y);
                (a == 0 ? clear : a == 255 ? opaque : soft)++;
            }
        }
        EXPECT_GT(clear, 0);
        // Over a quarter of the pixels must be fully opaque and there must be more soft pixels
        // than one side; for side 16, over 64 and over 16.
        EXPECT_GT(opaque, image.Side * image.Side / 4) << "the picture fills a good part of the square";
        EXPECT_GT(soft, image.Side) << "edges are anti-aliased";
        const int last = image.Side - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(RawAlpha(icon, image, x, y), 0u) << "corner " << x << ", " << y;
    }
}

TEST(MainIcon, ReadsAsEightImagesTopRowFirst)
{
    const std::string icon = EmbeddedIcon();
    ASSERT_EQ(icon.size(), kMainIconBytes);
    const std::vector<IcoImage> images = ReadIcoFile(icon);
    ASSERT_EQ(images.size(), kMainIconLayout.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const ImageLayout& layout = kMainIconLayout[i];
        const IcoImage& image = images[i];
        SCOPED_TRACE("image of side " + std::to_string(layout.Side));
        ASSERT_EQ(image.Width, layout.Side);
        ASSERT_EQ(image.Height, layout.Side);
        ASSERT_EQ(image.Rgba.size(), std::size_t(4 * layout.Side * layout.Side));
        // Every pixel, against the file's bottom-up B,G,R,A rows.
        int wrong = 0;
        for (int y = 0; y < layout.Side; ++y) {
            for (int x = 0; x < layout.Side; ++x) {
                const std::size_t from = layout.Offset + 40 + (std::size_t(layout.Side - 1 - y) * layout.Side + x) * 4;
                // ReadIcoFile's Rgba is top row first in R,G,B,A order, so the file's bytes 2 and
                // 0 are compared with its 0 and 2.
                const std::uint8_t* to = &image.Rgba[(std::size_t(y) * layout.Side + x) * 4];
                const bool same = to[0] == U8(icon, from + 2) && to[1] == U8(icon, from + 1)
                    && to[2] == U8(icon, from + 0) && to[3] == U8(icon, from + 3);
                if (!same && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // The picture's badge sits at the bottom right: its orange shows low in
    // the top-first image, and the mirrored place above is empty.
    const IcoImage& large = images[0];
    // Pixel (95, 115) of the 128 image: opaque, with red above green above blue.
    const std::uint8_t* badge = &large.Rgba[(115 * 128 + 95) * 4];
    EXPECT_EQ(badge[3], 255);
    EXPECT_GT(badge[0], badge[1]);
    EXPECT_GT(badge[1], badge[2]);
    // Alpha of (95, 12), 12 being 127 − 115: the same place mirrored top to bottom must be clear,
    // which a reader keeping file row order would get wrong.
    EXPECT_EQ(large.Rgba[(12 * 128 + 95) * 4 + 3], 0);
}

// The reader on the real file, cut in its header, its directory and at the
// edges of every image.
TEST(MainIcon, EveryCutIsRejected)
{
    const std::string icon = EmbeddedIcon();
    // Cuts inside the 6-byte header, around the end of the directory at 134, around the end of the
    // first image's header at 174, and one byte short of the file.
    std::vector<std::size_t> cuts{0, 1, 5, 6, 7, 133, 134, 135, 173, 174, kMainIconBytes - 1};
    for (const ImageLayout& image : kMainIconLayout)
        cuts.insert(cuts.end(), {image.Offset + 39, image.Offset + image.Size - 1});
    for (std::size_t length : cuts)
        EXPECT_FALSE(FailureOf(icon.substr(0, length)).empty()) << "cut to " << length << " bytes";
}

TEST(MainIcon, GeneratorReproducesTheCommittedFile)
{
    const ScratchFolder folder;
    const std::string out = folder.PathOf("MainIcon.ico");
    // Runs the generator with the output path as its one argument, each wrapped in single quotes
    // for the shell.
    const std::string command = std::string("'") + VORNU_MAKE_ICON + "' '" + out + "'";
    // A non-zero status fails the test before any file is compared.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(FirstDifference(ReadFile(out), CommittedIcon()), "");
}

} // namespace
