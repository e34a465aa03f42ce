// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, as text typed into a box, through every reader of numbers.
// The readers get libFuzzer's own buffer, not a copy, so AddressSanitizer
// sees any read past the end of the text.

#include "fuzz_support.h"

#include "geometry/number_text.h"
#include "geometry/point_calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

using namespace flarenwood;
using flarenwood::fuzz::checkFixedText;

namespace {

// Where a reading lies far outside the double range, its order of magnitude
// alone says what it must read as: the largest double beyond the top, 0 below
// the smallest subnormal. The order comes from the text itself: the place of
// the first non-zero digit plus the exponent, which is counted in full
// (saturating far beyond any real input) rather than as the reader does.
void checkFarOutOfRange(std::string_view number, double value)
{
    std::size_t i = 0;
    while (i < number.size() && (number[i] == ' ' || (number[i] >= '\t' && number[i] <= '\r')))
        ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        ++i;
    long long place = 0;      // 10^(place - 1) <= mantissa < 10^place
    bool nonZero = false;
    bool fraction = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            fraction = true;
        } else if (!nonZero && number[i] != '0') {
            nonZero = true;
            if (!fraction)
                ++place;
        } else if (nonZero ? !fraction : fraction) {
            place += fraction ? -1 : 1;
        }
    }
    if (!nonZero) {
        FUZZ_CHECK(value == 0.0);
        return;
    }
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        const bool negative = number[i] == '-';
        if (number[i] == '+' || number[i] == '-')
            ++i;
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000000000LL);
        if (negative)
            exponent = -exponent;
    }
    const long long order = place + exponent;
    if (order - 1 >= 309)
        FUZZ_CHECK(std::fabs(value) == std::numeric_limits<double>::max());
    if (order <= -324)
        FUZZ_CHECK(value == 0.0);
}

void checkDecimal(std::string_view text)
{
    const NumberReading n = ReadNumberPrefix(text);
    FUZZ_CHECK(std::isfinite(n.value));
    FUZZ_CHECK(n.consumed <= text.size());
    if (n.consumed == 0) {
        FUZZ_CHECK(n.value == 0.0);
        return;
    }

    // The part that was taken reads the same on its own: nothing after it
    // changed the reading.
    const NumberReading again = ReadNumberPrefix(text.substr(0, n.consumed));
    FUZZ_CHECK(again.consumed == n.consumed);
    FUZZ_CHECK(std::signbit(again.value) == std::signbit(n.value) && again.value == n.value);
    checkFarOutOfRange(text.substr(0, n.consumed), n.value);

    // The shortest text that names the same double reads back as exactly it,
    // so no digits or exponents are lost on the way in.
    char buf[64];
    const auto shortest = std::to_chars(buf, buf + sizeof buf, n.value);
    FUZZ_CHECK(shortest.ec == std::errc());
    const std::string_view printed(buf, static_cast<std::size_t>(shortest.ptr - buf));
    const NumberReading exact = ReadNumberPrefix(printed);
    FUZZ_CHECK(exact.consumed == printed.size());
    FUZZ_CHECK(std::signbit(exact.value) == std::signbit(n.value) && exact.value == n.value);

    // As the calculator's boxes show it ("%f") and read again.
    checkFixedText(FormatFixed(n.value, 6), n.value, 6, 0);
}

void checkWhole(std::string_view text)
{
    const WholeNumberReading w = ReadWholeNumberPrefix(text);
    FUZZ_CHECK(w.consumed <= text.size());
    if (w.consumed == 0) {
        FUZZ_CHECK(w.value == 0);
    } else {
        char buf[32];
        const auto printed = std::to_chars(buf, buf + sizeof buf, w.value);
        FUZZ_CHECK(printed.ec == std::errc());
        const std::string_view digits(buf, static_cast<std::size_t>(printed.ptr - buf));
        const WholeNumberReading back = ReadWholeNumberPrefix(digits);
        FUZZ_CHECK(back.consumed == digits.size() && back.value == w.value);

        // The decimal reader takes at least the same characters; where it
        // stops at the same place and the value fits a double exactly, both
        // readings agree.
        const NumberReading d = ReadNumberPrefix(text);
        FUZZ_CHECK(d.consumed >= w.consumed);
        constexpr std::int64_t kExact = std::int64_t{1} << 53;
        if (d.consumed == w.consumed && w.value > -kExact && w.value < kExact)
            FUZZ_CHECK(d.value == static_cast<double>(w.value));
    }

    // The sides box: never 0 sides; in range as read, negative wrapped to
    // 32 bits, beyond the range its largest value.
    const std::uint32_t sides = SidesFromText(text);
    FUZZ_CHECK(sides != 0);
    constexpr std::int64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t expected;
    if (w.value > kMax32)
        expected = std::numeric_limits<std::uint32_t>::max();
    else if (w.value >= 0)
        expected = static_cast<std::uint32_t>(w.value);
    else
        expected = static_cast<std::uint32_t>(static_cast<std::uint64_t>(w.value) & 0xffffffffu);
    if (expected == 0)
        expected = 1;
    FUZZ_CHECK(sides == expected);
}

void checkCalculator(std::string_view text)
{
    const double v = ReadCalculatorNumber(text);
    FUZZ_CHECK(std::isfinite(v));
    // Without a comma there is nothing to replace: the plain reading.
    if (text.find(',') == std::string_view::npos)
        FUZZ_CHECK(v == ReadNumber(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkDecimal(text);
    checkWhole(text);
    checkCalculator(text);
    return 0;
}
