#include "AppSession.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "Tool.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TimeScale.h"

namespace {

using namespace std::chrono_literals;

const std::string kXdotool = VORNU_XDOTOOL;
const std::string kXclip = VORNU_XCLIP;

// Appended to the memo before copying it, so that an empty memo still puts
// something on the clipboard.
const std::string kEndMark = "<|>";

bool NamesVariable(const std::string& entry, const std::string& name)
{
    return entry.compare(0, name.size() + 1, name + "=") == 0;
}

std::vector<std::string> AppEnvironment(const AppOptions& options)
{
    std::vector<std::string> environment;
    for (const std::string& entry : OwnEnvironment()) {
        const bool replaced =
            std::any_of(options.environment.begin(), options.environment.end(), [&](const std::string& extra) {
                return NamesVariable(entry, extra.substr(0, extra.find('=')));
            });
        if (!NamesVariable(entry, "PATH") && !replaced)
            environment.push_back(entry);
    }
    if (options.path)
        environment.push_back("PATH=" + *options.path);
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    return environment;
}

Window FirstWindow(const std::string& searchOutput)
{
    std::istringstream lines(searchOutput);
    unsigned long id = 0;
    if (!(lines >> id))
        throw std::runtime_error("xdotool found no window");
    return id;
}

template <class Condition>
void PollUntil(Condition condition, std::chrono::milliseconds timeout, const std::string& what)
{
    const auto deadline = std::chrono::steady_clock::now() + Stretched(timeout);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("timed out waiting for " + what);
        std::this_thread::sleep_for(20ms);
    }
}

ToolResult ReadClipboard()
{
    return RunTool({kXclip, "-o", "-selection", "clipboard"});
}

// What is selected in the program, offered as the PRIMARY selection.
ToolResult ReadPrimary()
{
    return RunTool({kXclip, "-o", "-selection", "primary"});
}

// Holds the clipboard with a text while it lives, or until the program
// takes the clipboard over.
class ClipboardHolder {
public:
    explicit ClipboardHolder(const std::string& text) : text_(MemoryFile(text)), owner_(Owner(text_.Get()))
    {
        PollUntil([&] { return ReadClipboard().output == text; }, 30s, "the clipboard to hold a test text");
    }

private:
    static SpawnSpec Owner(int input)
    {
        SpawnSpec owner;
        owner.argv = {kXclip, "-i", "-quiet", "-selection", "clipboard"};
        owner.environment = OwnEnvironment();
        owner.input = input;
        return owner;
    }

    UniqueFd text_;
    ChildProcess owner_;
};

} // namespace

AppSession::AppSession(AppOptions options) : options_(std::move(options)), stdout_(MemoryFile()), stderr_(MemoryFile())
{
    SpawnSpec spec;
    spec.argv.push_back(options_.program);
    spec.argv.insert(spec.argv.end(), options_.arguments.begin(), options_.arguments.end());
    spec.environment = AppEnvironment(options_);
    spec.directory = options_.directory;
    spec.output = stdout_.Get();
    spec.error = stderr_.Get();
    spec.untidyInheritance = options_.untidyInheritance;
    for (int stream : options_.closedStreams)
        (stream == 0 ? spec.input : stream == 1 ? spec.output : spec.error) = SpawnSpec::kClosed;
    process_ = std::make_unique<ChildProcess>(spec);
}

AppSession::~AppSession() = default;

Window AppSession::MainWindow()
{
    if (!main_) {
        main_ = FirstWindow(CheckedTool({kXdotool, "search", "--sync", "--onlyvisible", "--name", "^Vornu$"}));
        Focus(*main_);
    }
    return *main_;
}

void AppSession::Focus(Window window)
{
    // No window manager runs, so nothing else gives a window the focus.
    CheckedTool({kXdotool, "windowfocus", "--sync", std::to_string(window)});
}

void AppSession::Click(Window window, Point point)
{
    CheckedTool({kXdotool, "mousemove", "--window", std::to_string(window), std::to_string(point.x),
                 std::to_string(point.y), "click", "1"});
}

void AppSession::Type(const std::string& text)
{
    CheckedTool({kXdotool, "type", "--delay", "0", "--", text});
}

void AppSession::Key(const std::string& keys)
{
    std::vector<std::string> argv{kXdotool, "key"};
    std::istringstream names(keys);
    for (std::string name; names >> name;)
        argv.push_back(name);
    CheckedTool(argv);
}

