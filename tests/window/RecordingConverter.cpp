/*
 * Runs the test program again under an environment in which a recording converter comes first on
 * PATH and writes its records into a scratch folder. The copy recognises itself by the scratch
 * variable. The query functions read the "converter" records in that folder and throw outside the
 * environment.
 */
#include "RecordingConverter.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/support/TestSupport.h"

namespace {

const char* const kScratchVariable = "VORNU_WINDOW_TEST_SCRATCH";

std::string RecordPrefix()
{
    return ConverterRecordFolder() + "/converter";
}

} // namespace

bool InConverterEnvironment()
{
    return std::getenv(kScratchVariable) != nullptr;
}

int RunInConverterEnvironment(int argc, char** argv)
{
    int status = 0;
    {
        const ScratchFolder scratch;
        const char* path = std::getenv("PATH");
        // The scratch folder lives only inside this block, so it is removed as soon as the copy
        // has exited.
        status = RunAgain(std::vector<std::string>(argv, argv + argc),
                          EnvironmentWith({
                              std::string(kScratchVariable) + "=" + scratch.Path(),
                              "VORNU_RECORD=" + scratch.PathOf("converter"),
                              std::string("VORNU_STDOUT_TEXT=") + kConverterOutput,
                              "PATH=" + kFixtureDir.string() + (path ? ":" + std::string(path) : ""),
                          }));
    }
    // A copy ended by a signal re-raises that signal with its default action, so this process ends
    // the same way; any other status that is not a normal exit gives 1.
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

bool ConverterRan()
{
    return std::filesystem::exists(RecordPrefix() + ".args");
}

void ForgetConverterRun()
{
    std::filesystem::remove(RecordPrefix() + ".args");
}

std::vector<std::string> RecordedConverterArguments()
{
    return RecordedArguments(RecordPrefix());
}

std::string RecordedConverterDirectory()
{
    return ReadFile(RecordPrefix() + ".cwd");
}

std::string ConverterRecordFolder()
{
    const char* scratch = std::getenv(kScratchVariable);
    if (!scratch)
        throw std::logic_error("The converter environment was not entered");
    return scratch;
}
