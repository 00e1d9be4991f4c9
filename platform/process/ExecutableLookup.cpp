/*
 * Resolves a program name by testing the name itself, then each PATH entry joined to it, and
 * returns the first path that exists.
 */
#include "platform/process/ExecutableLookup.h"

#include <algorithm>
#include <unistd.h>

namespace {

bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

} // namespace

std::optional<std::string> FindExecutable(std::string_view name, const char* pathValue)
{
    if (name.empty())
        return std::nullopt;

    std::string candidate(name);
    if (Exists(candidate))
        return candidate;
    if (pathValue == nullptr)
        return std::nullopt;

    std::string path(pathValue);
    // Done on a copy, since pathValue is a const char*.
    std::replace(path.begin(), path.end(), '\\', '/');

    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        // With no colon left the last entry is taken and the loop ends; "a::b" yields a, then an
        // empty entry that is skipped, then b.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (entry.empty())
            continue;

        candidate.assign(entry);
        if (candidate.back() != '/')
            candidate += '/';
        candidate += name;
        if (Exists(candidate))
            return candidate;
    }
    return std::nullopt;
}
