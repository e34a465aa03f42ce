// SPDX-License-Identifier: GPL-3.0-or-later
#include "template/dxf_memory_writer.h"

#include <charconv>
#include <cstring>

namespace flarenwood::templ {

// The group code is right aligned in three characters: 8 becomes "  8", 70 " 70", and 1000 stays
// "1000" with no padding.
void MemoryDxfWriter::line(int gc, const char* value, std::size_t size) const
{
    char code[16];
    const auto res = std::to_chars(code, code + sizeof code, gc);
    const auto width = static_cast<std::size_t>(res.ptr - code);
    if (width < 3)
        m_text.append(3 - width, ' ');
    m_text.append(code, res.ptr);
    m_text += '\n';
    m_text.append(value, size);
    m_text += '\n';
}

void MemoryDxfWriter::dxfReal(int gc, double value) const
{
    // Sixteen decimals, then trailing zeros dropped down to one decimal.
    // Drawing coordinates stay within a few hundred metres, so the fixed form
    // is short; the buffer still holds the largest double.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 16);
    std::size_t end = static_cast<std::size_t>(res.ptr - buf);
    // Without a decimal point the text is left as to_chars wrote it.
    const char* point = static_cast<const char*>(std::memchr(buf, '.', end));
    if (point) {
        // Trailing zeros are dropped but one digit after the point stays: 12.5000… gives 12.5,
        // 3.0000… gives 3.0.
        const auto keep = static_cast<std::size_t>(point - buf) + 2;
        while (end > keep && buf[end - 1] == '0')
            --end;
    }
    line(gc, buf, end);
}

void MemoryDxfWriter::dxfInt(int gc, int value) const
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    line(gc, buf, static_cast<std::size_t>(res.ptr - buf));
}

void MemoryDxfWriter::dxfHex(int gc, int value) const
{
    char buf[16];
    // The cast to unsigned prints a negative value in two's complement; hex letters are then
    // raised to upper case, so 255 gives "FF".
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(value), 16);
    for (char* c = buf; c != res.ptr; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = static_cast<char>(*c - 'a' + 'A');
    line(gc, buf, static_cast<std::size_t>(res.ptr - buf));
}

void MemoryDxfWriter::dxfString(int gc, const char* value) const
{
    // value must end with a NUL, since its length comes from strlen.
    line(gc, value, std::strlen(value));
}

void MemoryDxfWriter::dxfString(int gc, const std::string& value) const
{
    line(gc, value.data(), value.size());
}

} // namespace flarenwood::templ
