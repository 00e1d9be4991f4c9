// How long the output area takes to show a converter's output, and how much
// memory it takes doing so, against the least a plain GTK program can do with
// the same bytes: gtk_text_buffer_set_text on a text view of the same kind
// (after g_utf8_make_valid where the bytes are not valid UTF-8, since the
// toolkit refuses those). Both are followed by running the main loop until it
// is idle, since the text view lays out its lines in idle handlers after the
// text arrives, and that deferred work is most of the time.
//
// Each measurement runs in a fresh copy of this program, so that one side's
// memory cannot hide in the other's. The copy warms the toolkit up, builds
// its window and draws it, puts the collected output in memory as the
// process runner leaves it (a ByteBuffer), resets its peak resident size and
// notes its resident size as the base. Then:
//   memo   BeginUpdate, Clear, LoadFromBytes with the buffer moved in,
//          EndUpdate, as the Convert handler does;
//   floor  gtk_text_buffer_set_text on the bytes, then the bytes are freed
//          (for bad bytes: g_utf8_make_valid, the bytes freed, set_text of
//          the valid copy, the copy freed).
// It reports the processor time of that call, the wall time until idle, and
// the peak resident size over the base at the end of the call and once idle;
// then it loads the same bytes a few more times, each on a fresh view, timing
// the call alone, since one call of a fraction of a second is easily
// disturbed.
//
// Needs a display: run it under tests/xvfb-run-test.sh (see bench/README.md).

#include <glib.h>
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/Measurement.h"
#include "bench/ResidentMemory.h"
#include "platform/ByteBuffer.h"
#include "tests/support/BufferFill.h"
#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"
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
constexpr std::size_t kLineLength = 80;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// --- the converter output the two sides are given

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

enum class Kind {
    Lines,    // 80-character lines, each ending in "\n": shown as they are
    CrLf,     // the same ending in "\r\n": every line end has to change
    BadBytes, // "\n" lines, each with one byte 0xFF or NUL: mended to U+FFFD
    OneLine,  // words with no line end at all
};

struct KindName {
    Kind kind;
    const char* option;
    const char* label;
};

constexpr KindName kKinds[] = {
    {Kind::Lines, "lines", "80-char lines, LF"},
    {Kind::CrLf, "crlf", "80-char lines, CR LF"},
    {Kind::BadBytes, "bad", "LF lines, 1 bad byte each"},
    {Kind::OneLine, "line", "one line"},
};

const KindName& NameOf(Kind kind)
{
    for (const KindName& name : kKinds)
        if (name.kind == kind)
            return name;
    throw std::logic_error("unnamed input kind");
}

// Exactly total bytes of the given kind, and the number of lines they show.
ByteBuffer MakeOutput(Kind kind, std::size_t total, std::size_t& lines)
{
    WordSource words;
    ByteBuffer out;
    std::string line;
    lines = 0;
    if (kind == Kind::OneLine) {
        AppendWords(line, total, words);
        AppendTo(out, line);
        lines = total > 0 ? 1 : 0;
        return out;
    }
    const std::string_view end = kind == Kind::CrLf ? "\r\n" : "\n";
    while (out.View().size() < total) {
        const std::size_t left = total - out.View().size();
        line.clear();
        if (left > end.size())
            AppendWords(line, std::min(kLineLength, left - end.size()), words);
        if (kind == Kind::BadBytes && !line.empty())
            line[(lines * 7) % line.size()] = lines % 2 ? '\xFF' : '\0';
        line.append(end.substr(0, std::min(end.size(), left - line.size())));
        AppendTo(out, line);
        ++lines;
    }
    return out;
}

// --- one measurement, in a fresh copy of this program

// A field of /proc/self/status in bytes, such as "VmRSS".
long long MeasuredBytes(const char* field)
{
    const long long bytes = StatusBytes(field);
    if (bytes < 0)
        throw std::runtime_error(std::string("no ") + field + " in /proc/self/status");
    return bytes;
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
        gboolean exposed = FALSE; // written through a gboolean*, so of that size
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

// A plain text view set up like the memo's, in a scroller at the memo's place.
GtkTextView* PlainTextView(HostWindow& host)
{
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
    gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), FALSE);
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scroller), view);
    gtk_widget_set_size_request(scroller, kMemoWidth, kMemoHeight);
    gtk_fixed_put(host.Surface(), scroller, kMemoLeft, kMemoTop);
    return GTK_TEXT_VIEW(view);
}

