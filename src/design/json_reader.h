// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flarenwood::json {

// A parsed JSON value. A number keeps its text, so that the reader of a
// field converts it itself, exactly and without the locale. An object keeps
// its members in file order, duplicates included, for the reader to refuse.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;               // a string's content (UTF-8) or a number's text
    std::vector<std::string> keys;  // an object's member names
    std::vector<Value> items;       // an array's items, or an object's values
};

struct Parse {
    std::optional<Value> value;
    std::string error;              // "line 3, column 7: expected ',' or '}'"
};

// Strict JSON (RFC 8259): one value with blanks around it, nested at most
// kMaxDepth deep, no comments, no trailing commas. A UTF-8 byte order mark
// at the start is skipped.
inline constexpr int kMaxDepth = 32;
Parse ParseJson(std::string_view text);

// The name of the value's kind for a message: "a number", "an object", ...
const char* KindName(Value::Kind kind);

} // namespace flarenwood::json
