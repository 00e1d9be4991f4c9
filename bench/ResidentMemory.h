#pragma once

// The benchmarks' view of their own resident memory, from /proc/self.

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A field of /proc/self/status in bytes, such as "VmRSS" or "VmHWM"; -1 when
// it cannot be read.
inline long long StatusBytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    char line[256];
    long long kib = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kib = std::atoll(line + length + 1);
    std::fclose(status);
    return kib < 0 ? -1 : kib * 1024;
}

// Makes the peak resident size ("VmHWM") start again from the present one;
// false when the system does not let it.
inline bool ResetPeak()
{
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (refs == nullptr)
        return false;
    const bool done = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && done;
}
