// How long the output area takes to show a converter's output, against the
// least the toolkit can do with the same bytes: gtk_text_buffer_set_text on a
// fresh text view of the same kind. Both are followed by running the main
// loop until it is idle, since the text view lays out its lines in idle
// handlers after the text arrives, and that deferred work is most of the cost.
//
// Needs a display: run it under xvfb-run -a (see bench/README.md).

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/TMemo.h"
#include "platform/widgets/WidgetSet.h"
#include "tests/support/MainWindowReference.h"

namespace {

// Where the main window puts its output area, and the window's client size.
constexpr int kWindowWidth = mainwindow::kWindow.ClientWidth;
constexpr int kWindowHeight = mainwindow::kWindow.ClientHeight;
constexpr int kMemoLeft = mainwindow::Place("OutputMemo").Left;
constexpr int kMemoTop = mainwindow::Place("OutputMemo").Top;
constexpr int kMemoWidth = mainwindow::Place("OutputMemo").Width;
constexpr int kMemoHeight = mainwindow::Place("OutputMemo").Height;

constexpr std::size_t kMiB = 1024 * 1024;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs the main loop until nothing is pending, also after the X server has
// answered everything sent so far (its replies would wake the loop again).
void PumpUntilIdle()
{
    for (;;) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        gdk_display_sync(gdk_display_get_default());
        if (!gtk_events_pending())
            return;
    }
}

