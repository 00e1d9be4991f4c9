#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/widgets/LayoutParser.h"

// Typed reads of a stored property; a value of the wrong kind is an error at
// start-up that names the property and its line.
namespace layout {

[[noreturn]] inline void WrongValue(const LayoutProperty& property, const char* expected)
{
    FailAtLayoutLine(property.Line,
                     property.Name + " takes " + expected + ", not " + DescribeLayoutValue(property.Value));
}

inline int Integer(const LayoutProperty& property)
{
    if (property.Value.Type != LayoutValue::Kind::Integer)
        WrongValue(property, "a number");
    return static_cast<int>(property.Value.Integer);
}

inline const std::string& Text(const LayoutProperty& property)
{
    if (property.Value.Type != LayoutValue::Kind::Text)
        WrongValue(property, "a text");
    return property.Value.Text;
}

inline const std::string& Bytes(const LayoutProperty& property)
{
    if (property.Value.Type != LayoutValue::Kind::Bytes)
        WrongValue(property, "bytes");
    return property.Value.Text;
}

inline const std::vector<std::string>& TextList(const LayoutProperty& property)
{
    if (property.Value.Type != LayoutValue::Kind::TextList)
        WrongValue(property, "a list of texts");
    return property.Value.Items;
}

// One identifier out of a fixed choice (an enumerated value).
inline const std::string& Choice(const LayoutProperty& property, std::initializer_list<const char*> allowed)
{
    if (property.Value.Type != LayoutValue::Kind::Identifier
        || std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return property.Value.Text == a; })) {
        std::string names;
        for (const char* a : allowed)
            names += std::string(names.empty() ? "" : ", ") + a;
        WrongValue(property, ("one of " + names).c_str());
    }
    return property.Value.Text;
}

inline bool Boolean(const LayoutProperty& property)
{
    return Choice(property, {"True", "False"}) == "True";
}

// A set of identifiers, each out of a fixed choice.
inline const std::vector<std::string>& Set(const LayoutProperty& property, std::initializer_list<const char*> allowed)
{
    if (property.Value.Type != LayoutValue::Kind::Set)
        WrongValue(property, "a set");
    for (const std::string& item : property.Value.Items)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return item == a; }))
            WrongValue(property, "a set of known names");
    return property.Value.Items;
}

} // namespace layout