// Fonts, themes and the first layout cost something once; not ours to count,
// and the same for both sides.
void WarmUp()
{
    HostWindow host;
    GtkTextView* view = PlainTextView(host);
    host.ShowAndWaitForExpose(GTK_WIDGET(view));
    std::size_t lines = 0;
    const ByteBuffer sample = MakeOutput(Kind::Lines, 64 * 1024, lines);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(view), sample.View().data(),
                             static_cast<gint>(sample.View().size()));
    PumpUntilIdle();
}

double ThreadCpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Expect(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Our side: a memo as the main window has it, loaded as the Convert handler
// loads it, the collected output moved in.
class MemoSide {
public:
    explicit MemoSide(HostWindow& host) : memo_(nullptr)
    {
        memo_.Left = kMemoLeft;
        memo_.Top = kMemoTop;
        memo_.Width = kMemoWidth;
        memo_.Height = kMemoHeight;
        memo_.CreateHandle(host.Surface());
    }

    GtkWidget* View() const { return memo_.FocusWidget(); }

    void Load(Kind /*kind*/, ByteBuffer&& output)
    {
        TStrings& lines = memo_.Lines();
        lines.BeginUpdate();
        lines.Clear();
        lines.LoadFromBytes(std::move(output));
        lines.EndUpdate();
    }

    // The text ends with the last line, without a line end after it.
    static std::size_t ToolkitLines(Kind /*kind*/, std::size_t lines) { return std::max<std::size_t>(lines, 1); }

private:
    TMemo memo_;
};

// The floor: a plain text view set up like the memo's, given the bytes as
// they are, or their valid copy where the toolkit would refuse them; the
// bytes are freed as soon as they are not needed.
class FloorSide {
public:
    explicit FloorSide(HostWindow& host) : view_(PlainTextView(host)) {}

    GtkWidget* View() const { return GTK_WIDGET(view_); }

    void Load(Kind kind, ByteBuffer&& bytes)
    {
        ByteBuffer output = std::move(bytes);
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(view_);
        if (kind == Kind::BadBytes) {
            gchar* valid = g_utf8_make_valid(output.View().data(), static_cast<gssize>(output.View().size()));
            output = ByteBuffer();
            gtk_text_buffer_set_text(buffer, valid, -1);
            g_free(valid);
        } else {
            gtk_text_buffer_set_text(buffer, output.View().data(), static_cast<gint>(output.View().size()));
        }
    }

    // A final line end starts one more, empty, line in the toolkit's count.
    static std::size_t ToolkitLines(Kind kind, std::size_t lines) { return kind == Kind::OneLine ? 1 : lines + 1; }

private:
    GtkTextView* view_; // owned by the window
};

struct Report {
    double callCpu = 0; // the load, in processor time: other work on the machine disturbs it less than wall time
    double total = 0;   // the load and the deferred work until idle, wall time
    long long callPeak = 0;
    long long idlePeak = 0;
    std::vector<double> moreCallsCpu; // further loads, each on a fresh view, processor time of the call only
};

// One load on a fresh, drawn view of the side, timed and measured from the
// base; then more loads, timed only.
template <class Side>
Report Run(Kind kind, std::size_t bytes, int moreCalls)
{
    Report report;
    std::size_t lines = 0;
    {
        HostWindow host;
        Side side(host);
        host.ShowAndWaitForExpose(side.View());
        ByteBuffer output = MakeOutput(kind, bytes, lines);

        if (!ResetPeak())
            throw std::runtime_error("cannot reset the peak resident size");
        const long long base = MeasuredBytes("VmRSS");
        const double cpuStart = ThreadCpuSeconds();
        const auto start = Clock::now();
        side.Load(kind, std::move(output));
        report.callCpu = ThreadCpuSeconds() - cpuStart;
        report.callPeak = MeasuredBytes("VmHWM") - base;
        PumpUntilIdle();
        const auto idle = Clock::now();
        report.idlePeak = MeasuredBytes("VmHWM") - base;
        report.total = Seconds(idle - start);

        Expect(gtk_text_buffer_get_line_count(gtk_text_view_get_buffer(GTK_TEXT_VIEW(side.View())))
                   == static_cast<gint>(Side::ToolkitLines(kind, lines)),
               "the text shows the wrong number of lines");
    } // the side leaves the window before the window goes
    for (int i = 0; i < moreCalls; ++i) {
        HostWindow host;
        Side side(host);
        host.ShowAndWaitForExpose(side.View());
        ByteBuffer output = MakeOutput(kind, bytes, lines);
        const double cpuStart = ThreadCpuSeconds();
        side.Load(kind, std::move(output));
        report.moreCallsCpu.push_back(ThreadCpuSeconds() - cpuStart);
    }
    return report;
}

int RunMeasurement(int argc, char** argv, const std::string& side, Kind kind, std::size_t bytes, int moreCalls)
{
    TWidgetSet widgetSet(argc, argv);
    WarmUp();
    Report report;
    if (side == "memo")
        report = Run<MemoSide>(kind, bytes, moreCalls);
    else if (side == "floor")
        report = Run<FloorSide>(kind, bytes, moreCalls);
    else
        throw std::runtime_error("unknown side " + side);
    // The report goes to standard output, the one stream the driver keeps.
    std::printf("%.6f %.6f %lld %lld", report.callCpu, report.total, report.callPeak, report.idlePeak);
    for (const double cpu : report.moreCallsCpu)
        std::printf(" %.6f", cpu);
    std::printf("\n");
    return 0;
}

// --- the driver: runs the measurements, each in a fresh copy, and sums up

struct Series {
    std::vector<double> callCpu; // the loads after the first, each on a fresh view
    std::vector<double> coldCpu; // the first load of each process, which also maps new memory
    std::vector<double> total, callPeak, idlePeak;
};

void RunCopy(const std::string& self, const char* side, Kind kind, std::size_t bytes, int moreCalls, Series& into)
{
    TProcess copy;
    copy.Arguments = {self,
                      "--measure",
                      side,
                      "--input",
                      NameOf(kind).option,
                      "--bytes",
                      std::to_string(bytes),
                      "--calls",
                      std::to_string(moreCalls)};
    copy.Options = {poUsePipes, poNoConsole};
    copy.Execute();
    const ByteBuffer output = FinishRun(copy);
    const std::string text(output.View());
    double callCpu = 0, total = 0;
    long long callPeak = 0, idlePeak = 0;
    int used = 0;
    if (!WIFEXITED(copy.WaitStatus()) || WEXITSTATUS(copy.WaitStatus()) != 0
        || std::sscanf(text.c_str(), "%lf %lf %lld %lld%n", &callCpu, &total, &callPeak, &idlePeak, &used) != 4)
        throw std::runtime_error(std::string("the ") + side + " measurement failed (wait status "
                                 + std::to_string(copy.WaitStatus()) + "): " + text);
    into.coldCpu.push_back(callCpu);
    for (const char* rest = text.c_str() + used;;) {
        char* after = nullptr;
        const double more = std::strtod(rest, &after);
        if (after == rest)
            break;
        into.callCpu.push_back(more);
        rest = after;
    }
    into.total.push_back(total);
    into.callPeak.push_back(static_cast<double>(callPeak) / kMiB);
    into.idlePeak.push_back(static_cast<double>(idlePeak) / kMiB);
}

struct Input {
    Kind kind;
    std::size_t mib;
};

int Drive(const std::vector<Input>& inputs, int reps, int moreCalls)
{
    const std::string self = SelfPath();
    std::printf("display: memo load (BeginUpdate, Clear, LoadFromBytes of the moved buffer, EndUpdate) against\n"
                "gtk_text_buffer_set_text (after g_utf8_make_valid for bad bytes), followed by the main loop\n"
                "until idle; %d runs a side, each in a fresh process, which then loads %d more times.\n"
                "Processor seconds of the load: call = the further loads (median, least), cold = the first\n"
                "load of a process (median). Wall seconds until idle after the first load: total (median,\n"
                "least). peak: MiB resident over the base, at the end of the first load and once idle.\n\n",
                reps, moreCalls);
    std::printf("%-34s %-5s %7s %8s %7s %7s %9s %9s %9s\n", "input", "side", "call", "call min", "cold", "total",
                "total min", "peak@call", "peak@idle");
    std::vector<std::string> ratios;
    for (const Input& input : inputs) {
        const std::size_t bytes = input.mib * kMiB;
        Series memo, floor;
        // Taking turns at going first spreads any drift of the machine.
        for (int r = 0; r < reps; ++r) {
            const bool memoFirst = r % 2 == 0;
            RunCopy(self, memoFirst ? "memo" : "floor", input.kind, bytes, moreCalls, memoFirst ? memo : floor);
            RunCopy(self, memoFirst ? "floor" : "memo", input.kind, bytes, moreCalls, memoFirst ? floor : memo);
        }
        const std::string name = std::to_string(input.mib) + " MiB, " + NameOf(input.kind).label;
        auto print = [&](const char* side, const Series& s) {
            std::printf("%-34s %-5s %7.3f %8.3f %7.3f %7.2f %9.2f %9.1f %9.1f\n", name.c_str(), side, Median(s.callCpu),
                        Least(s.callCpu), Median(s.coldCpu), Median(s.total), Least(s.total), Median(s.callPeak),
                        Median(s.idlePeak));
        };
        print("memo", memo);
        print("floor", floor);
        char line[256];
        std::snprintf(line, sizeof line,
                      "%-34s call %.2fx (least %.2fx)  cold %.2fx  total %.2fx  peak@call %.3fx  peak@idle %.3fx",
                      name.c_str(), Median(memo.callCpu) / Median(floor.callCpu),
                      Least(memo.callCpu) / Least(floor.callCpu), Median(memo.coldCpu) / Median(floor.coldCpu),
                      Median(memo.total) / Median(floor.total), Median(memo.callPeak) / Median(floor.callPeak),
                      Median(memo.idlePeak) / Median(floor.idlePeak));
        ratios.push_back(line);
        std::fflush(stdout);
    }
    std::printf("\nmemo / floor (medians):\n");
    for (const std::string& line : ratios)
        std::printf("%s\n", line.c_str());
    std::printf("goal for plain lines: call within 1.20x, peak within 1.05x\n");
    return 0;
}

[[noreturn]] void Usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--reps N] [--calls N] [--lines-mib M] [--mended-mib M] [--line-mib M]\n"
                 "  a size of 0 leaves that input out\n",
                 program);
    std::exit(2);
}

