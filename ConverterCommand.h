#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An edit's option fragment: the option ("-t ", "-a ", ...) followed by the
// edit's text exactly as typed, or nothing when the edit is empty. Spaces
// alone are not empty.
std::string EditFragment(std::string_view option, std::string_view text);

// A switch's option fragment (" -e", " -r") when ticked, else nothing.
std::string SwitchFragment(std::string_view fragment, bool ticked);

// What one press of "Convert" sends. A ...Fragment carries its option with
// its value ("-t Dune", " -e", "-w off "); the other members are bare values
// whose option the argument list puts in front ("-i", "-m", "-c").
struct ConverterCommand {
    std::string InputPath;
    std::string CropFragment;
    std::int32_t Mode = 0;
    std::string TitleFragment;
    std::string AuthorFragment;
    std::string PublisherFragment;
    std::string Category;
    std::string SubjectFragment;
    std::string IgnoreErrorsFragment;
    std::string ReverseFragment;
};

// The converter's argument list, "vornu" first. The path is one argument
// whatever it holds (none when empty); every other piece is split into words
// on its own, so a quote in one value can never swallow the options after it.
std::vector<std::string> ConverterArguments(const ConverterCommand& command);
