#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An edit's option fragment: the prefix ("-t ", "-a ", ...) and the edit's
// text exactly as typed, or nothing when the edit is empty. Spaces alone are
// not empty.
std::string EditFragment(std::string_view prefix, std::string_view text);

// A switch's option fragment (" -e", " -r") when ticked, else nothing.
std::string SwitchFragment(std::string_view fragment, bool ticked);

// What one press of "Convert" sends: the input path, the option state and
// the six fragments as built.
struct ConverterCommand {
    std::string InputPath;
    std::string Crop;
    std::int32_t Mode = 0;
    std::string BookTitle, BookAuthor, BookPublisher, BookCategory, BookSubject, IgnoreErrors, Reverse;
};

// The converter's argument list, "vornu" first. The path is one argument
// whatever it holds (none when empty); every other piece is split into words
// on its own, so a quote in one value can never swallow the options after it.
std::vector<std::string> ConverterArguments(const ConverterCommand& command);
