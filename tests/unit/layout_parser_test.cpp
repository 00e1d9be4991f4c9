/*
 * Checks that layout text parses into a tree of objects, each with a name, a class, properties in
 * stored order with typed values, and child objects. Values may be text with escapes, integers,
 * identifiers, sets, parenthesised lists and hex byte blocks. Faulty text must throw ELayoutError,
 * whose message names the line or the kind of fault.
 */
#include <gtest/gtest.h>

#include "platform/widgets/LayoutParser.h"
#include "tests/support/CaseName.h"

namespace {

TEST(LayoutParser, ReadsObjectsPropertiesAndChildrenInStoredOrder)
{
    const LayoutObject root = ParseLayout(R"(# a comment
object Main: TMain
  Caption = "Vornu"
  Left = -3
  Style = bsSingle
  Icons = [biSystemMenu, biMinimize]
  Empty = []
  Items = ("a", "Children's Books", "q\"uo\\te")
  Nested.Value = 6
  Data = {00 ff 7A}
  object First: TEdit
    TabOrder = 0
  end
  object Second: TButton
  end
end
)");
    EXPECT_EQ(root.Name, "Main");
    EXPECT_EQ(root.ClassName, "TMain");
    // Child objects are not counted among the eight properties.
    ASSERT_EQ(root.Properties.size(), 8u);
    EXPECT_EQ(root.Properties[0].Name, "Caption");
    EXPECT_EQ(root.Properties[0].Value.Type, LayoutValue::Kind::Text);
    EXPECT_EQ(root.Properties[0].Value.Text, "Vornu");
    EXPECT_EQ(root.Properties[0].Line, 3);
    EXPECT_EQ(root.Properties[1].Value.Integer, -3);
    EXPECT_EQ(root.Properties[2].Value.Type, LayoutValue::Kind::Identifier);
    EXPECT_EQ(root.Properties[2].Value.Text, "bsSingle");
    // A bracketed set gives its names in Items, in stored order.
    EXPECT_EQ(root.Properties[3].Value.Items, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
    EXPECT_EQ(root.Properties[4].Value.Type, LayoutValue::Kind::Set);
    EXPECT_TRUE(root.Properties[4].Value.Items.empty());
    // A parenthesised list of text also lands in Items, with escaped quotes and backslashes
    // decoded.
    EXPECT_EQ(root.Properties[5].Value.Items, (std::vector<std::string>{"a", "Children's Books", "q\"uo\\te"}));
    // A dotted name stays one property name; it is not split into nested objects.
    EXPECT_EQ(root.Properties[6].Name, "Nested.Value");
    EXPECT_EQ(root.Properties[7].Value.Type, LayoutValue::Kind::Bytes);
    // Hex pairs in braces become raw bytes, upper- or lower-case, a zero byte included.
    EXPECT_EQ(root.Properties[7].Value.Text, std::string("\x00\xff\x7a", 3));
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].Name, "First");
    EXPECT_EQ(root.Children[0].Properties[0].Value.Integer, 0);
    EXPECT_EQ(root.Children[1].ClassName, "TButton");
    EXPECT_TRUE(root.Children[1].Properties.empty());
}

TEST(LayoutParser, TextEscapes)
{
    const LayoutObject root = ParseLayout("object A: T\n  S = \"\\n\\r\\t\\x41\\xfF\\\\\\\"\"\nend\n");
    EXPECT_EQ(root.Properties[0].Value.Text, std::string("\n\r\tA\xff\\\""));
}

// message is checked only as a substring of the thrown error's text.
struct BadLayout {
    const char* name;
    const char* text;
    const char* message; // a part of the error
};

// By name, so that a case reads the same in every build (not a dump of its
// pointers).
void PrintTo(const BadLayout& layout, std::ostream* os)
{
    *os << layout.name;
}

class LayoutParserFaults : public testing::TestWithParam<BadLayout> {};

TEST_P(LayoutParserFaults, NameTheLineAtFault)
{
    try {
        ParseLayout(GetParam().text);
        // FAIL() returns from the test without throwing, so the catch cannot hide a missing error.
        FAIL() << "no error for " << GetParam().name;
    } catch (const ELayoutError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutParserFaults,
    testing::Values(BadLayout{"empty", "", "line 1"}, BadLayout{"no end", "object A: T\n  X = 1\n", "\"end\" missing"},
                    BadLayout{"no colon", "object A T\nend", "\":\" expected"},
                    BadLayout{"no value", "object A: T\n  X =\nend", "line 3"},
                    BadLayout{"unterminated text", "object A: T\n  X = \"abc\nend", "line 2: unterminated text"},
                    BadLayout{"bad escape", "object A: T\n  X = \"\\q\"\nend", "unknown escape"},
                    BadLayout{"odd hex", "object A: T\n  X = {abc}\nend", "odd number"},
                    BadLayout{"bad hex", "object A: T\n  X = {zz}\nend", "hex digit"},
                    BadLayout{"huge number", "object A: T\n  X = 99999999999\nend", "out of range"},
                    BadLayout{"number glued to name", "object A: T\n  X = 12ab\nend", "malformed number"},
                    BadLayout{"set without comma", "object A: T\n  X = [a b]\nend", "\",\" or \"]\""},
                    BadLayout{"text after end", "object A: T\nend\nobject B: T\nend", "after the last"},
                    BadLayout{"no object", "thing A: T\nend", "\"object\" expected"}),
    CaseName());

} // namespace
