#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

// A window layout as read from its text: objects with a name and a class,
// their properties in stored order, and their children in creation order.
//
//   object FormMain: TFormMain
//     Caption = "Vornu"            # text, with \" \\ \n \r \t \xHH escapes
//     Left = 251                   # integer
//     BorderStyle = bsSingle       # identifier: enum value, boolean, handler or component name
//     BorderIcons = [biSystemMenu, biMinimize]   # set of identifiers
//     Items = ("Romance", "Poetry")              # list of texts
//     Icon.Data = {0A1B...}                      # bytes in hex
//     object Title: TEdit
//       ...
//     end
//   end
class ELayoutError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "ELayoutError"; }
};

// Every fault in a layout is told by the line it is on.
[[noreturn]] inline void FailAtLayoutLine(int line, const std::string& what)
{
    throw ELayoutError("Layout line " + std::to_string(line) + ": " + what);
}

struct LayoutValue {
    enum class Kind { Integer, Text, Identifier, Set, TextList, Bytes };
    Kind Type = Kind::Integer;
    std::int64_t Integer = 0;
    std::string Text;               // Text, Identifier, Bytes
    std::vector<std::string> Items; // Set, TextList
};

struct LayoutProperty {
    std::string Name; // dotted for nested properties: "ChildSizing.LeftRightSpacing"
    LayoutValue Value;
    int Line = 0;
};

struct LayoutObject {
    std::string Name;
    std::string ClassName;
    std::vector<LayoutProperty> Properties;
    std::vector<LayoutObject> Children;
    int Line = 0;
};
