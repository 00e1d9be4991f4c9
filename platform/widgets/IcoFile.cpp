/*
 * Reads an ICO file held in memory and returns its images as top-down RGBA. The header and every
 * directory entry are checked first, then the images are checked for overlap. Only after that is
 * each image's bitmap header checked and its pixels copied. Only uncompressed 32-bit images
 * without a palette are accepted. Each failure throws EInvalidIcon naming the image and the values
 * at fault. That order matters: every read in CheckInfoHeader and ReadPixels falls inside the
 * Offset and Size that ReadEntry has already bounded by the file's length.
 */
#include "platform/widgets/IcoFile.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kFileHeaderBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint32_t kInfoHeaderBytes = 40;

[[noreturn]] void Fail(const std::string& what)
{
    throw EInvalidIcon("Invalid icon file: " + what);
}

// Little-endian reads; every caller has checked that the bytes are there.
std::uint32_t U8(std::string_view b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]);
}

std::uint32_t U16(std::string_view b, std::size_t at)
{
    // The lower byte comes first; for example, bytes 0x34 0x12 read as 0x1234.
    return U8(b, at) | U8(b, at + 1) << 8;
}

std::uint32_t U32(std::string_view b, std::size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

std::int32_t S32(std::string_view b, std::size_t at)
{
    // The value is reinterpreted in two's complement, so 0xFFFFFFFF reads as -1. A negative bitmap
    // height therefore fails the comparison with the positive directory height.
    return static_cast<std::int32_t>(U32(b, at));
}

struct Entry {
    std::size_t Number; // 1-based, for messages
    int Width;
    int Height;
    std::uint32_t Size;
    std::uint32_t Offset;
};

std::string ImageName(std::size_t number)
{
    return "image " + std::to_string(number);
}

std::uint32_t MaskBytes(int width, int height)
{
    // The mask has one bit per pixel, and each row is padded to whole 32-bit words. A width of 16
    // takes 1 word, 4 bytes a row, so a 16 × 16 mask is 64 bytes; a width of 48 takes 8 bytes a
    // row.
    return std::uint32_t(height) * 4 * std::uint32_t((width + 31) / 32);
}

std::uint32_t ColourBytes(int width, int height)
{
    // This is 4 bytes per pixel, so 16 × 16 is 1024 bytes. The largest case, 256 × 256, is 262144
    // bytes, far below the uint32 limit.
    return 4 * std::uint32_t(width) * std::uint32_t(height);
}

Entry ReadEntry(std::string_view bytes, std::size_t number, std::size_t directoryEnd)
{
    // The entries follow the 6-byte header at 16 bytes each: image 1 starts at byte 6, image 2 at
    // byte 22.
    const std::size_t at = kFileHeaderBytes + (number - 1) * kEntryBytes;
    const std::string name = ImageName(number);
    Entry e;
    e.Number = number;
    // A stored 0 means 256.
    e.Width = U8(bytes, at) == 0 ? 256 : int(U8(bytes, at));
    e.Height = U8(bytes, at + 1) == 0 ? 256 : int(U8(bytes, at + 1));
    if (const auto colours = U8(bytes, at + 2); colours != 0)
        Fail(name + " has a palette of " + std::to_string(colours) + " colours; only 32-bit images are supported");
    if (const auto reserved = U8(bytes, at + 3); reserved != 0)
        Fail(name + " has " + std::to_string(reserved) + " in its reserved directory byte, not 0");
    if (const auto planes = U16(bytes, at + 4); planes > 1)
        Fail(name + " has " + std::to_string(planes) + " colour planes, not 1");
    if (const auto bits = U16(bytes, at + 6); bits != 32)
        Fail(name + " has " + std::to_string(bits) + " bits per pixel; only 32 is supported");
    e.Size = U32(bytes, at + 8);
    e.Offset = U32(bytes, at + 12);

    // A 16 × 16 image must declare 40 + 1024 + 64 = 1128 bytes.
    const std::uint32_t expected = kInfoHeaderBytes + ColourBytes(e.Width, e.Height) + MaskBytes(e.Width, e.Height);
    if (e.Size != expected)
        Fail(name + " declares " + std::to_string(e.Size) + " bytes, but a 32-bit " + std::to_string(e.Width) + " x "
             + std::to_string(e.Height) + " image takes " + std::to_string(expected));
    if (e.Offset < directoryEnd)
        Fail(name + " starts at byte " + std::to_string(e.Offset) + ", inside the header and directory ("
             + std::to_string(directoryEnd) + " bytes)");
    // The sum is widened to 64 bits so that an Offset near 2^32 cannot wrap around and pass.
    if (std::uint64_t(e.Offset) + e.Size > bytes.size())
        Fail(name + " at bytes " + std::to_string(e.Offset) + " to " + std::to_string(std::uint64_t(e.Offset) + e.Size)
             + " runs past the end of the file (" + std::to_string(bytes.size()) + " bytes)");
    return e;
}

void CheckNoOverlap(std::vector<Entry> entries)
{
    // The vector is a copy, so sorting it leaves the caller's entries in directory order, which is
    // the order of the result. Once the entries are sorted, comparing neighbours is enough; an
    // image may end exactly where the next one starts.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Offset < b.Offset; });
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const Entry& before = entries[i - 1];
        const Entry& after = entries[i];
        if (std::uint64_t(before.Offset) + before.Size > after.Offset)
            Fail(ImageName(before.Number) + " and " + ImageName(after.Number) + " overlap");
    }
}

