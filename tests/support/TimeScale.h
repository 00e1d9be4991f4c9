#pragma once

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

// How many times longer than usual the window and end-to-end tests wait for
// anything: the whole number in VORNU_TEST_TIME_SCALE, 1 when unset. ctest
// sets it as the build was configured (tests/CMakeLists.txt), where it also
// stretches the tests' time limits. For slow builds (sanitizers) and busy
// machines; a deadline only turns a hang into a failure, so a longer one
// costs nothing while things work.
inline int TestTimeScale()
{
    static const int scale = [] {
        const char* text = std::getenv("VORNU_TEST_TIME_SCALE");
        if (text == nullptr || *text == '\0')
            return 1;
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (*end != '\0' || value < 1 || value > 1000)
            throw std::invalid_argument("VORNU_TEST_TIME_SCALE must be a whole number from 1 to 1000, not \""
                                        + std::string(text) + "\"");
        return static_cast<int>(value);
    }();
    return scale;
}

// A wait's usual length, stretched by the scale.
template <class Rep, class Period>
std::chrono::milliseconds Stretched(std::chrono::duration<Rep, Period> usual)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(usual) * TestTimeScale();
}
