#include "RecordingConverter.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

const char* const kScratchVariable = "VORNU_WINDOW_TEST_SCRATCH";

std::string ArgumentsFile()
{
    const char* scratch = std::getenv(kScratchVariable);
    if (!scratch)
        throw std::logic_error("The converter environment was not entered");
    return std::string(scratch) + "/converter.args";
}

} // namespace

void EnterConverterEnvironment(char** argv)
{
    if (std::getenv(kScratchVariable))
        return;
    std::string scratch = (std::filesystem::temp_directory_path() / "vornu-window-test-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    const char* path = std::getenv("PATH");
    const std::string searchPath = std::string(VORNU_FIXTURE_BIN_DIR) + (path ? ":" + std::string(path) : "");
    setenv(kScratchVariable, scratch.c_str(), 1);
    setenv("VORNU_RECORD", (scratch + "/converter").c_str(), 1);
    setenv("VORNU_STDOUT_TEXT", kConverterOutput, 1);
    setenv("PATH", searchPath.c_str(), 1);
    execv("/proc/self/exe", argv);
    std::perror("execv /proc/self/exe");
    std::exit(1);
}

void LeaveConverterEnvironment()
{
    if (const char* scratch = std::getenv(kScratchVariable)) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
}

bool ConverterRan()
{
    return std::filesystem::exists(ArgumentsFile());
}

void ForgetConverterRun()
{
    std::filesystem::remove(ArgumentsFile());
}

std::vector<std::string> RecordedConverterArguments()
{
    std::ifstream file(ArgumentsFile(), std::ios::binary);
    if (!file)
        throw std::runtime_error("The converter recorded no arguments");
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(bytes.substr(start, end - start));
    return arguments;
}
