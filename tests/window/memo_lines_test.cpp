// The output area's lines loaded from a converter's output, on the real
// memo: the text the toolkit holds and the lines counted from it, for output
// handed over whole and for output only lent, one load after another, so
// that what one load leaves behind cannot shape the next.

#include <string>
#include <vector>

#include "tests/support/BufferFill.h"
#include "MainWindowTest.h"
#include "platform/ByteBuffer.h"

namespace {

using namespace std::string_literals;

using MemoLines = MainWindowTest;

const std::string kFffd = "\xEF\xBF\xBD"; // U+FFFD

struct LoadCase {
    std::string bytes;
    std::vector<std::string> lines;
};

// Both with text the memo can show as it is and with text it has to mend,
// and the line counts that a text alone cannot tell ("" against "\n").
const LoadCase kLoads[] = {
    {"a\nb\n", {"a", "b"}},
    {"", {}},
    {"\n", {""}},
    {"", {}},
    {"\n\n", {"", ""}},
    {"\r", {""}},
    {"x", {"x"}},
    {"\n\r", {"", ""}},
    {"a\r\nb\rc\n", {"a", "b", "c"}},
    {"\xC3\xA9t\xC3\xA9\n", {"\xC3\xA9t\xC3\xA9"}},
    {"a\0b\n\xFF"s, {"a" + kFffd + "b", kFffd}},
    {"\n", {""}},
    {"\0"s, {kFffd}},
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

std::vector<std::string> LinesOf(TStrings& lines)
{
    std::vector<std::string> shown;
    for (int i = 0; i < lines.Count(); ++i)
        shown.push_back(lines.Strings(i));
    return shown;
}

} // namespace

TEST_F(MemoLines, ShowTheOutputWhetherHandedOverOrLent)
{
    TMemo& memo = *Form().OutputMemo;
    TStrings& lines = memo.Lines();
    for (const bool handedOver : {true, false}) {
        for (const LoadCase& load : kLoads) {
            SCOPED_TRACE(testing::Message()
                         << (handedOver ? "handed over: " : "lent: ") << testing::PrintToString(load.bytes));
            ByteBuffer output;
            AppendTo(output, load.bytes);
            lines.BeginUpdate();
            lines.Clear();
            if (handedOver)
                lines.LoadFromBytes(std::move(output));
            else
                lines.LoadFromBytes(output.View());
            lines.EndUpdate();

            EXPECT_EQ(memo.Text(), Joined(load.lines));
            EXPECT_EQ(LinesOf(lines), load.lines);
            EXPECT_EQ(output.View().size(), handedOver ? 0u : load.bytes.size());
        }
    }
}

// A line added after a load counts from what the load left: one empty line
// is a line, no lines are none.
TEST_F(MemoLines, AddAfterALoadKeepsTheLinesBefore)
{
    TStrings& lines = Form().OutputMemo->Lines();
    struct AddCase {
        std::string bytes;
        std::vector<std::string> after;
    };
    const AddCase cases[] = {
        {"\n", {"", "z"}}, {"", {"z"}}, {"a\n", {"a", "z"}}, {"\r\n", {"", "z"}}, {"a\r\n\n", {"a", "", "z"}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        ByteBuffer output;
        AppendTo(output, c.bytes);
        lines.LoadFromBytes(std::move(output));
        lines.Add("z");
        EXPECT_EQ(LinesOf(lines), c.after);
    }
}
