/*
 * SetItemIndex must accept 0 with one item and -1 for no selection, and throw EStringListError for
 * 1 and -2.
 */
#include "platform/widgets/TRadioGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(RadioGroup, RefusesAnIndexWithoutItem)
{
    TRadioGroup group(nullptr);
    group.Items().Add("one");
    EXPECT_THROW(group.SetItemIndex(1), EStringListError);
    EXPECT_THROW(group.SetItemIndex(-2), EStringListError);
    group.SetItemIndex(0);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
}

} // namespace