// Words of lower-case letters between single spaces, like a converter's log;
// the same seed gives the same bytes for both sides.
class WordSource {
public:
    char NextLetter() { return static_cast<char>('a' + Next() % 26); }
    std::size_t NextWordLength() { return 2 + Next() % 8; }

private:
    std::uint32_t Next()
    {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    std::uint64_t state_ = 0x5eed;
};

// Appends exactly count characters of words and spaces, ending in a letter.
void AppendWords(std::string& out, std::size_t count, WordSource& words)
{
    std::size_t left = count;
    while (left > 0) {
        std::size_t length = std::min(words.NextWordLength(), left);
        if (left - length == 1) // no room for a space and a letter after it
            ++length;
        for (std::size_t i = 0; i < length; ++i)
            out += words.NextLetter();
        left -= length;
        if (left > 0) {
            out += ' ';
            --left;
        }
    }
}

// Lines of 80 characters, each ending in "\n", total bytes; the last line is
// shorter when the total asks for it.
std::string ManyLines(std::size_t total)
{
    WordSource words;
    std::string out;
    out.reserve(total);
    while (out.size() < total) {
        const std::size_t left = total - out.size();
        AppendWords(out, std::min<std::size_t>(80, left - 1), words);
        out += '\n';
    }
    return out;
}

// One line of words, no line end, total bytes.
std::string OneLine(std::size_t total)
{
    WordSource words;
    std::string out;
    out.reserve(total);
    AppendWords(out, total, words);
    return out;
}

// A top-level window of the main window's client size holding a fixed
// surface, the way a form holds its controls.
class HostWindow {
public:
    HostWindow()
    {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
        GtkWidget* surface = gtk_fixed_new();
        gtk_widget_set_size_request(surface, kWindowWidth, kWindowHeight);
        gtk_container_add(GTK_CONTAINER(window_), surface);
        surface_ = GTK_FIXED(surface);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow()
    {
        gtk_widget_destroy(window_);
        PumpUntilIdle();
    }

    GtkFixed* Surface() const { return surface_; }

    // Shows the window and waits until view has been drawn once, so that
    // timing starts on a realized, mapped and exposed text view.
    void ShowAndWaitForExpose(GtkWidget* view)
    {
        bool exposed = false;
        const gulong handler = g_signal_connect_swapped(view, "expose-event", G_CALLBACK(+[](gboolean* flag) {
                                                            *flag = TRUE;
                                                            return FALSE;
                                                        }),
                                                        &exposed);
        gtk_widget_show_all(window_);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!exposed && Clock::now() < deadline) {
            PumpUntilIdle();
            if (!exposed)
                g_usleep(1000);
        }
        g_signal_handler_disconnect(view, handler);
        if (!exposed || !gtk_widget_get_mapped(view))
            throw std::runtime_error("the text view was never drawn");
        PumpUntilIdle();
    }

private:
    GtkWidget* window_;
    GtkFixed* surface_;
};

struct Timing {
    double call = 0;  // the load itself
    double total = 0; // the load and the deferred work until idle
};

// Our side: a memo as the main window has it, loaded as the Convert handler
// loads it.
Timing TimeMemo(std::string_view bytes)
{
    HostWindow host;
    Timing timing;
    {
        TMemo memo(nullptr);
        memo.Left = kMemoLeft;
        memo.Top = kMemoTop;
        memo.Width = kMemoWidth;
        memo.Height = kMemoHeight;
        memo.CreateHandle(host.Surface());
        host.ShowAndWaitForExpose(memo.FocusWidget());

        TStrings& lines = memo.Lines();
        const auto start = Clock::now();
        lines.BeginUpdate();
        lines.Clear();
        lines.LoadFromBytes(bytes);
        lines.EndUpdate();
        const auto loaded = Clock::now();
        PumpUntilIdle();
        const auto idle = Clock::now();
        timing = {Seconds(loaded - start), Seconds(idle - start)};
    } // the memo leaves the window before the window goes
    return timing;
}

// The floor: a plain text view set up like the memo's, given the bytes as they are.
Timing TimeSetText(std::string_view bytes)
{
    HostWindow host;
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
    gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), FALSE);
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scroller), view);
    gtk_widget_set_size_request(scroller, kMemoWidth, kMemoHeight);
    gtk_fixed_put(host.Surface(), scroller, kMemoLeft, kMemoTop);
    host.ShowAndWaitForExpose(view);

    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    const auto start = Clock::now();
    gtk_text_buffer_set_text(buffer, bytes.data(), static_cast<gint>(bytes.size()));
    const auto loaded = Clock::now();
    PumpUntilIdle();
    const auto idle = Clock::now();
    return {Seconds(loaded - start), Seconds(idle - start)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Min(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

struct Series {
    std::vector<double> call, total;
    void Add(const Timing& t)
    {
        call.push_back(t.call);
        total.push_back(t.total);
    }
};

void PrintRow(const char* input, const char* side, const Series& s, double mib)
{
    std::printf("%-22s %-22s %10.3f %10.3f %10.3f %10.1f\n", input, side, Median(s.call), Median(s.total), Min(s.total),
                mib / Median(s.total));
}

struct Input {
    const char* name;
    std::string bytes;
};

void Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--reps N] [--lines-mib M] [--line-mib M]\n", program);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    TWidgetSet widgetSet(argc, argv);

    int reps = 5;
    std::size_t linesMiB = 64;
    std::size_t lineMiB = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc)
            Usage(argv[0]);
        const long value = std::strtol(argv[++i], nullptr, 10);
        if (value <= 0)
            Usage(argv[0]);
        if (arg == "--reps")
            reps = static_cast<int>(value);
        else if (arg == "--lines-mib")
            linesMiB = static_cast<std::size_t>(value);
        else if (arg == "--line-mib")
            lineMiB = static_cast<std::size_t>(value);
        else
            Usage(argv[0]);
    }

    std::vector<Input> inputs;
    inputs.push_back({"", ManyLines(linesMiB * kMiB)});
    inputs.push_back({"", OneLine(lineMiB * kMiB)});
    const std::string linesName = std::to_string(linesMiB) + " MiB, 80-char lines";
    const std::string lineName = std::to_string(lineMiB) + " MiB, one line";
    inputs[0].name = linesName.c_str();
    inputs[1].name = lineName.c_str();

    // Fonts, themes and the first layout cost something once; not ours to count.
    TimeMemo(ManyLines(64 * 1024));
    TimeSetText(ManyLines(64 * 1024));

    std::printf("display: memo load (BeginUpdate, Clear, LoadFromBytes, EndUpdate) against "
                "gtk_text_buffer_set_text,\n         each followed by the main loop until idle; %d repetitions; "
                "seconds\n\n",
                reps);
    std::printf("%-22s %-22s %10s %10s %10s %10s\n", "input", "side", "call med", "total med", "total min", "MiB/s");
    std::vector<std::string> ratios;
    for (const Input& input : inputs) {
        Series ours, floor;
        // Alternating spreads any drift of the machine over both sides.
        for (int r = 0; r < reps; ++r) {
            ours.Add(TimeMemo(input.bytes));
            floor.Add(TimeSetText(input.bytes));
        }
        const double mib = static_cast<double>(input.bytes.size()) / kMiB;
        PrintRow(input.name, "memo (ours)", ours, mib);
        PrintRow(input.name, "set_text (floor)", floor, mib);
        char line[200];
        std::snprintf(line, sizeof line, "%-22s ours/floor: median %.2fx, min %.2fx (load call alone: %.2fx)",
                      input.name, Median(ours.total) / Median(floor.total), Min(ours.total) / Min(floor.total),
                      Median(ours.call) / Median(floor.call));
        ratios.push_back(line);
        std::fflush(stdout);
    }
    std::printf("\n");
    for (const std::string& line : ratios)
        std::printf("%s\n", line.c_str());
    std::printf("goal: ours within 1.50x of the floor\n");
    return 0;
}
