#include "platform/process/CommandLineSplit.h"

namespace {

bool IsSeparator(char c)
{
    return c == ' ' || c == '\n' || c == '\b';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    const std::size_t size = text.size();
    while (pos < size) {
        while (pos < size && IsSeparator(text[pos]))
            ++pos;
        if (pos == size)
            break;

        const std::size_t start = pos;
        char run = '\0'; // the quote of the open run, '\0' outside any run
        for (; pos < size; ++pos) {
            const char c = text[pos];
            if (run != '\0') {
                if (c == run)
                    run = '\0';
            } else if (IsSeparator(c)) {
                break;
            } else if (IsQuote(c)) {
                run = c;
            }
        }

        std::string_view word = text.substr(start, pos - start);
        // Checked on the word's own ends, so a single quote character is
        // both its first and its last and the word becomes empty.
        if (IsQuote(word.front()) && word.front() == word.back())
            word = word.size() == 1 ? std::string_view{} : word.substr(1, word.size() - 2);
        if (!word.empty())
            words.emplace_back(word);
    }
    return words;
}
