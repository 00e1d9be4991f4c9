/*
 * Scans the caption once: it copies bytes, folds "&&" to '&', drops each single '&', and records
 * the byte range of the character after the first single '&'.
 */
#include "platform/widgets/Mnemonic.h"

#include "platform/widgets/Utf8Text.h"

#include <algorithm>

MnemonicCaption ParseMnemonic(std::string_view caption)
{
    MnemonicCaption result;
    result.Text.reserve(caption.size());
    const std::size_t size = caption.size();
    std::size_t pos = 0;
    while (pos < size) {
        if (caption[pos] != '&') {
            result.Text += caption[pos++];
            continue;
        }
        if (pos + 1 < size && caption[pos + 1] == '&') {
            result.Text += '&';
            pos += 2;
            continue;
        }
        ++pos; // a single '&' is never drawn
        // Only the first single '&' underlines. After a later one the next character is copied as
        // usual, so "&a&b" gives "ab" with the underline from 0 to 1.
        if (pos < size && result.UnderlineStart == MnemonicCaption::npos) {
            // A byte that starts no valid character is underlined alone.
            const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(caption, pos));
            result.UnderlineStart = result.Text.size();
            result.Text.append(caption.substr(pos, length));
            result.UnderlineEnd = result.Text.size();
            pos += length;
        }
    }
    return result;
}
