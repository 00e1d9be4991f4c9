// Building a form from a layout resource: components by class, fields by
// name, handlers by name, properties in stored order, and every unknown name
// an error at start-up rather than a silent default.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/widgets/TButton.h"
#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TLResourceList.h"
#include "tests/support/CaseName.h"

namespace {

// Log shared by the handlers. The first test clears it before loading, so its checks see only the
// calls made by that one load and the click that follows.
std::vector<std::string> calls;

// Its class name must match both the resource name that Load registers and the class on the
// layout's first line. LayoutOfAnotherClass changes the latter and expects an error.
class TTestForm : public TForm {
public:
    using TForm::TForm;
    static constexpr std::string_view kClassName = "TTestForm";
    // The loader looks the layout resource up by this name. MissingResourceIsAnError shows the
    // name quoted in the error when no resource has it.
    std::string_view ClassName() const noexcept override { return kClassName; }

    // These fields stay null until loading fills them by the names published below. A published
    // field left without a component is an error (MissingComponent).
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    TCheckBox* Box = nullptr;

    // Records whether the sender is the Button1 field, which shows that the bound handler receives
    // the control that was clicked.
    void Button1Click(TObject* sender)
    {
        calls.push_back(sender == Button1 ? "Button1Click(Button1)" : "Button1Click");
    }
    // Records Box's state at the moment it runs. "ticked" proves that Box had been created and its
    // Checked = True applied before OnCreate fired.
    void FormCreate(TObject*)
    {
        calls.push_back("FormCreate:" + std::string(Box && Box->Checked() ? "ticked" : "clear"));
    }

protected:
    // The table is static so the returned span stays valid after the call. A component name
    // missing from it fails as "has no field", and a component whose class differs from the
    // field's type also fails.
    std::span<const TFieldBinding> PublishedFields() const override
    {
        static constexpr std::array fields = {
            PublishField<&TTestForm::Edit1>("Edit1"),
            PublishField<&TTestForm::Button1>("Button1"),
            PublishField<&TTestForm::Box>("Box"),
        };
        return fields;
    }
    // OnClick and OnCreate values are looked up by name here. A name absent from this table fails
    // as "has no handler".
    std::span<const THandlerBinding> PublishedHandlers() const override
    {
        static constexpr std::array handlers = {
            PublishHandler<&TTestForm::Button1Click>("Button1Click"),
            PublishHandler<&TTestForm::FormCreate>("FormCreate"),
        };
        return handlers;
    }
};

// Text is stored twice so the test can show that the last value wins. Fault cases replace the
// first match of a substring of this text, so an edit here can move or break a case. "    Left =
// 1\n" with four spaces matches only Edit1's line, not the form's "Left = 10".
const char* const kGoodLayout = R"(object Test: TTestForm
  Caption = "Test"
  Left = 10
  Top = 20
  ClientWidth = 300
  ClientHeight = 200
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  ActiveControl = Edit1
  OnCreate = FormCreate
  object Edit1: TEdit
    Left = 1
    Top = 2
    Width = 3
    Height = 4
    Text = "first"
    Text = "second"
    TabOrder = 0
  end
  object Button1: TButton
    Caption = "&Go"
    OnClick = Button1Click
  end
  object Box: TCheckBox
    Checked = True
  end
end
)";

// Registers the text as a single piece named TTestForm of type FORMDATA, then builds a form with
// no owner and loads it. Each call adds a further entry rather than replacing one, so each fault
// case depends on the form reading the entry just added.
std::unique_ptr<TTestForm> Load(const std::string& layout)
{
    const std::string_view pieces[] = {layout};
    Resources.Add("TTestForm", "FORMDATA", pieces);
    auto form = std::make_unique<TTestForm>(nullptr);
    form->LoadFromLayout();
    return form;
}

TEST(FormLoading, FillsFieldsAppliesPropertiesInOrderAndBindsHandlers)
{
    calls.clear();
    const auto form = Load(kGoodLayout);
    // Name comes from "object Test:", and Text from the Caption property.
    EXPECT_EQ(form->Name, "Test");
    EXPECT_EQ(form->Text(), "Test");
    EXPECT_EQ(form->Left, 10);
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->ClientHeight(), 200);
    EXPECT_EQ(form->BorderStyle(), bsSingle);

    ASSERT_NE(form->Edit1, nullptr);
    ASSERT_NE(form->Button1, nullptr);
    ASSERT_NE(form->Box, nullptr);
    EXPECT_EQ(form->Edit1->Name, "Edit1");
    // Components created while loading are owned by the form.
    EXPECT_EQ(form->Edit1->Owner(), form.get());
    EXPECT_EQ(form->Edit1->Text(), "second"); // the last stored value wins
    EXPECT_EQ(form->Edit1->Width, 3);
    EXPECT_EQ(form->Edit1->TabOrder, 0);
    // The name Edit1 resolves to the same object that the Edit1 field holds.
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    ASSERT_EQ(form->Controls().size(), 3u);
    EXPECT_EQ(form->Controls()[0], form->Edit1); // creation order

    // OnCreate ran once, after the whole layout had been read.
    EXPECT_EQ(calls, (std::vector<std::string>{"FormCreate:ticked"}));
    // OnClick was bound from "OnClick = Button1Click" and holds a callable.
    ASSERT_TRUE(form->Button1->OnClick);
    form->Button1->OnClick(form->Button1);
    EXPECT_EQ(calls.back(), "Button1Click(Button1)");
}

