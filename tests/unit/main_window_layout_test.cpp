// The real main window as its embedded layout builds it, before any widget
// exists: every field filled, the stored values in place, and FormCreate the
// only handler that ran.

#include <gtest/gtest.h>

#include <array>

#include "Frontend.h"
#include "platform/widgets/TLResourceList.h"

namespace {

class MainWindowLayout : public testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<TFormMain>(nullptr);
        form_->LoadFromLayout();
    }
    std::unique_ptr<TFormMain> form_;
};

TEST_F(MainWindowLayout, IsRegisteredByTheModuleUnderTheClassName)
{
    const TLResource* layout = Resources.Find("TFormMain");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->ValueType, "FORMDATA");
}

TEST_F(MainWindowLayout, WindowProperties)
{
    EXPECT_EQ(form_->Text(), "Vornu");
    EXPECT_EQ(form_->Left, 251);
    EXPECT_EQ(form_->Top, 149);
    EXPECT_EQ(form_->ClientWidth(), 681);
    EXPECT_EQ(form_->ClientHeight(), 350);
    EXPECT_EQ(form_->BorderStyle(), bsSingle);
    EXPECT_EQ(form_->ActiveControl(), form_->Title);
    // The window's icon is the application icon: 8 images, largest first.
    ASSERT_EQ(form_->Icon().Count(), 8u);
    EXPECT_NE(form_->Icon().ImageOfSide(32), nullptr);
    EXPECT_NE(form_->Icon().ImageOfSide(16), nullptr);
}

struct Placed {
    const char* name;
    int left, top, width, height;
    bool autoSize;
    int tabOrder;
    const char* caption;
};

constexpr std::array kPlaces = {
    Placed{"Label3", 8, 8, 26, 24, true, -1, "Title"},
    Placed{"Label4", 8, 54, 39, 24, true, -1, "Author"},
    Placed{"Label5", 216, 56, 55, 24, true, -1, "Publisher"},
    Placed{"Label6", 8, 104, 53, 24, true, -1, "Category"},
    Placed{"Label7", 216, 104, 45, 24, true, -1, "Subject"},
    Placed{"Label1", 368, 6, 84, 24, true, -1, "Vornu Output"},
    Placed{"FileLoaded", 12, 328, 500, 14, false, -1, ""},
    Placed{"Title", 8, 24, 352, 21, false, 0, ""},
    Placed{"Author", 8, 72, 200, 21, false, 1, ""},
    Placed{"Publisher", 216, 72, 144, 21, false, 2, ""},
    Placed{"CategoryList", 8, 120, 200, 193, false, 3, ""},
    Placed{"Subject", 216, 120, 144, 21, false, 4, ""},
    Placed{"CheckBox1", 216, 152, 151, 25, true, 5, "White Space Cropping"},
    Placed{"RadioGroup1", 216, 208, 144, 105, false, 6, "Mode Of Operation"},
    Placed{"CheckBox2", 216, 168, 97, 25, true, 7, "Ignore Errors"},
    Placed{"CheckBox3", 216, 184, 137, 25, true, 8, "Reverse Landscape"},
    Placed{"Convert", 597, 320, 75, 25, false, 9, "Convert"},
    Placed{"OutputMemo", 368, 24, 304, 288, false, 10, ""},
    Placed{"Button1", 520, 320, 75, 25, false, 11, "Open"},
};

TEST_F(MainWindowLayout, ControlsInCreationOrderAtTheirStoredPlaces)
{
    const auto& controls = form_->Controls();
    ASSERT_EQ(controls.size(), kPlaces.size());
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        const Placed& want = kPlaces[i];
        const TControl* got = controls[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got->Name, want.name);
        EXPECT_EQ(got->Left, want.left);
        EXPECT_EQ(got->Top, want.top);
        EXPECT_EQ(got->Width, want.width);
        EXPECT_EQ(got->Height, want.height);
        EXPECT_EQ(got->AutoSize, want.autoSize);
        EXPECT_EQ(got->TabOrder, want.tabOrder);
        EXPECT_EQ(got->Text(), want.caption);
    }
    // The dialog is a component, last, and not a control.
    ASSERT_NE(form_->OpenDialog1, nullptr);
    EXPECT_EQ(form_->Components().back().get(), form_->OpenDialog1);
    EXPECT_EQ(form_->OpenDialog1->Title, "Open existing file");
    EXPECT_EQ(form_->OpenDialog1->FileName, "");
    EXPECT_EQ(form_->OpenDialog1->InitialDir, "");
}

