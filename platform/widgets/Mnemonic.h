#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A caption as a label draws it when '&' marks the keyboard mnemonic: every
// single '&' is left out and the character after the first one is
// underlined, "&&" is drawn as one '&', and a lone '&' at the end is dropped.
// Underscores are ordinary characters.
struct MnemonicCaption {
    static constexpr std::size_t npos = std::string::npos;

    std::string Text;
    // Byte offsets into Text of the underlined character (all of its UTF-8
    // bytes), npos when nothing is underlined.
    std::size_t UnderlineStart = npos;
    std::size_t UnderlineEnd = npos;
};

MnemonicCaption ParseMnemonic(std::string_view caption);