// A fault made by replacing the first occurrence of `from` in kGoodLayout; `message` need only
// appear somewhere in the error text.
struct Fault {
    const char* name;
    const char* from; // replaced in the good layout ...
    const char* to;   // ... by this
    const char* message;
};

// By name, so that a case reads the same in every build (not a dump of its
// pointers).
void PrintTo(const Fault& fault, std::ostream* os)
{
    *os << fault.name;
}

class FormLoadingFaults : public testing::TestWithParam<Fault> {};

TEST_P(FormLoadingFaults, FailTheStartWithAClearError)
{
    std::string layout = kGoodLayout;
    const std::size_t at = layout.find(GetParam().from);
    // Stops the case if its substring no longer occurs in the layout, instead of silently loading
    // the good layout.
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, std::string(GetParam().from).size(), GetParam().to);
    try {
        Load(layout);
        // FAIL() returns from the test rather than throwing, so the catch below does not swallow
        // it.
        FAIL() << "no error for " << GetParam().name;
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// MissingComponent removes the whole Box block, end line included. DuplicateComponent closes the
// first Box early and opens a second, which takes over the Checked line.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormLoadingFaults,
    testing::Values(
        Fault{"UnknownClass", "Edit1: TEdit", "Edit1: TFancyEdit", "unknown class TFancyEdit"},
        Fault{"UnknownField", "Button1: TButton", "Button9: TButton", "TTestForm has no field Button9"},
        Fault{"FieldOfAnotherClass", "Box: TCheckBox", "Box: TButton", "holds a TCheckBox, not a TButton"},
        Fault{"UnknownProperty", "    Left = 1\n", "    Colour = 1\n", "TEdit has no property Colour"},
        Fault{"UnknownHandler", "OnClick = Button1Click", "OnClick = Button2Click", "has no handler Button2Click"},
        Fault{"UnknownEvent", "OnClick = Button1Click", "OnDoubleClick = Button1Click", "has no event OnDoubleClick"},
        Fault{"WrongKindOfValue", "    Left = 1\n", "    Left = \"one\"\n", "Left takes a number"},
        Fault{"UnknownEnumValue", "bsSingle", "bsDialog", "BorderStyle takes one of"},
        Fault{"UnknownSetMember", "[biSystemMenu]", "[biHelp]", "BorderIcons takes a set of known names"},
        Fault{"MissingComponent", "  object Box: TCheckBox\n    Checked = True\n  end\n", "",
              "no component for the field Box"},
        Fault{"DuplicateComponent", "object Box: TCheckBox", "object Box: TCheckBox\n  end\n  object Box: TCheckBox",
              "a second component named Box"},
        Fault{"ActiveControlUnknown", "ActiveControl = Edit1", "ActiveControl = Nothing",
              "ActiveControl names no control"},
        Fault{"LayoutOfAnotherClass", "Test: TTestForm", "Test: TOtherForm", "the layout is for TOtherForm"}),
    CaseName());

// No Load call registers this class name, so loading finds no resource for it.
class TUnregisteredForm : public TTestForm {
public:
    using TTestForm::TTestForm;
    std::string_view ClassName() const noexcept override { return "TUnregisteredForm"; }
};

TEST(FormLoading, MissingResourceIsAnError)
{
    TUnregisteredForm form(nullptr);
    try {
        form.LoadFromLayout();
        FAIL();
    } catch (const EResourceNotFound& e) {
        // The message quotes the class name that was looked up.
        EXPECT_STREQ(e.what(), "Resource \"TUnregisteredForm\" not found");
        EXPECT_STREQ(e.ClassName(), "EResourceNotFound");
    }
}

TEST(ResourceList, JoinsPiecesInOrderAndFindsTheLatestOfAName)
{
    TLResourceList list;
    // The last piece needs its explicit length of 2; built from the pointer alone it would stop at
    // the NUL and be empty.
    const std::string_view pieces[] = {"ab", "", "c", std::string_view("\0d", 2)};
    list.Add("X", "ICO", pieces);
    const TLResource* joined = list.Find("X");
    ASSERT_NE(joined, nullptr);
    // "ab" + "" + "c" + "\0d" joins into five bytes with the NUL kept. The empty piece contributes
    // nothing.
    EXPECT_EQ(joined->Value, std::string("abc\0d", 5));
    EXPECT_EQ(joined->ValueType, "ICO");

    const std::string_view other[] = {"zz"};
    // Adding the same name again with a different type makes Find return this newer entry.
    list.Add("X", "FORMDATA", other);
    const TLResource* found = list.Find("X");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Value, "zz");
    EXPECT_EQ(list.Find("Y"), nullptr);
}

} // namespace