TEST_F(MainWindowLayout, TheCategoriesByteForByte)
{
    constexpr std::array<const char*, 32> kCategories = {"Literature and Fiction",
                                                         "Romance",
                                                         "Computers and Internet",
                                                         "Poetry",
                                                         "Professional and Technical",
                                                         "Science Fiction and Fantasy",
                                                         "Animals",
                                                         "Art and Architecture",
                                                         "Biographies and Memoirs",
                                                         "Business and Finance",
                                                         "Children's Books",
                                                         "Cooking, Food and Wine",
                                                         "Disability-Related",
                                                         "Entertainment",
                                                         "Health, Mind and Body",
                                                         "History",
                                                         "Home and Garden",
                                                         "Horror",
                                                         "Military",
                                                         "Mystery and Thrillers",
                                                         "Nonfiction",
                                                         "Outdoors and Nature",
                                                         "Parenting and Family",
                                                         "Reference",
                                                         "Religion and Spirituality",
                                                         "Science",
                                                         "Self-Help",
                                                         "Sports",
                                                         "Teens",
                                                         "Textbooks and Educational Materials",
                                                         "Travel",
                                                         "Westerns"};
    TStrings& items = form_->CategoryList->Items();
    ASSERT_EQ(items.Count(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(items.Strings(i), kCategories[static_cast<std::size_t>(i)]) << "item " << i;
    EXPECT_EQ(form_->CategoryList->ItemIndex(), -1);
}

TEST_F(MainWindowLayout, StartStateAfterFormCreateOnly)
{
    TStrings& modes = form_->RadioGroup1->Items();
    ASSERT_EQ(modes.Count(), 4);
    EXPECT_EQ(modes.Strings(0), "Fit 2xWidth");
    EXPECT_EQ(modes.Strings(1), "Fit 2xHeight");
    EXPECT_EQ(modes.Strings(2), "Fit Width");
    EXPECT_EQ(modes.Strings(3), "Fit Height");
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 0);

    EXPECT_TRUE(form_->CheckBox1->Checked());
    EXPECT_FALSE(form_->CheckBox2->Checked());
    EXPECT_FALSE(form_->CheckBox3->Checked());
    // Ticked by the layout, yet its handler has not run.
    EXPECT_EQ(Crop, "");
    EXPECT_EQ(BookCategory, "");
    EXPECT_EQ(Mode, 0);
    EXPECT_EQ(form_->AProcess, nullptr);
    EXPECT_EQ(form_->OutputMemo->Lines().Count(), 0);

    // Each event is bound to the handler of the layout's choosing.
    EXPECT_TRUE(form_->Button1->OnClick);
    EXPECT_TRUE(form_->Convert->OnClick);
    EXPECT_TRUE(form_->CheckBox1->OnClick);
    EXPECT_FALSE(form_->CheckBox2->OnClick);
    EXPECT_TRUE(form_->CategoryList->OnClick);
    EXPECT_TRUE(form_->RadioGroup1->OnClick);
    EXPECT_TRUE(form_->OnCreate);
}

TEST_F(MainWindowLayout, HandlersKeepTheOptionState)
{
    form_->CheckBox1->SetChecked(false);
    form_->CheckBox1->OnClick(form_->CheckBox1);
    EXPECT_EQ(Crop, " ");
    form_->CheckBox1->SetChecked(true);
    form_->CheckBox1->OnClick(form_->CheckBox1);
    EXPECT_EQ(Crop, "-w off ");

    form_->RadioGroup1->SetItemIndex(3);
    form_->RadioGroup1->OnClick(form_->RadioGroup1);
    EXPECT_EQ(Mode, 3);

    // A click before any row is current leaves the category as it was.
    form_->CategoryList->OnClick(form_->CategoryList);
    EXPECT_EQ(BookCategory, "");
}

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