void AppSession::TypeInto(Point edit, const std::string& text)
{
    ClickMain(edit);
    Type(text);
}

void AppSession::ChooseFile(const std::filesystem::path& path)
{
    ClickMain(mainwindow::kOpen);
    const Window chooser =
        FirstWindow(CheckedTool({kXdotool, "search", "--sync", "--onlyvisible", "--name", "^Open existing file$"}));
    // Typed, each "/" would reopen the location entry holding "/" alone;
    // pasted, the path goes in whole.
    const ClipboardHolder holder(path.string());
    Focus(chooser);
    Key("ctrl+l ctrl+v");
    // The paste lands once the program has fetched the clipboard's text,
    // which a busy or slow program does after it has handled keys sent
    // later: a Return sent with it could find the entry still empty. So
    // Return waits until the entry holds the whole path, read back by
    // selecting all of it, which offers it as the PRIMARY selection.
    PollUntil(
        [&] {
            Key("ctrl+a");
            const ToolResult selected = ReadPrimary();
            return selected.status == 0 && selected.output == path.string();
        },
        60s, "the location entry to hold the chosen path");
    Key("Return");
    WaitUntilGone(chooser);
    Focus(MainWindow());
}

Window AppSession::WaitForErrorBox()
{
    return FirstWindow(CheckedTool({kXdotool, "search", "--sync", "--onlyvisible", "--name", "^Vornu GUI$"}));
}

bool AppSession::ErrorBoxShown()
{
    return RunTool({kXdotool, "search", "--onlyvisible", "--name", "^Vornu GUI$"}).status == 0;
}

void AppSession::WaitUntilGone(Window window)
{
    if (!x_.WaitUntilNotViewable(window, Stretched(60s)))
        throw std::runtime_error("timed out waiting for a window to close");
}

std::string AppSession::ErrorBoxText(Window box)
{
    Focus(box);
    Click(box, errorbox::kMessage);
    return CopyToClipboard("ctrl+a ctrl+c");
}

void AppSession::ClickErrorBoxButton(Window box, Point fromCorner)
{
    const XConnection::Geometry size = x_.WindowGeometry(box);
    Click(box, {size.width - fromCorner.x, size.height - fromCorner.y});
}

std::string AppSession::MemoText()
{
    Focus(MainWindow());
    ClickMain(mainwindow::kMemo);
    Key("ctrl+End");
    Type(kEndMark);
    std::string text = CopyToClipboard("ctrl+a ctrl+c");
    Key("ctrl+End BackSpace BackSpace BackSpace");
    if (text.size() < kEndMark.size() || text.compare(text.size() - kEndMark.size(), kEndMark.size(), kEndMark) != 0)
        throw std::runtime_error("the memo's copy lacks its end mark: " + text.substr(0, 200));
    text.resize(text.size() - kEndMark.size());
    return text;
}

std::string AppSession::CopyToClipboard(const std::string& copyKeys)
{
    // Another client first holds the clipboard with a text of its own; the
    // copy has happened once the clipboard holds anything else. That also
    // waits out a program still busy in a handler.
    static int round = 0;
    const std::string sentinel = "e2e clipboard sentinel " + std::to_string(++round);
    const ClipboardHolder holder(sentinel);
    Key(copyKeys);
    ToolResult copied;
    PollUntil(
        [&] {
            copied = ReadClipboard();
            return copied.status == 0 && copied.output != sentinel;
        },
        60s, "the program's copy to the clipboard");
    return copied.output;
}

std::vector<pid_t> AppSession::Children() const
{
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Field 4 of stat is the parent's id; the name in field 2 may hold spaces.
        const std::optional<std::string> stat = TryReadFile(entry.path() / "stat");
        if (!stat)
            continue; // the process ended during the scan
        const std::size_t close = stat->rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat->substr(close + 1));
        std::string state;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == Pid())
            children.push_back(std::stoi(name));
    }
    return children;
}

int AppSession::WaitForExit(std::chrono::milliseconds timeout)
{
    const std::optional<int> status = process_->WaitFor(timeout);
    if (!status)
        throw std::runtime_error("the program did not end");
    return *status;
}

std::string AppSession::Stdout() const
{
    return ReadAllFrom(stdout_.Get());
}

std::string AppSession::Stderr() const
{
    return ReadAllFrom(stderr_.Get());
}
