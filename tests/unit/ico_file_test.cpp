// The icon file reader on files built here, where every byte's meaning is
// known: what it gives, what it accepts, and what it rejects and how.

#include "IcoBytes.h"
#include "platform/widgets/IcoFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace {

// Width and height of one image, in pixels.
struct Size {
    int Width;
    int Height;
};

// A well-formed icon whose pixel (x, y) of image i, counted from the top,
// has R = x, G = y, B = i and A = 255 - x - y: every pixel tells where it
// came from.
std::string MakeIco(const std::vector<Size>& sizes)
{
    // A 6-byte header, then 16 bytes per directory entry; the images are appended after it. For
    // two images the first starts at 6 + 32 = 38 (kImage1).
    std::string file(6 + 16 * sizes.size(), '\0');
    // Type 1 at offset 2 and the image count at offset 4; the reserved field at offset 0 stays
    // zero, which the Reserved case breaks.
    Put16(file, 2, 1);
    Put16(file, 4, std::uint32_t(sizes.size()));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [w, h] = sizes[i];
        // Each image is a 40-byte header, 4 colour bytes per pixel, then mask rows. kImage2 and
        // kSmallIcoBytes show the mask costs 8 bytes for 3 x 2 and for 2 x 2, i.e. a row stride of
        // 4 for widths 2 and 3.
        const std::size_t stride = MaskStride(w);
        std::string image(40 + 4 * std::size_t(w) * h + stride * h, '\0');
        Put32(image, 0, 40);
        Put32(image, 4, std::uint32_t(w));
        // The bitmap height covers the colour rows plus the mask rows; HeightWithoutMask stores
        // just h and is rejected.
        Put32(image, 8, std::uint32_t(2 * h));
        Put16(image, 12, 1);
        Put16(image, 14, 32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Rows are stored bottom-up. With h = 2, the top row y = 0 goes to stored row 1,
                // at 40 + (w + x) * 4.
                const std::size_t at = 40 + (std::size_t(h - 1 - y) * w + x) * 4;
                // Bytes are stored as B, G, R, A, and the reader must give R, G, B, A, so blue
                // (the image index) goes first here.
                image[at + 0] = char(i);
                image[at + 1] = char(y);
                image[at + 2] = char(x);
                image[at + 3] = char(255 - x - y);
            }
        }
        const std::size_t entry = 6 + 16 * i;
        // Only the low 8 bits of each side are kept, so 256 is stored as 0, which the reader must
        // read as 256.
        file[entry + 0] = char(w & 0xFF);
        file[entry + 1] = char(h & 0xFF);
        Put16(file, entry + 4, 1);
        Put16(file, entry + 6, 32);
        Put32(file, entry + 8, std::uint32_t(image.size()));
        // The offset is the file size before this image is appended, which is exactly where the
        // image lands.
        Put32(file, entry + 12, std::uint32_t(file.size()));
        file += image;
    }
    return file;
}

// Rgba is row-major, top row first, with 4 bytes per pixel. ASSERT_EQ stops at the first wrong
// pixel instead of reporting every pixel after it.
void ExpectPixelsTellTheirPlace(const IcoImage& image, int index)
{
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const std::uint8_t* p = &image.Rgba[(std::size_t(y) * image.Width + x) * 4];
            ASSERT_EQ(p[0], std::uint8_t(x)) << "red of (" << x << ", " << y << ")";
            ASSERT_EQ(p[1], std::uint8_t(y)) << "green of (" << x << ", " << y << ")";
            ASSERT_EQ(p[2], std::uint8_t(index)) << "blue of (" << x << ", " << y << ")";
            ASSERT_EQ(p[3], std::uint8_t(255 - x - y)) << "alpha of (" << x << ", " << y << ")";
        }
    }
}

