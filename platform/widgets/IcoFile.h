#pragma once

#include "platform/Exception.h"

#include <cstdint>
#include <string_view>
#include <vector>

// One image of an icon file, top row first, 4 bytes R,G,B,A per pixel with
// straight alpha: the layout gdk_pixbuf_new_from_data takes.
struct IcoImage {
    int Width;
    int Height;
    std::vector<std::uint8_t> Rgba;
};

// An icon file that is malformed or of a kind this program does not ship.
class EInvalidIcon : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EInvalidIcon"; }
};

// Reads every image of an ICO file, in directory order. Accepts only
// uncompressed 32-bit images (what our own icon holds) and throws
// EInvalidIcon on anything else or on any inconsistency; it never reads
// outside `bytes`, whatever they hold.
std::vector<IcoImage> ReadIcoFile(std::string_view bytes);
