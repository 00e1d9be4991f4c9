#include "platform/widgets/LinkResolve.h"

#include <cerrno>
#include <optional>
#include <unordered_set>
#include <vector>

#include <unistd.h>

std::string FolderPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string NormalisePathText(std::string_view path)
{
    if (path.empty())
        return {};
    const bool absolute = path.front() == '/';
    std::vector<std::string_view> kept;
    std::size_t leadingUp = 0; // ".." at the start of a relative path, kept
    // A path that ends in "/", "/." or "/.." names a folder: the system
    // refuses it when that is a file, so the text keeps saying so.
    bool namesFolder = false;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos)
            slash = path.size();
        const std::string_view component = path.substr(pos, slash - pos);
        pos = slash + 1;
        // Repeated slashes mean one; only "." and ".." are tidied away.
        namesFolder = component.empty() || component == "." || component == "..";
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!kept.empty())
                kept.pop_back();
            else if (!absolute)
                ++leadingUp;
            continue;
        }
        kept.push_back(component);
    }

    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < leadingUp; ++i)
        result += i == 0 ? ".." : "/..";
    for (const std::string_view component : kept) {
        if (!result.empty() && result.back() != '/')
            result += '/';
        result += component;
    }
    if (result.empty())
        return ".";
    if (namesFolder && !kept.empty())
        result += '/';
    return result;
}

namespace {

// The target of the link at path, or nullopt with the reason in error.
std::optional<std::string> ReadLink(const std::string& path, int& error)
{
    std::string target(256, '\0');
    while (true) {
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            error = errno;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(length);
            return target;
        }
        // Possibly cut short: read again with room to spare.
        target.resize(target.size() * 2);
    }
}

bool GivesUp(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case ENOMEM:
    case ELOOP: return true;
    default: return false;
    }
}

// The kernel stops far sooner; this only makes sure no chain of ever new
// texts can keep us here.
constexpr std::size_t kMaxLinksFollowed = 1024;

} // namespace

std::string ResolveLinks(const std::string& confirmedPath)
{
    // A NUL would make readlink look at another file.
    if (confirmedPath.empty() || confirmedPath.find('\0') != std::string::npos)
        return confirmedPath;

    std::unordered_set<std::string> passed;
    std::string current = confirmedPath;
    while (true) {
        if (passed.size() == kMaxLinksFollowed || !passed.insert(current).second)
            return confirmedPath;
        int error = 0;
        const std::optional<std::string> target = ReadLink(current, error);
        if (!target)
            return GivesUp(error) ? confirmedPath : current;
        if (!target->empty() && target->front() == '/')
            current = *target;
        else
            current = NormalisePathText(FolderPart(current) + *target);
    }
}
