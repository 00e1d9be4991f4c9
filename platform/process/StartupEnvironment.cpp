#include "platform/process/StartupEnvironment.h"

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A deep copy: later setenv/putenv calls may change or free the strings
// `environ` points at, not only the array.
class EnvironmentSnapshot {
public:
    EnvironmentSnapshot()
    {
        for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
            strings_.emplace_back(*entry);
        pointers_.reserve(strings_.size() + 1);
        for (std::string& s : strings_)
            pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
    }

    char* const* Entries() const noexcept { return pointers_.data(); }

    const char* Find(const char* name) const noexcept
    {
        const std::size_t length = std::strlen(name);
        for (const std::string& s : strings_)
            if (s.size() > length && s.compare(0, length, name) == 0 && s[length] == '=')
                return s.c_str() + length + 1;
        return nullptr;
    }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

// Priority 101 is the earliest a program may claim: this copy is taken before
// the constructors of every other file of the program with default priority,
// and so before anything there can initialise the toolkit. It is destroyed
// after all of them, so it stays valid for their destructors too.
__attribute__((init_priority(101))) const EnvironmentSnapshot startupSnapshot;

} // namespace

char* const* StartupEnvironment()
{
    return startupSnapshot.Entries();
}

const char* StartupPath()
{
    return startupSnapshot.Find("PATH");
}
