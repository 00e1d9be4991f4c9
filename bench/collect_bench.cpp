// The collect benchmark: a child writes 256 MiB to standard output and
// 256 MiB to standard error, alternating in small writes. Three ways of
// starting it and draining both streams, standard output kept whole:
//
//   ours     TProcess + FinishRun, as the window runs the converter
//   floor    the least a program can do: pipes, posix_spawn, one poll loop,
//            64 KiB reads into a realloc'd buffer
//   g_spawn  GLib's g_spawn_sync capturing both streams
//
// Each measurement runs in a fresh copy of this program, so the peak resident
// memory of one cannot hide in that of another: the copy resets its peak
// (/proc/self/clear_refs), notes its resident size as the base, runs once,
// and reports the time from the start of the child to the end of the wait,
// its own CPU time over that span, and the peak over the base. The output
// is checked afterwards, outside the time. The figures printed are the median and best of the repetitions,
// with the variants taking turns to go first.
//
//   collect_bench [--mib 256] [--chunk 4096] [--repetitions 7]

#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"
#include "bench/Measurement.h"
#include "bench/ResidentMemory.h"
#include "platform/UniqueFd.h"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* const kVariants[] = {"ours", "floor", "g_spawn"};
constexpr std::size_t kReadSize = 64 * 1024;

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double CpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool OutputIsRight(std::string_view output, std::size_t bytes, std::size_t chunk)
{
    if (output.size() != bytes)
        return false;
    for (std::size_t offset = 0, index = 0; offset < bytes; offset += chunk, ++index) {
        const char letter = static_cast<char>('a' + index % 26);
        const std::string_view piece = output.substr(offset, chunk);
        if (std::any_of(piece.begin(), piece.end(), [&](char c) { return c != letter; }))
            return false;
    }
    return true;
}

// --- the three variants. Each times itself from the start of the child to
// the end of its wait, then checks the output it kept outside that time;
// each returns "" or what went wrong.

struct Clock {
    double start = Now();
    double cpuStart = CpuSeconds();
    double seconds = 0;
    double cpu = 0;
    void Stop()
    {
        seconds = Now() - start;
        cpu = CpuSeconds() - cpuStart;
    }
};

std::string Ours(const std::vector<std::string>& arguments, std::size_t bytes, std::size_t chunk, Clock& clock)
{
    clock = Clock();
    TProcess process;
    process.Arguments = arguments;
    process.Options = {poUsePipes, poNoConsole};
    process.Execute();
    const ByteBuffer output = FinishRun(process);
    clock.Stop();
    return OutputIsRight(output.View(), bytes, chunk) ? "" : "wrong output";
}

// Deliberately bare, as the least any program must do: no lookup, no reset of
// the child's signals, no closing of other descriptors, no owning wrappers.
std::string Floor(const std::vector<std::string>& arguments, std::size_t bytes, std::size_t chunk, Clock& clock)
{
    clock = Clock();
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return "pipe2 failed";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    close(in[1]);
    if (error != 0)
        return "posix_spawn failed";

    char* data = nullptr;
    std::size_t size = 0, capacity = 0;
    static char scratch[kReadSize];
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        if (poll(streams, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return "poll failed";
        }
        if (streams[0].fd >= 0 && streams[0].revents != 0) {
            if (capacity - size < kReadSize) {
                capacity = std::max(capacity * 2, size + kReadSize);
                char* grown = static_cast<char*>(std::realloc(data, capacity));
                if (grown == nullptr)
                    return "out of memory";
                data = grown;
            }
            const ssize_t got = read(streams[0].fd, data + size, kReadSize);
            if (got > 0)
                size += static_cast<std::size_t>(got);
            else if (!(got < 0 && errno == EINTR)) {
                close(streams[0].fd);
                streams[0].fd = -1;
            }
        }
        if (streams[1].fd >= 0 && streams[1].revents != 0) {
            const ssize_t got = read(streams[1].fd, scratch, kReadSize);
            if (got <= 0 && !(got < 0 && errno == EINTR)) {
                close(streams[1].fd);
                streams[1].fd = -1;
            }
        }
    }
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    clock.Stop();
    const bool right = OutputIsRight(std::string_view(data, size), bytes, chunk);
    std::free(data);
    return right ? "" : "wrong output";
}

std::string GSpawn(const std::vector<std::string>& arguments, std::size_t bytes, std::size_t chunk, Clock& clock)
{
    clock = Clock();
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    gchar* out = nullptr;
    gchar* err = nullptr;
    gint status = 0;
    GError* error = nullptr;
    if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err, &status, &error)) {
        const std::string message = error->message;
        g_error_free(error);
        return message;
    }
    clock.Stop();
    // g_spawn_sync gives no length; standard output holds no NUL here.
    const bool right = OutputIsRight(std::string_view(out), bytes, chunk);
    g_free(out);
    g_free(err);
    return right ? "" : "wrong output";
}

// --- one measurement, in a fresh copy of this program

