// The file chooser where the process's current directory is hard to keep
// (a folder we may enter but not read, no descriptor left) and where the
// toolkit hands back a made-up name for a preselected file. The converter is
// looked up in the current directory first, so a chooser that left the
// process in the chosen file's folder would run a "vornu" lying there.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileChooserSession.h"
#include "MainWindowTest.h"
#include "RecordingConverter.h"
#include "TreeRows.h"
#include "tests/support/AsOrdinaryUser.h"
#include "tests/support/TestSupport.h"

namespace {

// Uses up every descriptor the process may still open (the limit comes down
// to what is open now and the holes below it are filled) until the next
// widget is put into a container: the first thing the chooser's construction
// does. So the chooser's start runs with none left, and the chooser itself
// gets what it needs to list its folder.
class NoDescriptorLeftAtTheChoosersStart {
public:
    NoDescriptorLeftAtTheChoosersStart()
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        int highest = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            highest = std::max(highest, std::atoi(entry.path().filename().c_str()));
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(highest) + 1;
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            fillers_.push_back(fd);
        hook_ = g_signal_add_emission_hook(g_signal_lookup("parent-set", GTK_TYPE_WIDGET), 0, Release, this, nullptr);
    }
    ~NoDescriptorLeftAtTheChoosersStart()
    {
        if (hook_)
            g_signal_remove_emission_hook(g_signal_lookup("parent-set", GTK_TYPE_WIDGET), hook_);
        Restore();
    }
    NoDescriptorLeftAtTheChoosersStart(const NoDescriptorLeftAtTheChoosersStart&) = delete;
    NoDescriptorLeftAtTheChoosersStart& operator=(const NoDescriptorLeftAtTheChoosersStart&) = delete;

    // True once the chooser's start has run out of descriptors.
    bool Used() const noexcept { return hook_ == 0; }

private:
    static gboolean Release(GSignalInvocationHint*, guint, const GValue*, gpointer self)
    {
        auto* me = static_cast<NoDescriptorLeftAtTheChoosersStart*>(self);
        me->Restore();
        me->hook_ = 0;
        return FALSE; // once only
    }
    void Restore()
    {
        for (const int fd : fillers_)
            ::close(fd);
        fillers_.clear();
        setrlimit(RLIMIT_NOFILE, &saved_);
    }

    rlimit saved_{};
    std::vector<int> fillers_;
    gulong hook_ = 0;
};

class ChooserDirectory : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A "vornu" beside the books: it must never be the one that runs.
        scratch_.Write("books/vornu", "#!/bin/sh\ntouch '" + scratch_.PathOf("trap-ran") + "'\n",
                       std::filesystem::perms(0755));
    }

    int RunChooser(const ChooserSteps& steps) { return RunFileChooser(Driver(), Form().Button1->Handle(), steps); }

    // The chooser opened, then: while it is open and once it has closed, the
    // process is where it started.
    int RunChooserKeepingTheDirectory(const std::string& start, const ChooserSteps& steps)
    {
        const int response = RunChooser([&](GtkWidget* chooser) {
            EXPECT_EQ(CurrentDirectory(), start) << "the chooser changed into its folder";
            steps(chooser);
        });
        EXPECT_EQ(CurrentDirectory(), start);
        return response;
    }

    // "Convert" runs the converter from PATH, in the folder we started in.
    void ExpectConvertRunsTheRightConverterIn(const std::string& start)
    {
        ForgetConverterRun();
        Driver().Click(Form().Convert->Handle());
        Driver().WaitUntil([] { return ConverterRan(); }, "the converter to run");
        EXPECT_EQ(RecordedConverterDirectory(), start);
        EXPECT_FALSE(std::filesystem::exists(scratch_.PathOf("trap-ran"))) << "the vornu beside the book ran";
    }

    ScratchFolder scratch_;
};

// The same for what root may do anyway, such as read any folder: as root the
// test runs again in a copy that is an ordinary user, and this process opens
// no window, as two on one X server would take each other's events.
class ChooserDirectoryAsUser : public ChooserDirectory {
protected:
    void SetUp() override
    {
        entered_ = user_.Enter({}, {scratch_.Path(), ConverterRecordFolder()});
        if (entered_)
            ChooserDirectory::SetUp();
    }

    // False where a copy has run the test instead.
    bool Entered() const noexcept { return entered_; }

private:
    AsOrdinaryUser user_;
    bool entered_ = false;
};

} // namespace

