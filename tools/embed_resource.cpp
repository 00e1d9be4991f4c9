// Build-time resource embedder: writes a C++ source that defines one
// resource as a span of consecutive byte-string pieces, so that nothing is
// read from disk when the program runs.
//
//   embed_resource [--expand-includes] INPUT OUTPUT.cpp SYMBOL PIECES
//
// With --expand-includes, every `{include "NAME"}` in the input (NAME relative
// to the input's folder) is replaced by a hex blob `{...}` holding the named
// file's length as 4 little-endian bytes followed by its bytes. Window layouts
// use it to carry the application icon without a second copy in the tree.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string HexBlob(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string framed;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8)
        framed.push_back(static_cast<char>((length >> shift) & 0xFF));
    framed += bytes;

    // One line, so the lines after an include keep their numbers in errors.
    std::string out = "{";
    for (const char c : framed) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0xF]);
    }
    out += "}";
    return out;
}

std::string ExpandIncludes(const std::string& text, const std::filesystem::path& folder)
{
    static const std::string opener = "{include \"";
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = text.find(opener, pos);
        if (at == std::string::npos)
            break;
        const std::size_t nameStart = at + opener.size();
        const std::size_t nameEnd = text.find('"', nameStart);
        if (nameEnd == std::string::npos || nameEnd + 1 >= text.size() || text[nameEnd + 1] != '}')
            throw std::runtime_error("malformed {include \"...\"}");
        out.append(text, pos, at - pos);
        out += HexBlob(ReadFile(folder / text.substr(nameStart, nameEnd - nameStart)));
        pos = nameEnd + 2;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// Octal escapes are always three digits, so the next byte can never be read
// as part of the escape.
void WriteLiteral(std::ostream& out, const std::string& bytes, std::size_t from, std::size_t count)
{
    out << "std::string_view(\"";
    for (std::size_t i = from; i < from + count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
            out << static_cast<char>(byte);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out << escape;
        }
        if ((i - from) % 100 == 99)
            out << "\"\n    \"";
    }
    out << "\", " << count << ")";
}

} // namespace

int main(int argc, char** argv)
{
    try {
        bool expand = false;
        int arg = 1;
        if (arg < argc && std::string(argv[arg]) == "--expand-includes") {
            expand = true;
            ++arg;
        }
        if (argc - arg != 4)
            throw std::runtime_error("usage: embed_resource [--expand-includes] INPUT OUTPUT.cpp SYMBOL PIECES");
        const std::filesystem::path input = argv[arg];
        const std::filesystem::path output = argv[arg + 1];
        const std::string symbol = argv[arg + 2];
        const std::size_t pieces = std::stoul(argv[arg + 3]);

        std::string bytes = ReadFile(input);
        if (expand)
            bytes = ExpandIncludes(bytes, input.parent_path());
        if (pieces == 0 || pieces > bytes.size())
            throw std::runtime_error("piece count must be between 1 and the resource's size");

        std::ostringstream src;
        src << "// Generated from " << input.filename().string() << " by embed_resource; do not edit.\n"
            << "#include <span>\n#include <string_view>\n\n"
            << "namespace {\nconstexpr std::string_view kPieces[] = {\n";
        const std::size_t base = bytes.size() / pieces;
        const std::size_t extra = bytes.size() % pieces;
        std::size_t from = 0;
        for (std::size_t i = 0; i < pieces; ++i) {
            const std::size_t count = base + (i < extra ? 1 : 0);
            src << "  ";
            WriteLiteral(src, bytes, from, count);
            src << ",\n";
            from += count;
        }
        src << "};\n} // namespace\n\n"
            << "extern const std::span<const std::string_view> " << symbol << ";\n"
            << "constinit const std::span<const std::string_view> " << symbol << "{kPieces};\n";

        std::ofstream out(output, std::ios::binary);
        out << src.str();
        if (!out)
            throw std::runtime_error("cannot write " + output.string());
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "embed_resource: " << e.what() << '\n';
        return 1;
    }
}
