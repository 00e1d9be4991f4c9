#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the temporary folder, removed with all it holds.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const noexcept { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes a file below the folder (making its folders) with these permissions.
    std::filesystem::path Write(const std::string& name, const std::string& content,
                                std::filesystem::perms perms = std::filesystem::perms(0644)) const;

private:
    std::filesystem::path path_;
};
