// "Convert" through the window: what the user chose reaches the recording
// converter as its argument list, and what it prints fills the output area.
// The assembly itself has its table of cases in the unit tests; these check
// that the window hands it the right state.

#include <string>
#include <vector>

#include "FileChooserSession.h"
#include "MainWindowTest.h"
#include "RecordingConverter.h"
#include "TreeRows.h"
#include "WindowParts.h"
#include "tests/support/TestSupport.h"

namespace {

using Arguments = std::vector<std::string>;

class ConvertThroughTheWindow : public MainWindowTest {
protected:
    // Presses "Convert", which runs the converter to its end before the
    // click's release has been handled; returns what it was started with.
    Arguments Convert()
    {
        ForgetConverterRun();
        Driver().Click(Form().Convert->Handle());
        Driver().WaitUntil([] { return ConverterRan(); }, "the converter to run");
        return RecordedConverterArguments();
    }

    // Makes a file and chooses it with "Open", typing its path; returns it.
    std::string ChooseNewFile(const std::string& name)
    {
        const std::string file = scratch_.Write(name);
        const int response = RunFileChooser(Driver(), Form().Button1->Handle(),
                                            [&](GtkWidget* chooser) { TypeLocation(Driver(), chooser, file); });
        EXPECT_EQ(response, GTK_RESPONSE_ACCEPT);
        return file;
    }

    void ExpectConverterOutputShown()
    {
        EXPECT_EQ(Form().OutputMemo->Text(), "Converted 12 pages\nWrote book.mobi");
        EXPECT_EQ(Form().OutputMemo->Lines().Count(), 2);
    }

private:
    ScratchFolder scratch_;
};

} // namespace

TEST_F(ConvertThroughTheWindow, UntouchedWindowSendsModeZeroAndNoCropping)
{
    EXPECT_EQ(Convert(), (Arguments{"vornu", "-i", "-m", "0", "-c"}));
    ExpectConverterOutputShown();

    // One toggle unticks the box: one space more in the command line, still
    // no cropping option.
    Driver().Click(Form().CheckBox1->Handle());
    Driver().Settle();
    ASSERT_EQ(Crop, " ");
    EXPECT_EQ(Convert(), (Arguments{"vornu", "-i", "-m", "0", "-c"}));
    ExpectConverterOutputShown();
}

TEST_F(ConvertThroughTheWindow, ChoicesMadeWithMouseAndKeysReachTheConverter)
{
    const std::string book = ChooseNewFile("my book.epub");
    Driver().Click(ModeItems(Form())[3]);        // "Fit Height"
    ClickRow(Driver(), CategoryView(Form()), 4); // "Professional and Technical"
    Driver().Click(Form().CheckBox1->Handle());
    Driver().Click(Form().CheckBox1->Handle());
    Driver().Settle();

    EXPECT_EQ(Convert(),
              (Arguments{"vornu", "-i", book, "-w", "off", "-m", "3", "-c", "Professional", "and", "Technical"}));
    ExpectConverterOutputShown();
}

TEST_F(ConvertThroughTheWindow, EveryControlSetWithRealEventsReachesTheConverter)
{
    const std::string book = ChooseNewFile("books/a book.pdf");
    const auto typeInto = [&](TEdit* edit, const char* text) {
        Driver().Click(edit->Handle());
        EXPECT_EQ(Focused(), edit->Handle());
        Driver().Type(text);
    };
    typeInto(Form().Title, "Dune");
    typeInto(Form().Author, "Frank Herbert");
    typeInto(Form().Publisher, "Chilton");
    ClickRow(Driver(), CategoryView(Form()), 0); // the first category
    typeInto(Form().Subject, "Desert Planets");
    Driver().Click(Form().CheckBox1->Handle());
    Driver().Click(Form().CheckBox1->Handle());
    Driver().Click(ModeItems(Form())[2]); // "Fit Width"
    Driver().Click(Form().CheckBox2->Handle());
    Driver().Click(Form().CheckBox3->Handle());
    Driver().Settle();
    ASSERT_TRUE(Form().CheckBox2->Checked()) << "Ignore Errors";
    ASSERT_TRUE(Form().CheckBox3->Checked()) << "Reverse Landscape";

    EXPECT_EQ(Convert(), (Arguments{"vornu", "-i",      book,    "-w",      "off",     "-m",      "2",  "-t",
                                    "Dune",  "-a",      "Frank", "Herbert", "-b",      "Chilton", "-c", "Literature",
                                    "and",   "Fiction", "-s",    "Desert",  "Planets", "-e",      "-r"}));
    ExpectConverterOutputShown();
}
