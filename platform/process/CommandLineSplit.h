#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a command-line text into words the way the process runner has always
// read it: space, line feed and backspace separate words; a double or single
// quote opens a run that only the same quote closes, and separators inside a
// run belong to the word; a run does not end its word, only a separator
// outside a run or the end of the text does (an open run is simply cut off).
// A word that starts and ends with the same quote loses those two characters
// (a word of one quote alone becomes empty); other quotes stay. Empty words
// are dropped. There is no escape character.
std::vector<std::string> SplitCommandLine(std::string_view text);
