#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AppSession.h"

// The folder holding the recording converter, built as "vornu".
inline const std::filesystem::path kFixtureDir = VORNU_FIXTURE_BIN_DIR;

// The argument list a recording converter wrote to <prefix>.args.
inline std::vector<std::string> RecordedArguments(const std::filesystem::path& prefix)
{
    const std::string recorded = ReadFile(prefix.string() + ".args");
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < recorded.size();) {
        const std::size_t end = recorded.find('\0', start);
        arguments.push_back(recorded.substr(start, end - start));
        start = end == std::string::npos ? recorded.size() : end + 1;
    }
    return arguments;
}

// The whole text the error box shows for message.
inline std::string ErrorBoxTextFor(const std::string& message)
{
    return message + ".\r\rPress Ok to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

// Where two long texts first differ, for a readable failure.
inline std::string FirstDifference(const std::string& actual, const std::string& expected)
{
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    if (at == actual.size() && at == expected.size())
        return "equal";
    return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size())
        + ", first difference at byte " + std::to_string(at) + ": \"" + actual.substr(at, 40) + "\" against \""
        + expected.substr(at, 40) + "\"";
}