TEST_F(ChooserDirectory, WithNoDescriptorLeftTheChooserStaysInTheStartDirectory)
{
    const std::string start = CurrentDirectory();
    const std::string first = scratch_.Write("books/first.epub");
    const std::string second = scratch_.Write("books/second.epub");
    ASSERT_EQ(RunChooser([&](GtkWidget* chooser) { TypeLocation(Driver(), chooser, first); }), GTK_RESPONSE_ACCEPT);
    ASSERT_EQ(Form().OpenDialog1->InitialDir, scratch_.PathOf("books/"));

    {
        const NoDescriptorLeftAtTheChoosersStart exhausted;
        EXPECT_EQ(
            RunChooserKeepingTheDirectory(start, [&](GtkWidget* chooser) { TypeLocation(Driver(), chooser, second); }),
            GTK_RESPONSE_ACCEPT);
        EXPECT_TRUE(exhausted.Used());
    }
    EXPECT_EQ(Form().OpenDialog1->FileName, second);
    ExpectConvertRunsTheRightConverterIn(start);

    {
        const NoDescriptorLeftAtTheChoosersStart exhausted;
        EXPECT_EQ(RunChooserKeepingTheDirectory(start, [&](GtkWidget* chooser) { PressEscape(Driver(), chooser); }),
                  GTK_RESPONSE_DELETE_EVENT);
        EXPECT_TRUE(exhausted.Used());
    }
    EXPECT_EQ(Form().OpenDialog1->FileName, second);
    ExpectConvertRunsTheRightConverterIn(start);
}

TEST_F(ChooserDirectoryAsUser, StartedInAFolderWeMayEnterButNotReadComesBackThere)
{
    if (!Entered())
        return;
    const std::string start = scratch_.PathOf("enter-only");
    std::filesystem::create_directories(start);
    // Its owner's bits are the ones that count for us.
    ::chmod(start.c_str(), 0111);
    const std::string previous = CurrentDirectory();
    ASSERT_EQ(::chdir(start.c_str()), 0);
    const std::string book = scratch_.Write("books/book.epub");

    ASSERT_EQ(RunChooser([&](GtkWidget* chooser) { TypeLocation(Driver(), chooser, book); }), GTK_RESPONSE_ACCEPT);
    EXPECT_EQ(CurrentDirectory(), start);
    ExpectConvertRunsTheRightConverterIn(start);
    // Kept though it cannot be read, the start folder lets the chooser work
    // in its own folder meanwhile, as from any other.
    EXPECT_EQ(RunChooser([&](GtkWidget* chooser) {
                  EXPECT_EQ(CurrentDirectory(), scratch_.PathOf("books"));
                  PressEscape(Driver(), chooser);
              }),
              GTK_RESPONSE_DELETE_EVENT);
    EXPECT_EQ(CurrentDirectory(), start);
    ExpectConvertRunsTheRightConverterIn(start);

    ::chmod(start.c_str(), 0755);
    [[maybe_unused]] const int back = ::chdir(previous.c_str());
}

TEST_F(ChooserDirectory, PreselectedNameThatIsNotUtf8ConfirmedInTheTypeANameModeIsThatFile)
{
    const std::string path = scratch_.Write("raw/bad\xff\xfe.txt");
    scratch_.Write("raw/another.txt");
    // The first choice by mouse, as such a name cannot be typed.
    ASSERT_EQ(RunChooser([&](GtkWidget* chooser) {
                  TypeLocation(Driver(), chooser, scratch_.PathOf("raw") + "/");
                  ClickRow(Driver(), ChooserFileList(chooser), WaitForFileRow(Driver(), chooser, "bad"));
                  Driver().WaitUntil([&] { return ChooserFilename(chooser) == path; }, "the file to be selected");
                  ClickResponseButton(Driver(), chooser, GTK_RESPONSE_ACCEPT);
              }),
              GTK_RESPONSE_ACCEPT);
    ASSERT_EQ(Form().OpenDialog1->FileName, path);

    // The chooser remembers its mode between runs; from now on it shows a
    // name entry, which shows the preselected file's made-up display name.
    const std::string config = std::string(g_get_user_config_dir()) + "/gtk-2.0";
    std::filesystem::create_directories(config);
    std::ofstream(config + "/gtkfilechooser.ini") << "[Filechooser Settings]\nLocationMode=filename-entry\n";

    ASSERT_EQ(RunChooser([&](GtkWidget* chooser) {
                  Driver().WaitUntil(
                      [&] {
                          const std::string chosen = ChooserFilename(chooser);
                          return !chosen.empty() && chosen != path;
                      },
                      "the name entry to show the file's display name");
                  ClickResponseButton(Driver(), chooser, GTK_RESPONSE_ACCEPT);
              }),
              GTK_RESPONSE_ACCEPT);
    EXPECT_EQ(Form().OpenDialog1->FileName, path);
    EXPECT_EQ(Form().OpenDialog1->InitialDir, scratch_.PathOf("raw/"));
}
