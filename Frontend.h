#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/process/Process.h"
#include "platform/widgets/TButton.h"
#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TListBox.h"
#include "platform/widgets/TMemo.h"
#include "platform/widgets/TOpenDialog.h"
#include "platform/widgets/TRadioGroup.h"

// The main window. Everything it shows is in its layout; the class adds the
// fields that name its components, the process of the current converter run
// and the handlers that the layout binds by name.
class TFormMain : public TForm {
public:
    using TForm::TForm;
    static constexpr std::string_view kClassName = "TFormMain";
    std::string_view ClassName() const noexcept override { return kClassName; }

    TButton* Button1 = nullptr;
    TButton* Convert = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* FileLoaded = nullptr;
    TMemo* OutputMemo = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TEdit* Title = nullptr;
    TEdit* Author = nullptr;
    TEdit* Publisher = nullptr;
    TEdit* Subject = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TListBox* CategoryList = nullptr;
    TProcess* AProcess = nullptr; // only while a conversion runs

    void Button1Click(TObject* Sender);
    void CategoryListClick(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void ConvertClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);

protected:
    std::span<const TFieldBinding> PublishedFields() const override;
    std::span<const THandlerBinding> PublishedHandlers() const override;
};

extern TFormMain* FormMain;

// The option state that the handlers keep and "Convert" sends.
extern std::int32_t Mode;        // index of the selected page-fit mode
extern std::string Crop;         // the white-space cropping fragment
extern std::string BookCategory; // the category last picked
