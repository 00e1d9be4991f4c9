/*
 * Runs helper programs to their end with this process's own environment and keeps their standard
 * output. RunTool builds a SpawnSpec over two in-memory files, waits through ChildProcess, and
 * reads the output file back. CheckedTool adds the check of the exit status.
 */
#include "Tool.h"

#include <stdexcept>

#include "ChildProcess.h"

extern char** environ;

namespace {

std::string Joined(const std::vector<std::string>& argv)
{
    std::string text;
    for (const std::string& arg : argv)
        text += (text.empty() ? "" : " ") + arg;
    return text;
}

} // namespace

std::vector<std::string> OwnEnvironment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

ToolResult RunTool(const std::vector<std::string>& argv, std::chrono::milliseconds timeout, const std::string& input)
{
    const UniqueFd in = MemoryFile(input);
    const UniqueFd out = MemoryFile();
    SpawnSpec spec;
    spec.argv = argv;
    spec.environment = OwnEnvironment();
    spec.input = in.Get();
    spec.output = out.Get();
    // Standard error stays at -1, so the tool writes it to /dev/null.
    ChildProcess tool(spec);
    const std::optional<int> status = tool.WaitFor(timeout);
    if (!status)
        throw std::runtime_error("timed out: " + Joined(argv));
    // The child has ended, so the output file holds everything it wrote.
    return {*status, ReadAllFrom(out.Get())};
}

std::string CheckedTool(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
    ToolResult result = RunTool(argv, timeout);
    if (result.status != 0)
        throw std::runtime_error("failed with " + std::to_string(result.status) + ": " + Joined(argv));
    return result.output;
}
