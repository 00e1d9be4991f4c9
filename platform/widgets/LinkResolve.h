#pragma once

#include <string>
#include <string_view>

// Everything up to and including the last '/', or "" when there is none.
std::string FolderPart(std::string_view path);

// Tidies a path by its text alone, without asking the file system: "."
// components go, each ".." removes the component before it and never climbs
// above the root, and repeated slashes are one. Nothing changes what the path
// means to the system: one that ends in "/", "/." or "/.." still ends in "/",
// so a file there is still refused as not being a folder. A relative path
// keeps the leading ".." it cannot remove, and comes out "." when nothing is
// left. "" stays "".
std::string NormalisePathText(std::string_view path);

// The path a confirmed file choice stands for: while the last component is a
// symbolic link, its target takes its place (a relative one is read from the
// link's folder and tidied by text, so links among the folders stay in the
// text). When a file on the way is missing, a folder is not one, access is
// denied, memory runs short, the system reports too many levels of links, or
// the chain comes back to a link already passed, the confirmed path is
// returned as it is. Any other failure to read a link ends the chain there.
std::string ResolveLinks(const std::string& confirmedPath);