Kind KindFromOption(std::string_view option, const char* program)
{
    for (const KindName& name : kKinds)
        if (option == name.option)
            return name.kind;
    Usage(program);
}

} // namespace

int main(int argc, char** argv)
{
    int reps = 3;
    int moreCalls = 5;
    std::size_t linesMiB = 32;
    std::size_t mendedMiB = 8;
    std::size_t lineMiB = 1;
    std::string side;
    Kind kind = Kind::Lines;
    std::size_t bytes = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc)
            Usage(argv[0]);
        const char* value = argv[++i];
        char* rest = nullptr;
        const unsigned long long number = std::strtoull(value, &rest, 10);
        const bool numeric = *value != '\0' && *rest == '\0';
        if (arg == "--measure")
            side = value;
        else if (arg == "--input")
            kind = KindFromOption(value, argv[0]);
        else if (!numeric)
            Usage(argv[0]);
        else if (arg == "--bytes")
            bytes = number;
        else if (arg == "--reps" && number > 0)
            reps = static_cast<int>(number);
        else if (arg == "--calls" && number > 0)
            moreCalls = static_cast<int>(number);
        else if (arg == "--lines-mib")
            linesMiB = number;
        else if (arg == "--mended-mib")
            mendedMiB = number;
        else if (arg == "--line-mib")
            lineMiB = number;
        else
            Usage(argv[0]);
    }
    try {
        if (!side.empty())
            return RunMeasurement(argc, argv, side, kind, bytes, moreCalls);
        std::vector<Input> inputs;
        for (const Input input : {Input{Kind::Lines, linesMiB}, Input{Kind::CrLf, mendedMiB},
                                  Input{Kind::BadBytes, mendedMiB}, Input{Kind::OneLine, lineMiB}})
            if (input.mib > 0)
                inputs.push_back(input);
        return Drive(inputs, reps, moreCalls);
    } catch (const std::exception& error) {
        std::printf("%s\n", error.what());
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
