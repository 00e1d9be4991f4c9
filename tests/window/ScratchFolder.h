#pragma once

#include <string>

// A folder of its own for one test, removed with everything in it at the end.
// Names are relative to it; the paths it returns are absolute.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const noexcept { return path_; }
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

    // Each returns the absolute path of what it made; folders on the way are made too.
    std::string MakeFile(const std::string& name) const;
    std::string MakeLink(const std::string& name, const std::string& target) const;

private:
    std::string path_;
};
