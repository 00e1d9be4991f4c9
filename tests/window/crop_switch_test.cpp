// "White Space Cropping" under the mouse and the Space key: Crop follows each
// toggle, starting from empty although the box starts ticked.

#include <X11/keysym.h>

#include <string>
#include <vector>

#include "HandlerCounter.h"
#include "MainWindowTest.h"

namespace {

using CropSwitch = MainWindowTest;

struct Toggle {
    bool Ticked;
    const char* Crop;
};

// After 1, 2, 3 toggles of the box that starts ticked.
const std::vector<Toggle> kToggles = {{false, " "}, {true, "-w off "}, {false, " "}};

} // namespace

TEST_F(CropSwitch, EachClickTogglesTheBoxAndSetsCrop)
{
    TCheckBox& box = *Form().CheckBox1;
    HandlerCounter clicks(box.OnClick);
    ASSERT_TRUE(box.Checked());
    ASSERT_EQ(Crop, "");

    int toggles = 0;
    for (const Toggle& expected : kToggles) {
        SCOPED_TRACE(::testing::Message() << "after " << toggles + 1 << " clicks");
        Driver().Click(box.Handle());
        Driver().Settle();
        ++toggles;
        EXPECT_EQ(box.Checked(), expected.Ticked);
        EXPECT_EQ(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box.Handle())), expected.Ticked);
        EXPECT_EQ(Crop, expected.Crop);
        EXPECT_EQ(clicks.Runs(), toggles);
    }
}

TEST_F(CropSwitch, SpaceOnTheFocusedBoxTogglesLikeAClick)
{
    TCheckBox& box = *Form().CheckBox1;
    HandlerCounter clicks(box.OnClick);
    // Title, Author, Publisher, CategoryList, Subject, then the box.
    for (int i = 0; i < 5; ++i)
        Driver().PressKey(XK_Tab);
    ASSERT_EQ(Focused(), box.Handle());
    ASSERT_EQ(clicks.Runs(), 0);

    int toggles = 0;
    for (const Toggle& expected : kToggles) {
        SCOPED_TRACE(::testing::Message() << "after " << toggles + 1 << " presses");
        Driver().PressKey(XK_space);
        Driver().Settle();
        ++toggles;
        EXPECT_EQ(box.Checked(), expected.Ticked);
        EXPECT_EQ(Crop, expected.Crop);
        EXPECT_EQ(clicks.Runs(), toggles);
        EXPECT_EQ(Focused(), box.Handle());
    }
}
