// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/field_reading.h"

#include "geometry/number_text.h"

namespace flarenwood {

FieldReading ReadField(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return {};
    const NumberReading n = ReadNumberPrefix(text);
    if (n.consumed != text.size())
        return {FieldReading::State::Bad, 0.0};
    return {FieldReading::State::Number, n.value};
}

} // namespace flarenwood