TEST(IcoFileReader, GivesEachImageTopRowFirstAsRgba)
{
    // Non-square images catch width and height swapped; 33 wide needs two
    // mask words per row.
    const std::vector<Size> sizes{{3, 2}, {1, 1}, {33, 5}};
    const std::vector<IcoImage> images = ReadIcoFile(MakeIco(sizes));
    ASSERT_EQ(images.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        EXPECT_EQ(images[i].Width, sizes[i].Width);
        EXPECT_EQ(images[i].Height, sizes[i].Height);
        // Four bytes for each pixel and nothing more, no mask included.
        ASSERT_EQ(images[i].Rgba.size(), std::size_t(4 * sizes[i].Width * sizes[i].Height));
        ExpectPixelsTellTheirPlace(images[i], int(i));
    }
}

TEST(IcoFileReader, AcceptsWhatWellFormedFilesMayDiffer)
{
    // A stored side of 0 means 256.
    const std::vector<IcoImage> large = ReadIcoFile(MakeIco({{256, 256}}));
    ASSERT_EQ(large.size(), 1u);
    EXPECT_EQ(large[0].Width, 256);

    // Images stored in another order than the directory's, planes 0, and
    // the image size field holding the colour bytes or all pixel bytes.
    std::string file = MakeIco({{2, 2}, {1, 1}});
    // The entry for image 1 starts at 6 and the entry for image 2 at 22; each entry holds its size
    // at +8 and its offset at +12.
    const std::uint32_t first = U32(file, 6 + 12);
    const std::uint32_t second = U32(file, 22 + 12);
    const std::uint32_t secondSize = U32(file, 22 + 8);
    // Rebuilds the file as header and directory, then image 2's bytes, then image 1's. second -
    // first is image 1's length.
    std::string swapped = file.substr(0, first) + file.substr(second) + file.substr(first, second - first);
    // Image 2 now starts where image 1 used to, and image 1 follows it after secondSize bytes.
    Put32(swapped, 22 + 12, first);
    Put32(swapped, 6 + 12, first + secondSize);
    // A planes value of 0 in the directory must still be accepted.
    Put16(swapped, 6 + 4, 0);
    // Offset 20 in a bitmap header is its image size. 16 is the colour bytes alone of the 2 x 2
    // image (2 * 2 * 4).
    Put32(swapped, first + secondSize + 20, 16);
    // For the 1 x 1 image, 4 colour bytes plus a 4-byte mask row: all pixel bytes.
    Put32(swapped, first + 20, 4 + 4);
    const std::vector<IcoImage> images = ReadIcoFile(swapped);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].Width, 2);
    EXPECT_EQ(images[1].Width, 1);
    // The result follows directory order, not storage order, so image 0 is still the 2 x 2 one.
    ExpectPixelsTellTheirPlace(images[0], 0);
    ExpectPixelsTellTheirPlace(images[1], 1);
}

TEST(IcoFileReader, EveryTruncationIsRejected)
{
    const std::string small = MakeIco({{3, 2}, {2, 2}});
    // Every prefix from 0 bytes up to one byte short must yield a non-empty failure text.
    for (std::size_t length = 0; length < small.size(); ++length)
        EXPECT_FALSE(FailureOf(small.substr(0, length)).empty()) << "cut to " << length << " bytes";
}

// One way of spoiling a well-formed two-image file (3 x 2, then 2 x 2).
struct Spoil {
    const char* Name;
    // Edits the well-formed file in place.
    std::function<void(std::string&)> Apply;
    const char* Complaint; // part of the message
};

void PrintTo(const Spoil& s, std::ostream* os)
{
    *os << s.Name;
}

// The directory entries follow the 6-byte header. kImage2 = 38 + 40 + 24 colour bytes (3 * 2 * 4)
// + 8 mask bytes = 110, and the whole file is 110 + 40 + 16 + 8 = 174 bytes.
constexpr std::size_t kEntry1 = 6;
constexpr std::size_t kEntry2 = 22;
constexpr std::size_t kImage1 = 38;
constexpr std::size_t kImage2 = kImage1 + 40 + 24 + 8;
constexpr std::size_t kSmallIcoBytes = kImage2 + 40 + 16 + 8;

