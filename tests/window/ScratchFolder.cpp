/*
 * Makes a per-test temporary folder with mkdtemp and removes it, with everything in it, on
 * destruction.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/Exception.h"

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    // The real path, so that what the file chooser reports compares as text.
    std::string pattern = (fs::temp_directory_path() / "vornu-window-XXXXXX").string();
    // mkdtemp fills in the six X's in place, which is why the pattern is passed as a mutable
    // buffer.
    if (!mkdtemp(pattern.data()))
        throw Exception("Cannot create a scratch folder");
    path_ = fs::canonical(pattern).string();
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing if removal fails.
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::MakeFile(const std::string& name) const
{
    const fs::path file = PathOf(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "a book\n";
    // Checking afterwards catches a stream that failed to open, since the write itself reports
    // nothing.
    if (!fs::is_regular_file(file))
        throw Exception("Cannot create " + file.string());
    return file.string();
}

std::string ScratchFolder::MakeLink(const std::string& name, const std::string& target) const
{
    const fs::path link = PathOf(name);
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);
    return link.string();
}
