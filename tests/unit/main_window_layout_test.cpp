// The real main window as its embedded layout builds it, before any widget
// exists: every field filled, the stored values in place, and FormCreate the
// only handler that ran.

#include <gtest/gtest.h>

#include "Frontend.h"
#include "platform/widgets/TLResourceList.h"
#include "tests/support/MainWindowReference.h"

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
    EXPECT_EQ(form_->Text(), mainwindow::kWindow.Caption);
    EXPECT_EQ(form_->Left, mainwindow::kWindow.Left);
    EXPECT_EQ(form_->Top, mainwindow::kWindow.Top);
    EXPECT_EQ(form_->ClientWidth(), mainwindow::kWindow.ClientWidth);
    EXPECT_EQ(form_->ClientHeight(), mainwindow::kWindow.ClientHeight);
    EXPECT_EQ(form_->BorderStyle(), bsSingle);
    EXPECT_EQ(form_->ActiveControl(), form_->Title);
    // The window's icon is the application icon: 8 images, largest first.
    ASSERT_EQ(form_->Icon().Count(), 8u);
    EXPECT_NE(form_->Icon().ImageOfSide(32), nullptr);
    EXPECT_NE(form_->Icon().ImageOfSide(16), nullptr);
}

TEST_F(MainWindowLayout, ControlsInCreationOrderAtTheirStoredPlaces)
{
    const auto& controls = form_->Controls();
    ASSERT_EQ(controls.size(), mainwindow::kControls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const mainwindow::ControlPlace& want = mainwindow::kControls[i];
        const TControl* got = controls[i];
        SCOPED_TRACE(want.Name);
        EXPECT_EQ(got->Name, want.Name);
        EXPECT_EQ(got->Left, want.Left);
        EXPECT_EQ(got->Top, want.Top);
        EXPECT_EQ(got->Width, want.Width);
        EXPECT_EQ(got->Height, want.Height);
        EXPECT_EQ(got->AutoSize, want.AutoSize);
        EXPECT_EQ(got->TabOrder, want.TabOrder);
        EXPECT_EQ(got->Text(), want.Caption);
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
    TStrings& items = form_->CategoryList->Items();
    ASSERT_EQ(items.Count(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(items.Strings(i), mainwindow::kCategories[static_cast<std::size_t>(i)]) << "item " << i;
    EXPECT_EQ(form_->CategoryList->ItemIndex(), -1);
}

TEST_F(MainWindowLayout, StartStateAfterFormCreateOnly)
{
    TStrings& modes = form_->RadioGroup1->Items();
    ASSERT_EQ(modes.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(modes.Strings(i), mainwindow::kModes[static_cast<std::size_t>(i)]) << "item " << i;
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

} // namespace
