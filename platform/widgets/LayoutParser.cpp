/*
 * Turns layout text into a tree of LayoutObject values by recursive descent. Document reads one
 * object and then lets only blanks and comments follow. Object reads the header, then loops over
 * properties and child objects until "end", and calls itself for each child. Value picks a reader
 * by the first character of a value. All readers share one cursor into the text and a line counter
 * that only SkipBlank moves, and each error goes through Fail with that line. Identifier, Integer,
 * Text and Value read from the cursor as it stands, so their callers skip blanks first.
 */
#include "platform/widgets/LayoutParser.h"

#include <cctype>
#include <limits>

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    LayoutObject Document()
    {
        SkipBlank();
        LayoutObject root = Object();
        SkipBlank();
        if (!AtEnd())
            Fail("text after the last \"end\"");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { FailAtLayoutLine(line_, what); }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Yields '\0' past the end, a character no reader accepts, so readers stop at the end without
    // checking AtEnd themselves.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    // Spaces, tabs, newlines and comments.
    void SkipBlank()
    {
        while (!AtEnd()) {
            const char c = text_[pos_];
            // Counting newlines only here keeps line_ right, because Text refuses newlines and
            // Bytes crosses them only through this function.
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '#') {
                // A comment runs up to the newline and leaves it for the next pass, which counts
                // it.
                while (!AtEnd() && text_[pos_] != '\n')
                    ++pos_;
            } else {
                break;
            }
        }
    }

    static bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    std::string Identifier()
    {
        // A name is a letter or underscore followed by letters, digits and underscores; blanks
        // before it are not skipped here.
        if (!IsIdentStart(Peek()))
            Fail("a name was expected");
        const std::size_t start = pos_;
        while (IsIdentChar(Peek()))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    void Expect(char c, const std::string& what)
    {
        SkipBlank();
        if (Peek() != c)
            Fail(std::string("\"") + c + "\" expected " + what);
        ++pos_;
    }

    LayoutObject Object()
    {
        LayoutObject object;
        object.Line = line_;
        // The keyword is read without skipping blanks: Document and the child branch below both
        // leave the cursor on it.
        if (Identifier() != "object")
            Fail("\"object\" expected");
        SkipBlank();
        object.Name = Identifier();
        Expect(':', "after the object's name");
        SkipBlank();
        object.ClassName = Identifier();
        for (;;) {
            SkipBlank();
            if (AtEnd())
                Fail("\"end\" missing for object " + object.Name);
            // Line and position are taken before the word, so a property reports the line it
            // starts on and a child can be read again from its keyword.
            const int line = line_;
            const std::size_t mark = pos_;
            const std::string word = Identifier();
            if (word == "end")
                return object;
            if (word == "object") {
                // Rewinds to "object" so the recursive call reads the child's whole header; as a
                // result no property can be named "object" or "end".
                pos_ = mark;
                object.Children.push_back(Object());
                continue;
            }
            LayoutProperty property;
            property.Line = line;
            property.Name = word;
            // Dots join names only when they touch: in "A .B" the blank ends the name, and Expect
            // then fails on the '.'.
            while (Peek() == '.') {
                ++pos_;
                property.Name += '.';
                property.Name += Identifier();
            }
            Expect('=', "after the property " + property.Name);
            // Value looks only at the character under the cursor, so the blanks after '=' must be
            // skipped here.
            SkipBlank();
            property.Value = Value();
            object.Properties.push_back(std::move(property));
        }
    }

    LayoutValue Value()
    {
        LayoutValue value;
        // The first character alone decides the kind; an identifier value such as True or bsSingle
        // is kept as its bare name.
        const char c = Peek();
        if (c == '"') {
            value.Type = LayoutValue::Kind::Text;
            value.Text = Text();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            value.Type = LayoutValue::Kind::Integer;
            value.Integer = Integer();
        } else if (c == '[') {
            value.Type = LayoutValue::Kind::Set;
            ++pos_;
            value.Items = Sequence(']', [this] { return Identifier(); });
        } else if (c == '(') {
            value.Type = LayoutValue::Kind::TextList;
            ++pos_;
            value.Items = Sequence(')', [this] { return Text(); });
        } else if (c == '{') {
            value.Type = LayoutValue::Kind::Bytes;
            value.Text = Bytes();
        } else if (IsIdentStart(c)) {
            value.Type = LayoutValue::Kind::Identifier;
            value.Text = Identifier();
        } else {
            Fail("a value was expected");
        }
        return value;
    }

    template <class Element>
    std::vector<std::string> Sequence(char close, Element element)
    {
        std::vector<std::string> items;
        SkipBlank();
        // "[]" and "()" give an empty list; after a comma an element is required, so "[a,]" fails
        // inside the element reader.
        if (Peek() == close) {
            ++pos_;
            return items;
        }
        for (;;) {
            SkipBlank();
            items.push_back(element());
            SkipBlank();
            if (Peek() == close) {
                ++pos_;
                return items;
            }
            if (Peek() != ',')
                Fail(std::string("\",\" or \"") + close + "\" expected");
            ++pos_;
        }
    }

    std::int64_t Integer()
    {
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++pos_;
        }
        if (!std::isdigit(static_cast<unsigned char>(Peek())))
            Fail("digits expected");
        std::int64_t value = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            const int digit = text_[pos_++] - '0';
            // The magnitude may not pass 2147483647, and this is checked before multiplying. For
            // "2147483648", value is 214748364 at the last digit and (2147483647 - 8) / 10 is
            // 214748363, so it fails; "2147483647" passes. The sign is applied afterwards.
            if (value > (std::numeric_limits<std::int32_t>::max() - digit) / 10)
                Fail("number out of range");
            value = value * 10 + digit;
        }
        // A number that runs straight into a letter or underscore, as in "12px", is an error
        // rather than two tokens.
        if (IsIdentChar(Peek()))
            Fail("malformed number");
        return negative ? -value : value;
    }

    // Returns -1 for anything that is not a hex digit; both cases of A to F count.
    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }

    std::string Text()
    {
        if (Peek() != '"')
            Fail("a text in double quotes was expected");
        ++pos_;
        std::string out;
        for (;;) {
            // A text must close on the line it starts on.
            if (AtEnd() || Peek() == '\n')
                Fail("unterminated text");
            const char c = text_[pos_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (AtEnd())
                Fail("unterminated text");
            const char e = text_[pos_++];
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'x': {
                const int high = HexDigit(Peek());
                // The second digit is examined only when the first is valid, and '\0' stands in
                // past the end, so "\x4" at the very end fails; "\x41" gives 4 * 16 + 1 = 65.
                const int low = high < 0 ? -1 : HexDigit(pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0');
                if (low < 0)
                    Fail("\\x needs two hex digits");
                out.push_back(static_cast<char>(high * 16 + low));
                pos_ += 2;
                break;
            }
            default: Fail(std::string("unknown escape \\") + e);
            }
        }
    }

    // Hex digits are paired in order, with blanks, newlines and comments allowed anywhere between
    // them, even inside a pair: "{0A 1B}" and "{0 A1B}" both give the bytes 0x0A and 0x1B.
    std::string Bytes()
    {
        ++pos_; // '{'
        std::string out;
        // First digit of a pair still waiting for its second, -1 when no pair is open.
        int high = -1;
        for (;;) {
            SkipBlank();
            if (AtEnd())
                Fail("unterminated bytes");
            const char c = text_[pos_++];
            if (c == '}')
                break;
            const int digit = HexDigit(c);
            if (digit < 0)
                Fail("hex digit expected in bytes");
            if (high < 0) {
                high = digit;
            } else {
                out.push_back(static_cast<char>(high * 16 + digit));
                high = -1;
            }
        }
        if (high >= 0)
            Fail("odd number of hex digits in bytes");
        return out;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

LayoutObject ParseLayout(std::string_view text)
{
    return Parser(text).Document();
}

std::string DescribeLayoutValue(const LayoutValue& value)
{
    switch (value.Type) {
    case LayoutValue::Kind::Integer: return "the number " + std::to_string(value.Integer);
    case LayoutValue::Kind::Text: return "a text";
    case LayoutValue::Kind::Identifier: return "the name " + value.Text;
    case LayoutValue::Kind::Set: return "a set";
    case LayoutValue::Kind::TextList: return "a list of texts";
    case LayoutValue::Kind::Bytes: return "bytes";
    }
    // Reached only when Type holds none of the six kinds.
    return "a value";
}
