/*
 * Makes a uniquely named folder under the temporary folder, writes test files into it, and removes
 * it with all its contents on destruction.
 */
#include "ScratchDir.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <system_error>

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vornu-e2e.XXXXXX").string();
    // mkdtemp rewrites the XXXXXX of pattern in place, so pattern then names the folder it made.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    // Canonical, so it compares equal to what a child reports as its folder.
    path_ = std::filesystem::canonical(pattern);
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDir::Write(const std::string& name, const std::string& content,
                                        std::filesystem::perms perms) const
{
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    // Permissions are set only after the content is written, so even a read-only mode still gets
    // its content.
    std::filesystem::permissions(file, perms);
    return file;
}
