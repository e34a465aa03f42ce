// SPDX-License-Identifier: GPL-3.0-or-later
// A small strict JSON reader. The design file is all it serves: a few dozen
// fields, so a tree of values is plenty, and numbers stay text until the
// field that holds them reads them.

#include "design/json_reader.h"

#include <cstdint>

namespace flarenwood::json {

namespace {

// Reads one JSON text in a single pass, with m_at as the cursor. Each reader starts at the first
// byte of its part and leaves m_at just past it. The first failure records its message through
// fail and returns false, and every caller passes that false straight up, so only the first error
// is kept.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    Parse run()
    {
        if (m_text.starts_with("\xEF\xBB\xBF"))
            m_at = 3;
        Value v;
        // The top value starts at depth 0, so a top-level object or array is at depth 1.
        if (!value(v, 0))
            return {std::nullopt, m_error};
        skipBlanks();
        // A complete value followed by anything but blanks is refused; "{} x" fails here, after
        // the object has been read.
        if (m_at != m_text.size()) {
            fail("text after the end of the JSON value");
            return {std::nullopt, m_error};
        }
        return {std::move(v), {}};
    }

private:
    bool fail(const std::string& what)
    {
        // Line and column of the offending byte, both counted from 1.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < m_at && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        m_error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    // '\0' at the end lets the digit, bracket and comma tests fail at the end of the text without
    // checking atEnd first.
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }

    void skipBlanks()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }

