// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

// What the fuzz targets share: the check that turns a broken property into
// a crash libFuzzer records, a reader that takes typed values out of the
// input bytes, and the check of a printed fixed-point number.

#define FLARENWOOD_FUZZ_STR2(x) #x
#define FLARENWOOD_FUZZ_STR(x) FLARENWOOD_FUZZ_STR2(x)

// abort() rather than a return code: libFuzzer then keeps the input as a
// crash file, and the message names the property that broke.
#define FUZZ_CHECK(cond)                                                                       \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fputs(__FILE__ ":" FLARENWOOD_FUZZ_STR(__LINE__) ": check failed: " #cond "\n", \
                       stderr);                                                                \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace flarenwood::fuzz {

// Takes values from the front of the input with memcpy, so every bit pattern
// of a double (NaN, infinities, subnormals, negative zero) reaches the code.
// Once the bytes run out the missing ones are zero: short inputs still count.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    template <typename T>
    T take()
    {
        unsigned char raw[sizeof(T)] = {};
        const std::size_t n = m_size < sizeof(T) ? m_size : sizeof(T);
        if (n > 0)
            std::memcpy(raw, m_data, n);
        m_data += n;
        m_size -= n;
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

    std::string_view rest() const
    {
        return {reinterpret_cast<const char*>(m_data), m_size};
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A text printed as "%W.Pf" of a finite value: blanks only as padding up to
// the width, an optional minus, digits, and a point with exactly P digits
// (none for P = 0). No letters can slip in, so no "nan" or "inf" either.
// Read back it lies within half a unit of the last decimal of the value
// (plus the rounding of the read itself).
inline void checkFixedText(std::string_view text, double value, int decimals, int width)
{
    FUZZ_CHECK(!text.empty());
    FUZZ_CHECK(text.size() >= static_cast<std::size_t>(width));
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i > 0)
        FUZZ_CHECK(text.size() == static_cast<std::size_t>(width));
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    FUZZ_CHECK(i > intStart);
    if (decimals > 0) {
        FUZZ_CHECK(i < text.size() && text[i] == '.');
        ++i;
        const std::size_t fracStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        FUZZ_CHECK(i - fracStart == static_cast<std::size_t>(decimals));
    }
    FUZZ_CHECK(i == text.size());

    const NumberReading back = ReadNumberPrefix(text);
    FUZZ_CHECK(back.consumed == text.size());
    const double halfUnit = 0.5 * std::pow(10.0, -decimals);
    const double slack = halfUnit * 1e-9 + std::fabs(value) * 0x1p-52;
    FUZZ_CHECK(std::fabs(back.value - value) <= halfUnit + slack);
}

} // namespace flarenwood::fuzz
