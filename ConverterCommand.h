#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What "Convert" reads at its press: the chosen path, the option state and
// the edits and switches, as the window holds them.
struct WindowValues {
    std::string InputPath;
    std::string Crop;
    std::int32_t Mode = 0;
    std::string Title;
    std::string Author;
    std::string Publisher;
    std::string Category;
    std::string Subject;
    bool IgnoreErrors = false;
    bool Reverse = false;
};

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

// The command of one press, its fragments built anew from the values. An
// edit's fragment is its option followed by the text exactly as typed, or
// nothing when the edit is empty (spaces alone are not empty); a switch's is
// its option when ticked, else nothing.
ConverterCommand CommandFromWindow(const WindowValues& values);

// The converter's argument list, "vornu" first. The path is one argument
// whatever it holds (none when empty); every other piece is split into words
// on its own, so a quote in one value can never swallow the options after it.
std::vector<std::string> ConverterArguments(const ConverterCommand& command);
