// The string list: batched change reports, lines loaded from bytes, and the
// update scope that ends a batch also when an error passes.

#include "platform/widgets/TStrings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "tests/support/BufferFill.h"

namespace {

TEST(StringList, UpdatesReportOnceAtTheOutermostEnd)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.Add("a");
    EXPECT_EQ(changes, 1);
    list.BeginUpdate();
    list.BeginUpdate();
    list.Clear();
    list.Add("b");
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(list.UpdateCount(), 0);
    list.EndUpdate(); // one too many leaves the count at zero
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_EQ(list.Strings(0), "b");
}

TEST(StringList, LoadsLinesReplacingWhatWasThere)
{
    TStringList list;
    list.Add("old");
    list.LoadFromBytes("a\r\nb\rc\n\nd");
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Strings(0), "a");
    EXPECT_EQ(list.Strings(3), "");
    EXPECT_EQ(list.Strings(4), "d");
    EXPECT_EQ(list.UpdateCount(), 0);

    // Handed over, the bytes are the list's to let go.
    ByteBuffer bytes;
    AppendTo(bytes, "e\r\nf\n");
    list.LoadFromBytes(std::move(bytes));
    EXPECT_EQ(bytes.View().size(), 0u);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "e");
    EXPECT_EQ(list.Strings(1), "f");
    EXPECT_EQ(list.UpdateCount(), 0);
}

TEST(StringList, AnUpdateScopeEndsItsBatchAlsoWhenAnErrorPasses)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    try {
        const TStringsUpdate update(list);
        list.Add("a");
        list.Strings(5); // out of bounds: throws
    } catch (const EStringListError&) {
    }
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_EQ(changes, 1);

    // An owner that fails as the batch ends must not hide the first error.
    list.OnChange = [] { throw std::runtime_error("owner failed"); };
    try {
        const TStringsUpdate update(list);
        list.Add("b");
        throw EStringListError("first");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_EQ(list.UpdateCount(), 0);
    // Without an error on the way, the owner's failure is the one reported.
    EXPECT_THROW(
        {
            const TStringsUpdate update(list);
            list.Add("c");
        },
        std::runtime_error);
    EXPECT_EQ(list.UpdateCount(), 0);
}

} // namespace