// The bitmap information header must describe exactly the image that the
// directory entry announced: same size, 32 bits, no compression, no palette.
void CheckInfoHeader(std::string_view bytes, const Entry& e)
{
    const std::size_t at = e.Offset;
    const std::string name = ImageName(e.Number);
    if (const auto size = U32(bytes, at); size != kInfoHeaderBytes)
        Fail(name + " has a bitmap header of " + std::to_string(size) + " bytes, not 40");
    const std::int32_t width = S32(bytes, at + 4);
    const std::int32_t height = S32(bytes, at + 8);
    // The stored height counts the colour rows and the mask rows, so a 32 × 32 entry must have a
    // 32 × 64 bitmap.
    if (width != e.Width || height != 2 * e.Height)
        Fail(name + "'s bitmap is " + std::to_string(width) + " x " + std::to_string(height)
             + ", but the directory announces " + std::to_string(e.Width) + " x " + std::to_string(e.Height)
             + " (stored as " + std::to_string(e.Width) + " x " + std::to_string(2 * e.Height) + " with its mask)");
    if (const auto planes = U16(bytes, at + 12); planes != 1)
        Fail(name + "'s bitmap has " + std::to_string(planes) + " colour planes, not 1");
    if (const auto bits = U16(bytes, at + 14); bits != 32)
        Fail(name + "'s bitmap has " + std::to_string(bits) + " bits per pixel; only 32 is supported");
    if (const auto compression = U32(bytes, at + 16); compression != 0)
        Fail(name + " is compressed (method " + std::to_string(compression) + "); only uncompressed is supported");
    // Writers differ in what they store here; any of the honest values will do.
    const auto imageSize = U32(bytes, at + 20);
    const auto colour = ColourBytes(e.Width, e.Height);
    // For a 16 × 16 image, the accepted values are 0, 1024 and 1088.
    if (imageSize != 0 && imageSize != colour && imageSize != colour + MaskBytes(e.Width, e.Height))
        Fail(name + "'s bitmap claims " + std::to_string(imageSize) + " bytes of pixels, not "
             + std::to_string(colour));
    if (const auto used = U32(bytes, at + 32); used != 0)
        Fail(name + "'s bitmap has a palette of " + std::to_string(used)
             + " colours; only 32-bit images are supported");
}

IcoImage ReadPixels(std::string_view bytes, const Entry& e)
{
    IcoImage image{e.Width, e.Height, std::vector<std::uint8_t>(ColourBytes(e.Width, e.Height))};
    // Rows of 32-bit pixels are already multiples of 4 bytes, so no padding is skipped. The pixels
    // start right after the 40-byte header; the mask after them is not read, and alpha comes from
    // each pixel's fourth byte.
    const std::size_t rowBytes = 4 * std::size_t(e.Width);
    const std::size_t pixels = std::size_t(e.Offset) + kInfoHeaderBytes;
    for (int y = 0; y < e.Height; ++y) {
        // The file stores the bottom row first.
        const std::size_t from = pixels + std::size_t(e.Height - 1 - y) * rowBytes;
        std::uint8_t* to = &image.Rgba[std::size_t(y) * rowBytes];
        for (std::size_t x = 0; x < rowBytes; x += 4) {
            // The stored pixel order is blue, green, red, alpha. Swapping the first and third
            // bytes gives red, green, blue, alpha.
            to[x + 0] = std::uint8_t(U8(bytes, from + x + 2));
            to[x + 1] = std::uint8_t(U8(bytes, from + x + 1));
            to[x + 2] = std::uint8_t(U8(bytes, from + x + 0));
            to[x + 3] = std::uint8_t(U8(bytes, from + x + 3));
        }
    }
    return image;
}

} // namespace

std::vector<IcoImage> ReadIcoFile(std::string_view bytes)
{
    if (bytes.size() < kFileHeaderBytes)
        Fail("its " + std::to_string(bytes.size()) + " bytes are fewer than the 6-byte header");
    if (const auto reserved = U16(bytes, 0); reserved != 0)
        Fail("the reserved header field is " + std::to_string(reserved) + ", not 0");
    if (const auto type = U16(bytes, 2); type != 1)
        Fail("the resource type is " + std::to_string(type) + ", not 1 (icon)");
    const std::size_t count = U16(bytes, 4);
    if (count == 0)
        Fail("it holds no images");
    // For example, 3 images need 6 + 3 × 16 = 54 bytes of header and directory.
    const std::size_t directoryEnd = kFileHeaderBytes + count * kEntryBytes;
    if (directoryEnd > bytes.size())
        Fail("the directory of " + std::to_string(count) + " images needs " + std::to_string(directoryEnd)
             + " bytes, but the file has " + std::to_string(bytes.size()));

    std::vector<Entry> entries;
    entries.reserve(count);
    for (std::size_t number = 1; number <= count; ++number)
        entries.push_back(ReadEntry(bytes, number, directoryEnd));
    // Overlap is checked only after every entry has been validated, so each Offset + Size compared
    // here is known to lie within the file.
    CheckNoOverlap(entries);

    std::vector<IcoImage> images;
    images.reserve(count);
    for (const Entry& e : entries) {
        CheckInfoHeader(bytes, e);
        images.push_back(ReadPixels(bytes, e));
    }
    return images;
}
