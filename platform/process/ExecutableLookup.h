#pragma once

#include <optional>
#include <string>
#include <string_view>

// Finds the program that `name` refers to.
//
// The name itself, relative to the current directory, is tried first and
// returned unchanged when something of that name exists. Otherwise
// `pathValue` (a PATH value; nullptr or empty for none) is split at every ':'
// after each '\\' in it has been turned into '/', and every non-empty entry is
// tried in order as "<entry>/<name>" (no second '/' when the entry ends in one).
// Empty entries are skipped; they do not stand for the current directory.
//
// Only existence is tested: a directory or a file without permission to run
// is found all the same, and starting it then fails with the system's reason.
// An empty name is never found.
std::optional<std::string> FindExecutable(std::string_view name, const char* pathValue);