// The lambdas capture by value, so each case keeps its own place and value after these helpers
// return.
auto Set16(std::size_t at, std::uint32_t v)
{
    return [=](std::string& b) { Put16(b, at, v); };
}
auto Set32(std::size_t at, std::uint32_t v)
{
    return [=](std::string& b) { Put32(b, at, v); };
}
auto Set8(std::size_t at, std::uint32_t v)
{
    // at() throws std::out_of_range for a place past the end rather than writing there.
    return [=](std::string& b) { b.at(at) = char(v); };
}

class IcoFileRejects : public testing::TestWithParam<Spoil> {};

TEST_P(IcoFileRejects, WithAClearMessage)
{
    std::string file = MakeIco({{3, 2}, {2, 2}});
    // Confirms that the constants above describe the file MakeIco builds, so each spoil hits the
    // byte it names.
    ASSERT_EQ(file.size(), kSmallIcoBytes);
    // Because the unspoilt file reads, any failure after Apply comes from the spoil alone.
    ASSERT_EQ(ReadIcoFile(file).size(), 2u) << "the unspoilt file reads";
    GetParam().Apply(file);
    EXPECT_NE(FailureOf(file).find(GetParam().Complaint), std::string::npos) << "message: " << FailureOf(file);
}

// A count of 3 puts the directory's end at 6 + 48 = 54, past image 1 at 38. A count of 65535 needs
// 6 + 16 * 65535 bytes, far beyond 174.
INSTANTIATE_TEST_SUITE_P(
    Header, IcoFileRejects,
    testing::Values(Spoil{"Reserved", Set16(0, 1), "reserved header field is 1"},
                    Spoil{"Cursor", Set16(2, 2), "resource type is 2"},
                    Spoil{"TypeZero", Set16(2, 0), "resource type is 0"}, Spoil{"NoImages", Set16(4, 0), "no images"},
                    Spoil{"DirectoryPastTheEnd", Set16(4, 0xFFFF), "directory of 65535 images needs"},
                    Spoil{"DirectoryOverImages", Set16(4, 3), "inside the header and directory"}),
    CaseName<&Spoil::Name>());

// Images take 72 and 64 bytes, so 73 and 63 are each one byte off. A width of 4 in the entry makes
// image 1 need more bytes than declared. An offset of 70 (kImage2 - 40) spans 70 to 142 and runs
// into image 2 at 110. 0xFFFFFFF0 plus a size wraps 32-bit arithmetic and must still be caught as
// past the end.
INSTANTIATE_TEST_SUITE_P(
    DirectoryEntry, IcoFileRejects,
    testing::Values(Spoil{"Palette", Set8(kEntry1 + 2, 16), "palette of 16 colours"},
                    Spoil{"ReservedByte", Set8(kEntry2 + 3, 1), "reserved directory byte"},
                    Spoil{"Planes", Set16(kEntry1 + 4, 2), "2 colour planes"},
                    Spoil{"TwentyFourBits", Set16(kEntry2 + 6, 24), "24 bits per pixel"},
                    Spoil{"ZeroBits", Set16(kEntry1 + 6, 0), "0 bits per pixel"},
                    Spoil{"SizeTooLarge", Set32(kEntry1 + 8, 73), "declares 73 bytes"},
                    Spoil{"SizeTooSmall", Set32(kEntry2 + 8, 63), "declares 63 bytes"},
                    Spoil{"SizeZero", Set32(kEntry1 + 8, 0), "declares 0 bytes"},
                    Spoil{"WiderThanStored", Set8(kEntry1, 4), "4 x 2 image takes"},
                    Spoil{"TallerThanStored", Set8(kEntry2 + 1, 3), "2 x 3 image takes"},
                    Spoil{"OffsetZero", Set32(kEntry1 + 12, 0), "inside the header and directory"},
                    Spoil{"OffsetInDirectory", Set32(kEntry2 + 12, 30), "inside the header and directory"},
                    Spoil{"OffsetAtTheEnd", Set32(kEntry2 + 12, kSmallIcoBytes), "runs past the end"},
                    Spoil{"OffsetOneByteLate", Set32(kEntry2 + 12, kImage2 + 1), "runs past the end"},
                    Spoil{"OffsetWrapsAround", Set32(kEntry2 + 12, 0xFFFFFFF0), "runs past the end"},
                    Spoil{"Overlapping", Set32(kEntry1 + 12, kImage2 - 40), "image 1 and image 2 overlap"},
                    Spoil{"BothAtOnePlace", Set32(kEntry2 + 12, kImage1), "overlap"}),
    CaseName<&Spoil::Name>());