    // substr stops at the end of the text, so a cut-off word such as "tru" does not match and
    // fails.
    bool literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return fail("not a JSON value");
        m_at += word.size();
        return true;
    }

    // Chooses the kind by the first byte. Any byte that starts no other kind goes to number, which
    // reports "not a JSON value" for it.
    bool value(Value& v, int depth)
    {
        skipBlanks();
        if (atEnd())
            return fail("the text ends where a value was expected");
        switch (peek()) {
        case '{':
            return object(v, depth + 1);
        case '[':
            return array(v, depth + 1);
        case '"':
            v.kind = Value::Kind::String;
            return string(v.text);
        case 't':
            v.kind = Value::Kind::Bool;
            v.boolean = true;
            return literal("true");
        // boolean keeps its default, false.
        case 'f':
            v.kind = Value::Kind::Bool;
            return literal("false");
        case 'n':
            v.kind = Value::Kind::Null;
            return literal("null");
        default:
            v.kind = Value::Kind::Number;
            return number(v.text);
        }
    }

    // The members of an object or an array, between its brackets and
    // separated by commas; member reads one (for an object, name and value).
    template <class Member>
    bool members(Value& v, Value::Kind kind, char close, int depth, Member&& member)
    {
        // Checked before the bracket is passed, so the error points at the bracket that goes too
        // deep. Nested arrays count 1, 2, 3 and so on, so with kMaxDepth 32 the 33rd one fails.
        if (depth > kMaxDepth)
            return fail("nested too deeply");
        v.kind = kind;
        ++m_at; // '{' or '['
        skipBlanks();
        // Only an empty container closes here. After a comma the member is read again, so "[1,]"
        // fails in number and "{\"a\":1,}" fails for a missing field name: trailing commas are
        // refused.
        if (peek() == close) {
            ++m_at;
            return true;
        }
        for (;;) {
            if (!member())
                return false;
            skipBlanks();
            if (peek() == ',') {
                ++m_at;
                continue;
            }
            if (peek() == close) {
                ++m_at;
                return true;
            }
            // At the end of the text peek gives '\0', so a cut-off container gets this message.
            return fail(std::string("expected ',' or '") + close + "'");
        }
    }

    bool object(Value& v, int depth)
    {
        // keys and items grow together, so keys[i] names items[i]. Duplicate names are all kept,
        // in file order.
        return members(v, Value::Kind::Object, '}', depth, [&] {
            skipBlanks();
            if (peek() != '"')
                return fail("expected a field name in double quotes");
            std::string key;
            if (!string(key))
                return false;
            skipBlanks();
            if (peek() != ':')
                return fail("expected ':' after a field name");
            ++m_at;
            Value item;
            // A member gets its object's depth; only a nested object or array adds one, in value.
            if (!value(item, depth))
                return false;
            v.keys.push_back(std::move(key));
            v.items.push_back(std::move(item));
            return true;
        });
    }

    bool array(Value& v, int depth)
    {
        return members(v, Value::Kind::Array, ']', depth, [&] {
            Value item;
            if (!value(item, depth))
                return false;
            v.items.push_back(std::move(item));
            return true;
        });
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool digits()
    {
        const std::size_t start = m_at;
        while (isDigit(peek()))
            ++m_at;
        return m_at > start;
    }

    // Follows JSON's grammar: an optional minus, then a lone 0 or digits, then an optional
    // fraction and an optional exponent. A leading '+' is not allowed. In "01" only the "0" is
    // read, and the "1" is then refused by whatever comes next.
    bool number(std::string& out)
    {
        const std::size_t start = m_at;
        if (peek() == '-')
            ++m_at;
        if (peek() == '0') {
            ++m_at;
        } else if (!digits()) {
            // Moved back so the error points at the start of the token, not at a lone '-'.
            m_at = start;
            return fail("not a JSON value");
        }
        if (peek() == '.') {
            ++m_at;
            if (!digits())
                return fail("expected digits after the decimal point");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_at;
            if (peek() == '+' || peek() == '-')
                ++m_at;
            if (!digits())
                return fail("expected digits in the exponent");
        }
        out.assign(m_text.substr(start, m_at - start));
        return true;
    }

    // Exactly four digits, first digit highest: "00e9" gives 233. At the end of the text peek
    // gives '\0' and fails.
    bool hex4(std::uint32_t& code)
    {
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            std::uint32_t d;
            if (c >= '0' && c <= '9')
                d = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return fail("expected four hexadecimal digits after \\u");
            code = code * 16 + d;
            ++m_at;
        }
        return true;
    }

    // Chooses 1 to 4 bytes by the code's range. For example, 0xE9 becomes 0xC3 (0xC0 | 3) followed
    // by 0xA9 (0x80 | 0x29).
    static void appendUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Entered with m_at on the opening quote. Bytes from 0x20 up are copied as they are, so UTF-8
    // in the file passes through byte for byte.
    bool string(std::string& out)
    {
        ++m_at; // '"'
        for (;;) {
            if (atEnd())
                return fail("the text ends inside a string");
            const char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return true;
            }
            // A raw line feed or tab inside a string is refused; it must be written as an escape.
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("a control character inside a string");
            if (c != '\\') {
                out.push_back(c);
                ++m_at;
                continue;
            }
            ++m_at;
            // At the end of the text this is '\0', which falls to the unknown-escape case.
            const char e = peek();
            ++m_at;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out.push_back(e);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                std::uint32_t code;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    std::uint32_t low;
                    if (m_text.substr(m_at, 2) != "\\u")
                        return fail("a lone surrogate in a \\u escape");
                    m_at += 2;
                    if (!hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return fail("a lone surrogate in a \\u escape");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    return fail("a lone surrogate in a \\u escape");
                }
                appendUtf8(out, code);
                break;
            }
            default:
                // Steps back so the error's column points at the escape letter.
                --m_at;
                return fail("an unknown escape in a string");
            }
        }
    }

    // A view only: the text must outlive the Parser, which ParseJson keeps to one call.
    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_error;
};

} // namespace

// On failure the value is empty and the error gives the line, column and reason.
Parse ParseJson(std::string_view text)
{
    return Parser(text).run();
}

const char* KindName(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Bool:
        return "true or false";
    case Value::Kind::Number:
        return "a number";
    case Value::Kind::String:
        return "a text";
    case Value::Kind::Array:
        return "a list";
    case Value::Kind::Object:
        return "an object";
    }
    // Reached only for a kind outside the enum's six.
    return "a value";
}

} // namespace flarenwood::json
