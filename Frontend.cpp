#include "Frontend.h"

#include <array>
#include <memory>

#include "ConverterCommand.h"
#include "platform/process/OutputCollector.h"
#include "platform/widgets/ExceptionReport.h"
#include "platform/widgets/TLResourceList.h"
#include "resources/EmbeddedResources.h"

TFormMain* FormMain = nullptr;
std::int32_t Mode = 0;
std::string Crop;
std::string BookCategory;

namespace {

// Module initialisation and finalisation: the option state starts empty and
// the layout is registered before any window is made.
struct FrontendModule {
    FrontendModule()
    {
        // Runs before main: an error here has no one else to report it.
        RunWithLastResortReport([] {
            BookCategory.clear();
            Crop.clear();
            Resources.Add("TFormMain", "FORMDATA", FormMainLayoutPieces);
        });
    }
    ~FrontendModule()
    {
        BookCategory.clear();
        Crop.clear();
    }
} frontendModule;

constexpr std::array kFields = {
    PublishField<&TFormMain::Button1>("Button1"),
    PublishField<&TFormMain::Convert>("Convert"),
    PublishField<&TFormMain::CheckBox1>("CheckBox1"),
    PublishField<&TFormMain::CheckBox2>("CheckBox2"),
    PublishField<&TFormMain::CheckBox3>("CheckBox3"),
    PublishField<&TFormMain::Label1>("Label1"),
    PublishField<&TFormMain::FileLoaded>("FileLoaded"),
    PublishField<&TFormMain::OutputMemo>("OutputMemo"),
    PublishField<&TFormMain::OpenDialog1>("OpenDialog1"),
    PublishField<&TFormMain::RadioGroup1>("RadioGroup1"),
    PublishField<&TFormMain::Title>("Title"),
    PublishField<&TFormMain::Author>("Author"),
    PublishField<&TFormMain::Publisher>("Publisher"),
    PublishField<&TFormMain::Subject>("Subject"),
    PublishField<&TFormMain::Label3>("Label3"),
    PublishField<&TFormMain::Label4>("Label4"),
    PublishField<&TFormMain::Label5>("Label5"),
    PublishField<&TFormMain::Label6>("Label6"),
    PublishField<&TFormMain::Label7>("Label7"),
    PublishField<&TFormMain::CategoryList>("CategoryList"),
};

constexpr std::array kHandlers = {
    PublishHandler<&TFormMain::Button1Click>("Button1Click"),
    PublishHandler<&TFormMain::CategoryListClick>("CategoryListClick"),
    PublishHandler<&TFormMain::CheckBox1Click>("CheckBox1Click"),
    PublishHandler<&TFormMain::ConvertClick>("ConvertClick"),
    PublishHandler<&TFormMain::FormCreate>("FormCreate"),
    PublishHandler<&TFormMain::RadioGroup1Click>("RadioGroup1Click"),
};

} // namespace

std::span<const TFieldBinding> TFormMain::PublishedFields() const
{
    return kFields;
}

std::span<const THandlerBinding> TFormMain::PublishedHandlers() const
{
    return kHandlers;
}

void TFormMain::FormCreate(TObject* /*Sender*/)
{
    TStrings& items = RadioGroup1->Items();
    items.Add("Fit 2xWidth");
    items.Add("Fit 2xHeight");
    items.Add("Fit Width");
    items.Add("Fit Height");
    RadioGroup1->SetItemIndex(0);
}

void TFormMain::RadioGroup1Click(TObject* /*Sender*/)
{
    Mode = RadioGroup1->ItemIndex();
}

void TFormMain::CheckBox1Click(TObject* /*Sender*/)
{
    Crop = CheckBox1->Checked() ? "-w off " : " ";
}

void TFormMain::CategoryListClick(TObject* /*Sender*/)
{
    // A click before any row has become current has no item to read.
    const int current = CategoryList->ItemIndex();
    if (current < 0)
        return;
    std::string picked = CategoryList->Items().Strings(current);
    BookCategory = std::move(picked);
}

void TFormMain::Button1Click(TObject* /*Sender*/)
{
    if (OpenDialog1->Execute())
        FileLoaded->SetText(OpenDialog1->FileName);
}

void TFormMain::ConvertClick(TObject* /*Sender*/)
{
    const ConverterCommand command = CommandFromWindow({
        .InputPath = OpenDialog1->FileName,
        .Crop = Crop,
        .Mode = Mode,
        .Title = Title->Text(),
        .Author = Author->Text(),
        .Publisher = Publisher->Text(),
        .Category = BookCategory,
        .Subject = Subject->Text(),
        .IgnoreErrors = CheckBox2->Checked(),
        .Reverse = CheckBox3->Checked(),
    });

    // The process object lives for this run only, whatever way it ends: the
    // unique_ptr frees it (closing its streams, reaping a child still there)
    // and the field is cleared with it.
    auto process = std::make_unique<TProcess>();
    AProcess = process.get();
    struct ForgetProcess {
        TProcess*& field;
        ~ForgetProcess() { field = nullptr; }
    } forget{AProcess};

    AProcess->Arguments = ConverterArguments(command);
    AProcess->Options.insert(poUsePipes);
    AProcess->Options.insert(poNoConsole);
    AProcess->Execute();
    ByteBuffer output = FinishRun(*AProcess);

    TStrings& lines = OutputMemo->Lines();
    const TStringsUpdate update(lines);
    lines.Clear();
    lines.LoadFromBytes(std::move(output)); // the memo lets the bytes go as soon as it can
}
