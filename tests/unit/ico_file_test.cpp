#include "platform/widgets/IcoFile.h"
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef VORNU_MAKE_ICON
#error "VORNU_MAKE_ICON must name the built icon generator (see tests/unit/CMakeLists.txt)"
#endif

namespace {

constexpr std::size_t kMainIconBytes = 161'862;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string CommittedIcon()
{
    return ReadFile(std::filesystem::path(VORNU_SOURCE_DIR) / "resources" / "MainIcon.ico");
}

std::string EmbeddedIcon()
{
    std::string joined;
    for (std::string_view piece : MainIconPieces)
        joined += piece;
    return joined;
}

// Equality of two byte strings that names the first difference, in hex.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (actual[i] != expected[i]) {
            return testing::AssertionFailure()
                << "first difference at byte " << i << ": 0x" << std::hex << std::setw(2) << std::setfill('0')
                << int(static_cast<unsigned char>(actual[i])) << " instead of 0x" << std::setw(2)
                << int(static_cast<unsigned char>(expected[i]));
        }
    }
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size();
    return testing::AssertionSuccess();
}

std::uint32_t U8(const std::string& b, std::size_t at)
{
    return static_cast<unsigned char>(b.at(at));
}
std::uint32_t U16(const std::string& b, std::size_t at)
{
    return U8(b, at) | U8(b, at + 1) << 8;
}
std::uint32_t U32(const std::string& b, std::size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}
std::int32_t S32(const std::string& b, std::size_t at)
{
    return static_cast<std::int32_t>(U32(b, at));
}

void Put16(std::string& b, std::size_t at, std::uint32_t v)
{
    b.at(at) = char(v & 0xFF);
    b.at(at + 1) = char((v >> 8) & 0xFF);
}

void Put32(std::string& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

std::size_t MaskStride(int width)
{
    return 4 * std::size_t((width + 31) / 32);
}

// The images of the application icon, as the file's layout fixes them.
struct ImageLayout {
    int Side;
    std::uint32_t Size;
    std::uint32_t Offset;
};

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
    const std::size_t row = std::size_t(image.Side - 1 - y);
    return U8(file, image.Offset + 40 + (row * image.Side + x) * 4 + 3);
}

// ---------------------------------------------------------------------------
// The application icon as built into the program.

TEST(MainIcon, EmbeddedPiecesJoinToTheCommittedFile)
{
    EXPECT_EQ(MainIconPieces.size(), 98u);
    const std::string committed = CommittedIcon();
    EXPECT_EQ(committed.size(), kMainIconBytes);
    EXPECT_TRUE(SameBytes(EmbeddedIcon(), committed));
}

TEST(MainIcon, HeaderAndDirectoryMatchTheLayout)
{
    const std::string icon = EmbeddedIcon();
    ASSERT_EQ(icon.size(), kMainIconBytes);
    EXPECT_EQ(U16(icon, 0), 0u) << "reserved";
    EXPECT_EQ(U16(icon, 2), 1u) << "resource type";
    EXPECT_EQ(U16(icon, 4), 8u) << "number of images";

    std::uint32_t next = 6 + 8 * 16;
    for (std::size_t i = 0; i < kMainIconLayout.size(); ++i) {
        const ImageLayout& image = kMainIconLayout[i];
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
        next = image.Offset + image.Size;

        const std::size_t h = image.Offset;
        EXPECT_EQ(U32(icon, h + 0), 40u) << "header size";
        EXPECT_EQ(S32(icon, h + 4), std::int32_t(n)) << "width";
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
        const std::size_t mask = image.Offset + 40 + 4 * n * n;
        int wrong = 0;
        for (int y = 0; y < image.Side; ++y) {
            const std::size_t row = mask + std::size_t(image.Side - 1 - y) * stride;
            for (std::size_t x = 0; x < stride * 8; ++x) {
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
    const std::uint8_t* badge = &large.Rgba[(115 * 128 + 95) * 4];
    EXPECT_EQ(badge[3], 255);
    EXPECT_GT(badge[0], badge[1]);
    EXPECT_GT(badge[1], badge[2]);
    EXPECT_EQ(large.Rgba[(12 * 128 + 95) * 4 + 3], 0);
}

// A temporary directory that is removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ico_file_test.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path Path;
};

TEST(MainIcon, GeneratorReproducesTheCommittedFile)
{
    const TempDir dir;
    const std::filesystem::path out = dir.Path / "MainIcon.ico";
    const std::string command = std::string("'") + VORNU_MAKE_ICON + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(SameBytes(ReadFile(out), CommittedIcon()));
}

// ---------------------------------------------------------------------------
// The reader on files built here, where every byte's meaning is known.

struct Size {
    int Width;
    int Height;
};

// A well-formed icon whose pixel (x, y) of image i, counted from the top,
// has R = x, G = y, B = i and A = 255 - x - y: every pixel tells where it
// came from.
std::string MakeIco(const std::vector<Size>& sizes)
{
    std::string file(6 + 16 * sizes.size(), '\0');
    Put16(file, 2, 1);
    Put16(file, 4, std::uint32_t(sizes.size()));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [w, h] = sizes[i];
        const std::size_t stride = MaskStride(w);
        std::string image(40 + 4 * std::size_t(w) * h + stride * h, '\0');
        Put32(image, 0, 40);
        Put32(image, 4, std::uint32_t(w));
        Put32(image, 8, std::uint32_t(2 * h));
        Put16(image, 12, 1);
        Put16(image, 14, 32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t at = 40 + (std::size_t(h - 1 - y) * w + x) * 4;
                image[at + 0] = char(i);
                image[at + 1] = char(y);
                image[at + 2] = char(x);
                image[at + 3] = char(255 - x - y);
            }
        }
        const std::size_t entry = 6 + 16 * i;
        file[entry + 0] = char(w & 0xFF);
        file[entry + 1] = char(h & 0xFF);
        Put16(file, entry + 4, 1);
        Put16(file, entry + 6, 32);
        Put32(file, entry + 8, std::uint32_t(image.size()));
        Put32(file, entry + 12, std::uint32_t(file.size()));
        file += image;
    }
    return file;
}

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
    const std::uint32_t first = U32(file, 6 + 12);
    const std::uint32_t second = U32(file, 22 + 12);
    const std::uint32_t secondSize = U32(file, 22 + 8);
    std::string swapped = file.substr(0, first) + file.substr(second) + file.substr(first, second - first);
    Put32(swapped, 22 + 12, first);
    Put32(swapped, 6 + 12, first + secondSize);
    Put16(swapped, 6 + 4, 0);
    Put32(swapped, first + secondSize + 20, 16);
    Put32(swapped, first + 20, 4 + 4);
    const std::vector<IcoImage> images = ReadIcoFile(swapped);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].Width, 2);
    EXPECT_EQ(images[1].Width, 1);
    ExpectPixelsTellTheirPlace(images[0], 0);
    ExpectPixelsTellTheirPlace(images[1], 1);
}