// "2 x 4" reports the stored bitmap height, which is twice the image height. The Png case writes
// the eight PNG signature bytes where the 40-byte header size would be. An image size of 7 matches
// neither the colour bytes nor all pixel bytes.
INSTANTIATE_TEST_SUITE_P(
    BitmapHeader, IcoFileRejects,
    testing::Values(Spoil{"CoreHeader", Set32(kImage1, 12), "bitmap header of 12 bytes"},
                    Spoil{"V5Header", Set32(kImage2, 124), "bitmap header of 124 bytes"},
                    Spoil{"Png", [](std::string& b) { b.replace(kImage1, 8, "\x89PNG\r\n\x1a\n", 8); },
                          "bitmap header of"},
                    Spoil{"WidthDiffers", Set32(kImage1 + 4, 2), "bitmap is 2 x 4"},
                    Spoil{"NegativeWidth", Set32(kImage1 + 4, std::uint32_t(-3)), "bitmap is -3 x 4"},
                    Spoil{"HeightWithoutMask", Set32(kImage2 + 8, 2), "bitmap is 2 x 2"},
                    Spoil{"TopDown", Set32(kImage2 + 8, std::uint32_t(-4)), "bitmap is 2 x -4"},
                    Spoil{"Planes", Set16(kImage1 + 12, 0), "bitmap has 0 colour planes"},
                    Spoil{"EightBits", Set16(kImage2 + 14, 8), "bitmap has 8 bits per pixel"},
                    Spoil{"BitFields", Set32(kImage1 + 16, 3), "compressed (method 3)"},
                    Spoil{"PngCompression", Set32(kImage2 + 16, 5), "compressed (method 5)"},
                    Spoil{"ImageSize", Set32(kImage1 + 20, 7), "claims 7 bytes"},
                    Spoil{"ColoursUsed", Set32(kImage2 + 32, 1), "palette of 1 colours"}),
    CaseName<&Spoil::Name>());

// Whatever single header byte is spoilt, the reader either reads a file
// that is still consistent or rejects it; it never fails another way.
TEST(IcoFileReader, SurvivesEveryHeaderByteSpoilt)
{
    const std::string file = MakeIco({{3, 2}, {2, 2}});
    std::vector<std::size_t> places;
    // Every byte of the header, the directory and the first bitmap header, then the second bitmap
    // header. The colour and mask bytes are left alone.
    for (std::size_t at = 0; at < kImage1 + 40; ++at)
        places.push_back(at);
    for (std::size_t at = kImage2; at < kImage2 + 40; ++at)
        places.push_back(at);
    for (std::size_t at : places) {
        // The extremes, the sign boundary, and the byte's own value plus one (wrapping to 0 after
        // 0xFF).
        for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF, int(U8(file, at)) + 1}) {
            std::string spoilt = file;
            spoilt[at] = char(value);
            try {
                for (const IcoImage& image : ReadExactly(spoilt))
                    EXPECT_EQ(image.Rgba.size(), std::size_t(4 * image.Width * image.Height));
            } catch (const EInvalidIcon&) {
            } catch (const std::exception& e) {
                // Only EInvalidIcon counts as a rejection; any other exception means the reader
                // failed some other way.
                ADD_FAILURE() << "byte " << at << " = " << value << ": " << e.what();
            }
        }
    }
}

} // namespace
