#pragma once

#include <sys/types.h>

#include <X11/X.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "XWindow.h"
#include "platform/UniqueFd.h"
#include "tests/support/MainWindowReference.h"

struct AppOptions {
    std::string program = VORNU_FRONTEND_BIN;
    std::vector<std::string> arguments = {};
    std::filesystem::path directory = {};      // its working directory
    std::optional<std::string> path = {};      // its PATH; nullopt: none at all
    std::vector<std::string> environment = {}; // further "NAME=value" entries
    bool untidyInheritance = false;            // see SpawnSpec
    std::vector<int> closedStreams = {};       // of 0, 1, 2: the ones it starts without
};

// The real program, started under the test's X server and driven with real
// input events (xdotool, XTest). Its standard output and error go to files.
// It is killed and reaped when the session ends, whatever happened.
class AppSession {
public:
    explicit AppSession(AppOptions options);
    ~AppSession();

    pid_t Pid() const noexcept { return process_->Pid(); }
    XConnection& X() { return x_; }

    // The main window, waited for on the first call and given the focus.
    Window MainWindow();
    void Focus(Window window);
    void Click(Window window, Point point); // real pointer motion and button
    void ClickMain(Point point) { Click(MainWindow(), point); }
    void Type(const std::string& text); // into the focused control
    void Key(const std::string& keys);  // xdotool key names: "ctrl+a Return"
    void TypeInto(Point edit, const std::string& text);

    // Picks path in the "Open" button's file chooser, by typing it.
    void ChooseFile(const std::filesystem::path& path);

    Window WaitForErrorBox();
    bool ErrorBoxShown();
    void WaitUntilGone(Window window);
    // The text of the error box, copied from its selectable message.
    std::string ErrorBoxText(Window box);
    void ClickErrorBoxButton(Window box, Point fromCorner);

    // The text of the output area, copied through the clipboard; it waits
    // until the program has handled every event sent before.
    std::string MemoText();

    // The program's live and unreaped children.
    std::vector<pid_t> Children() const;

    // Exit status, or minus the signal; throws when it has not ended by then
    // (stretched by the test time scale).
    int WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    bool Running() { return process_->Running(); }

    std::string Stdout() const;
    std::string Stderr() const;

private:
    std::string CopyToClipboard(const std::string& copyKeys);

    AppOptions options_;
    UniqueFd stdout_, stderr_;
    XConnection x_;
    std::unique_ptr<ChildProcess> process_;
    std::optional<Window> main_;
};
