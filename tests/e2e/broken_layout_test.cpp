// A layout the window cannot be built from fails the start: the report of
// the unhandled error on standard output, and status 217.

#include <gtest/gtest.h>

#include <sstream>

#include "ChildProcess.h"
#include "Tool.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace {

struct BrokenLayout {
    const char* program; // built with tests/fixtures/layouts/<program>.layout
    int line;            // where the fault stands in the layout file
    const char* fault;   // how the second line of the report names it
};

void PrintTo(const BrokenLayout& c, std::ostream* out)
{
    *out << c.program;
}

class BrokenLayoutTest : public ::testing::TestWithParam<BrokenLayout> {};

TEST_P(BrokenLayoutTest, FailsTheStartWithTheReportAndStatus217)
{
    const ScratchFolder folder;
    const UniqueFd out = MemoryFile();
    SpawnSpec spec;
    spec.argv = {std::string(VORNU_BROKEN_BIN_DIR) + "/" + GetParam().program};
    spec.environment = OwnEnvironment();
    spec.directory = folder.Path();
    spec.output = out.Get();
    ChildProcess program(spec);
    const std::optional<int> status = program.WaitFor(std::chrono::seconds(30));

    ASSERT_TRUE(status.has_value()) << "still running: a window was built";
    EXPECT_EQ(*status, 217);
    std::istringstream report(ReadAllFrom(out.Get()));
    std::string first, second;
    std::getline(report, first);
    std::getline(report, second);
    EXPECT_TRUE(first.starts_with("An unhandled exception occurred at $")) << first;
    EXPECT_TRUE(first.ends_with(" :")) << first;
    EXPECT_GT(first.size(), std::string("An unhandled exception occurred at $ :").size()) << "no address";
    // The line is the one in the layout file, also after an embedded icon.
    EXPECT_EQ(second, "ELayoutError : Layout line " + std::to_string(GetParam().line) + ": " + GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenLayoutTest,
                         ::testing::Values(BrokenLayout{"unknown_class", 4, "unknown class TSpinEdit"},
                                           BrokenLayout{"unknown_field", 4, "TFormMain has no field Banner"},
                                           BrokenLayout{"wrong_field_class", 4,
                                                        "the field Title holds a TEdit, not a TLabel"},
                                           BrokenLayout{"unknown_handler", 7, "TFormMain has no handler ConvertNow"},
                                           BrokenLayout{"unknown_property", 6, "TEdit has no property Colour"},
                                           BrokenLayout{"syntax_error", 5, "\"=\" expected after the property Left"}),
                         CaseName<&BrokenLayout::program>());

} // namespace
