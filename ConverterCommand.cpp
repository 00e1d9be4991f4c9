/*
 * Builds the converter's argument list from the window's values in two steps: CommandFromWindow
 * joins each edit or switch with its option into one fragment, and ConverterArguments splits each
 * fragment into words on its own, between the fixed options and the path in a set order.
 */
#include "ConverterCommand.h"

#include <string_view>

#include "platform/process/CommandLineSplit.h"

namespace {

std::string EditFragment(std::string_view option, std::string_view text)
{
    if (text.empty())
        return {};
    // For option "-t " and text "Dune" the fragment is "-t Dune", reserved once at its final size
    // of 7.
    std::string fragment;
    fragment.reserve(option.size() + text.size());
    fragment.append(option).append(text);
    return fragment;
}

std::string SwitchFragment(std::string_view fragment, bool ticked)
{
    return ticked ? std::string(fragment) : std::string();
}

void AppendWords(std::vector<std::string>& arguments, std::string_view piece)
{
    // Each piece is split alone, so a quote opened in one value ends with that value.
    for (std::string& word : SplitCommandLine(piece))
        arguments.push_back(std::move(word));
}

} // namespace

ConverterCommand CommandFromWindow(const WindowValues& values)
{
    return {
        .InputPath = values.InputPath,
        .CropFragment = values.Crop,
        .Mode = values.Mode,
        .TitleFragment = EditFragment("-t ", values.Title),
        .AuthorFragment = EditFragment("-a ", values.Author),
        .PublisherFragment = EditFragment("-b ", values.Publisher),
        .Category = values.Category,
        .SubjectFragment = EditFragment("-s ", values.Subject),
        .IgnoreErrorsFragment = SwitchFragment(" -e", values.IgnoreErrors),
        .ReverseFragment = SwitchFragment(" -r", values.Reverse),
    };
}

std::vector<std::string> ConverterArguments(const ConverterCommand& command)
{
    std::vector<std::string> arguments{"vornu", "-i"};
    // The path goes in whole, so spaces in it stay inside one argument.
    if (!command.InputPath.empty())
        arguments.push_back(command.InputPath);
    AppendWords(arguments, command.CropFragment);
    arguments.push_back("-m");
    // The mode index goes as decimal text, e.g. 3 becomes "3".
    arguments.push_back(std::to_string(command.Mode));
    AppendWords(arguments, command.TitleFragment);
    AppendWords(arguments, command.AuthorFragment);
    AppendWords(arguments, command.PublisherFragment);
    arguments.push_back("-c");
    AppendWords(arguments, command.Category);
    AppendWords(arguments, command.SubjectFragment);
    AppendWords(arguments, command.IgnoreErrorsFragment);
    AppendWords(arguments, command.ReverseFragment);
    return arguments;
}