// Reads the bytes from a buffer of exactly their size, so that a read past
// the end is caught by the address sanitizer or valgrind when run under one.
std::vector<IcoImage> ReadExactly(const std::string& bytes)
{
    const std::unique_ptr<char[]> copy(new char[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return ReadIcoFile(std::string_view(copy.get(), bytes.size()));
}

// The error that a malformed file raises, with its message.
std::string FailureOf(const std::string& bytes)
{
    try {
        ReadExactly(bytes);
    } catch (const EInvalidIcon& e) {
        EXPECT_STREQ(e.ClassName(), "EInvalidIcon");
        return e.what();
    }
    ADD_FAILURE() << "accepted a malformed file";
    return {};
}

TEST(IcoFileReader, EveryTruncationIsRejected)
{
    const std::string small = MakeIco({{3, 2}, {2, 2}});
    for (std::size_t length = 0; length < small.size(); ++length)
        EXPECT_FALSE(FailureOf(small.substr(0, length)).empty()) << "cut to " << length << " bytes";

    const std::string icon = EmbeddedIcon();
    std::vector<std::size_t> cuts{0, 1, 5, 6, 7, 133, 134, 135, 173, 174, kMainIconBytes - 1};
    for (const ImageLayout& image : kMainIconLayout)
        cuts.insert(cuts.end(), {image.Offset + 39, image.Offset + image.Size - 1});
    for (std::size_t length : cuts)
        EXPECT_FALSE(FailureOf(icon.substr(0, length)).empty()) << "cut to " << length << " bytes";
}

// One way of spoiling a well-formed two-image file (3 x 2, then 2 x 2).
struct Spoil {
    const char* Name;
    std::function<void(std::string&)> Apply;
    const char* Complaint; // part of the message
};

void PrintTo(const Spoil& s, std::ostream* os)
{
    *os << s.Name;
}

constexpr std::size_t kEntry1 = 6;
constexpr std::size_t kEntry2 = 22;
constexpr std::size_t kImage1 = 38;
constexpr std::size_t kImage2 = kImage1 + 40 + 24 + 8;
constexpr std::size_t kSmallIcoBytes = kImage2 + 40 + 16 + 8;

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
    return [=](std::string& b) { b.at(at) = char(v); };
}

class IcoFileRejects : public testing::TestWithParam<Spoil> {};

TEST_P(IcoFileRejects, WithAClearMessage)
{
    std::string file = MakeIco({{3, 2}, {2, 2}});
    ASSERT_EQ(file.size(), kSmallIcoBytes);
    ASSERT_EQ(ReadIcoFile(file).size(), 2u) << "the unspoilt file reads";
    GetParam().Apply(file);
    EXPECT_NE(FailureOf(file).find(GetParam().Complaint), std::string::npos) << "message: " << FailureOf(file);
}

INSTANTIATE_TEST_SUITE_P(
    Header, IcoFileRejects,
    testing::Values(Spoil{"Reserved", Set16(0, 1), "reserved header field is 1"},
                    Spoil{"Cursor", Set16(2, 2), "resource type is 2"},
                    Spoil{"TypeZero", Set16(2, 0), "resource type is 0"}, Spoil{"NoImages", Set16(4, 0), "no images"},
                    Spoil{"DirectoryPastTheEnd", Set16(4, 0xFFFF), "directory of 65535 images needs"},
                    Spoil{"DirectoryOverImages", Set16(4, 3), "inside the header and directory"}),
    [](const auto& info) { return std::string(info.param.Name); });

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
    [](const auto& info) { return std::string(info.param.Name); });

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
    [](const auto& info) { return std::string(info.param.Name); });

// Whatever single header byte is spoilt, the reader either reads a file
// that is still consistent or rejects it; it never fails another way.
TEST(IcoFileReader, SurvivesEveryHeaderByteSpoilt)
{
    const std::string file = MakeIco({{3, 2}, {2, 2}});
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < kImage1 + 40; ++at)
        places.push_back(at);
    for (std::size_t at = kImage2; at < kImage2 + 40; ++at)
        places.push_back(at);
    for (std::size_t at : places) {
        for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF, int(U8(file, at)) + 1}) {
            std::string spoilt = file;
            spoilt[at] = char(value);
            try {
                for (const IcoImage& image : ReadExactly(spoilt))
                    EXPECT_EQ(image.Rgba.size(), std::size_t(4 * image.Width * image.Height));
            } catch (const EInvalidIcon&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "byte " << at << " = " << value << ": " << e.what();
            }
        }
    }
}

} // namespace
