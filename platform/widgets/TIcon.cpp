/*
 * Turns the images read from an ICO file into RGBA pixbufs and finds one by its square size.
 */
#include "platform/widgets/TIcon.h"

#include <cstring>
#include <new>

#include "platform/widgets/IcoFile.h"

void TIcon::LoadFromBytes(std::string_view icoFile)
{
    std::vector<GObjectRef<GdkPixbuf>> images;
    for (const IcoImage& image : ReadIcoFile(icoFile)) {
        // Four 8-bit channels with alpha match the image's Rgba rows of Width x 4 bytes.
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.Width, image.Height);
        if (!pixbuf)
            throw std::bad_alloc();
        images.push_back(GObjectRef<GdkPixbuf>::Adopt(pixbuf));
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
        const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 4;
        // Rows are copied one at a time because the pixbuf's rowstride may exceed Width x 4; a
        // 16x16 image copies 64 bytes to the start of each stride.
        for (int y = 0; y < image.Height; ++y)
            std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride),
                        image.Rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    // The images are built in a local vector, so a throw partway keeps the previous images.
    images_ = std::move(images);
}

GdkPixbuf* TIcon::ImageOfSide(int side) const noexcept
{
    for (const auto& image : images_)
        if (gdk_pixbuf_get_width(image.Get()) == side && gdk_pixbuf_get_height(image.Get()) == side)
            return image.Get();
    return nullptr;
}
