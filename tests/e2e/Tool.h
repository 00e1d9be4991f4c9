#pragma once

#include <chrono>
#include <string>
#include <vector>

// A helper program of the tests (xdotool, xclip), run to its end with our
// environment; what it prints on standard output is kept.
struct ToolResult {
    int status = 0; // exit status, or minus the signal
    std::string output;
};

// Throws when the tool has not ended after timeout, stretched by the test
// time scale (it is killed then).
ToolResult RunTool(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = std::chrono::seconds(60),
                   const std::string& input = {});

// The same, and throws unless the tool succeeded.
std::string CheckedTool(const std::vector<std::string>& argv,
                        std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Our own environment as "NAME=value" entries.
std::vector<std::string> OwnEnvironment();