int Measure(const std::string& variant, std::size_t bytes, std::size_t chunk)
{
    const std::vector<std::string> arguments = {COLLECT_BENCH_WRITER, std::to_string(bytes), std::to_string(chunk)};
    if (!ResetPeak()) {
        std::printf("cannot reset the peak resident size\n");
        return 1;
    }
    const long long base = StatusBytes("VmRSS");
    Clock clock;
    std::string failure;
    if (variant == "ours")
        failure = Ours(arguments, bytes, chunk, clock);
    else if (variant == "floor")
        failure = Floor(arguments, bytes, chunk, clock);
    else if (variant == "g_spawn")
        failure = GSpawn(arguments, bytes, chunk, clock);
    else
        failure = "unknown variant";
    const long long peak = StatusBytes("VmHWM");
    // The report goes to standard output, the one stream the driver keeps.
    if (!failure.empty()) {
        std::printf("%s: %s\n", variant.c_str(), failure.c_str());
        return 1;
    }
    std::printf("%.6f %.6f %lld\n", clock.seconds, clock.cpu, peak - base);
    return 0;
}

struct Figures {
    std::vector<double> seconds;
    std::vector<double> cpu;
    std::vector<double> peak;
};

bool RunMeasurement(const std::string& self, const char* variant, std::size_t bytes, std::size_t chunk, Figures& into)
{
    TProcess copy;
    copy.Arguments = {self, "--variant", variant, "--bytes", std::to_string(bytes), "--chunk", std::to_string(chunk)};
    copy.Options = {poUsePipes, poNoConsole};
    copy.Execute();
    const ByteBuffer report = FinishRun(copy);
    double seconds = 0, cpu = 0;
    long long peak = 0;
    const std::string text(report.View());
    if (!WIFEXITED(copy.WaitStatus()) || WEXITSTATUS(copy.WaitStatus()) != 0
        || std::sscanf(text.c_str(), "%lf %lf %lld", &seconds, &cpu, &peak) != 3) {
        std::fprintf(stderr, "the %s measurement failed (wait status %d): %s\n", variant, copy.WaitStatus(),
                     text.c_str());
        return false;
    }
    into.seconds.push_back(seconds);
    into.cpu.push_back(cpu);
    into.peak.push_back(static_cast<double>(peak));
    return true;
}

int Drive(std::size_t mib, std::size_t chunk, int repetitions)
{
    const std::size_t bytes = mib << 20;
    const std::string self = SelfPath();
    Figures figures[3];
    for (int repetition = 0; repetition < repetitions; ++repetition)
        for (int turn = 0; turn < 3; ++turn) {
            const int variant = (turn + repetition) % 3;
            if (!RunMeasurement(self, kVariants[variant], bytes, chunk, figures[variant]))
                return 1;
        }

    const double moved = 2.0 * static_cast<double>(mib); // both streams
    std::printf("collect: %zu MiB to standard output and %zu MiB to standard error, in writes of %zu bytes; "
                "%d repetitions\n",
                mib, mib, chunk, repetitions);
    std::printf("MiB/s counts both streams; peak is the resident memory over the base, as a multiple of the "
                "standard output's size\n\n");
    std::printf("%-8s %14s %12s %14s %10s\n", "variant", "median MiB/s", "best MiB/s", "median cpu s", "peak");
    double medianRate[3], bestRate[3];
    for (int v = 0; v < 3; ++v) {
        medianRate[v] = moved / Median(figures[v].seconds);
        bestRate[v] = moved / Least(figures[v].seconds);
        std::printf("%-8s %14.0f %12.0f %14.3f %9.2fx\n", kVariants[v], medianRate[v], bestRate[v],
                    Median(figures[v].cpu), Median(figures[v].peak) / static_cast<double>(bytes));
    }
    std::printf("\nours / floor:   %.2f (median)  %.2f (best)\n", medianRate[0] / medianRate[1],
                bestRate[0] / bestRate[1]);
    std::printf("ours / g_spawn: %.2f (median)  %.2f (best)\n", medianRate[0] / medianRate[2],
                bestRate[0] / bestRate[2]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t mib = 256, chunk = 4096, bytes = 0;
    int repetitions = 7;
    std::string variant;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--mib")
            mib = std::strtoull(value, nullptr, 10);
        else if (option == "--chunk")
            chunk = std::strtoull(value, nullptr, 10);
        else if (option == "--repetitions")
            repetitions = std::atoi(value);
        else if (option == "--variant")
            variant = value;
        else if (option == "--bytes")
            bytes = std::strtoull(value, nullptr, 10);
        else {
            std::fprintf(stderr, "usage: %s [--mib 256] [--chunk 4096] [--repetitions 7]\n", argv[0]);
            return 2;
        }
    }
    if (!variant.empty())
        return Measure(variant, bytes, chunk);
    if (mib == 0 || chunk == 0 || repetitions < 1) {
        std::fprintf(stderr, "sizes and repetitions must be positive\n");
        return 2;
    }
    try {
        return Drive(mib, chunk, repetitions);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
