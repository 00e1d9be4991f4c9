#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string_view>
#include <vector>

#include "platform/widgets/GObjectRef.h"

// The images of one icon file, largest first as the file holds them.
class TIcon {
public:
    // Replaces the images with those of an ICO file; throws on a bad file.
    void LoadFromBytes(std::string_view icoFile);

    std::size_t Count() const noexcept { return images_.size(); }
    GdkPixbuf* Image(std::size_t index) const noexcept { return images_[index].Get(); }
    // The square image of this side, or nullptr.
    GdkPixbuf* ImageOfSide(int side) const noexcept;

private:
    std::vector<GObjectRef<GdkPixbuf>> images_;
};
