#pragma once

// What both benchmarks do around their measurements: each one runs in a fresh
// copy of the benchmark's own program, and the repetitions are summed up by
// their median and their least.

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The benchmark's own program file, whatever its path's length; throws when
// it cannot be told.
inline std::string SelfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        throw std::invalid_argument("the median of no values");
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double Least(const std::vector<double>& values)
{
    if (values.empty())
        throw std::invalid_argument("the least of no values");
    return *std::min_element(values.begin(), values.end());
}
