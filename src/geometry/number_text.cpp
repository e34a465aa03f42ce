// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/number_text.h"

#include "geometry/units.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace flarenwood {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view t, std::size_t i)
{
    while (i < t.size() && IsBlank(t[i]))
        ++i;
    return i;
}

// Rough decimal exponent of a number written as digits[.digits] with exponent
// e: positive means the number is at least 1. Only used to tell an overflow
// from an underflow when the conversion reports "out of range".
bool magnitudeAboveOne(std::string_view mantissa, long long exponent)
{
    long long intDigits = 0;
    bool seenNonZero = false;
    long long leadingFractionZeros = 0;
    bool inFraction = false;
    for (char c : mantissa) {
        if (c == '.') {
            inFraction = true;
            continue;
        }
        if (!inFraction) {
            if (c != '0' || seenNonZero) {
                seenNonZero = true;
                ++intDigits;
            }
        } else if (!seenNonZero) {
            if (c == '0')
                ++leadingFractionZeros;
            else
                seenNonZero = true;
        }
    }
    const long long position = intDigits > 0 ? intDigits : -leadingFractionZeros;
    return position + exponent > 0;
}

} // namespace

NumberReading ReadNumberPrefix(std::string_view t)
{
    NumberReading out;
    std::size_t i = skipBlanks(t, 0);
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return out; // no number at all: 0, nothing consumed
    const std::size_t mantissaEnd = i;
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            expNegative = t[j] == '-';
            ++j;
        }
        if (j < t.size() && isDigit(t[j])) {
            while (j < t.size() && isDigit(t[j])) {
                // Saturate far beyond any mantissa a text can carry, so that
                // the sign of the number's magnitude is still told right.
                if (exponent < 1'000'000'000'000'000LL)
                    exponent = exponent * 10 + (t[j] - '0');
                ++j;
            }
            if (expNegative)
                exponent = -exponent;
            i = j;
        }
    }

    double magnitude = 0.0;
    const auto [ptr, ec] = std::from_chars(t.data() + mantissaStart, t.data() + i, magnitude,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        magnitude = magnitudeAboveOne(t.substr(mantissaStart, mantissaEnd - mantissaStart), exponent)
                        ? DBL_MAX
                        : 0.0;
        out.outOfRange = true;
    } else if (ec != std::errc() || ptr != t.data() + i) {
        return out; // cannot happen for the text scanned above; be safe
    }
    out.value = negative ? -magnitude : magnitude;
    out.consumed = i;
    return out;
}

WholeNumberReading ReadWholeNumberPrefix(std::string_view t)
{
    WholeNumberReading out;
    std::size_t i = skipBlanks(t, 0);
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i >= t.size() || !isDigit(t[i]))
        return out;
    // Accumulate as a negative number so that the int64 minimum fits too.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t acc = 0;
    bool saturated = false;
    while (i < t.size() && isDigit(t[i])) {
        const int d = t[i] - '0';
        if (!saturated) {
            if (acc < (kMin + d) / 10)
                saturated = true;
            else
                acc = acc * 10 - d;
        }
        ++i;
    }
    if (negative)
        out.value = saturated ? kMin : acc;
    else
        out.value = (saturated || acc == kMin) ? std::numeric_limits<std::int64_t>::max() : -acc;
    out.consumed = i;
    return out;
}

std::uint32_t SidesFromText(std::string_view text)
{
    const std::int64_t v = ReadWholeNumber(text);
    std::uint32_t sides;
    if (v > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
        sides = std::numeric_limits<std::uint32_t>::max();
    else
        sides = static_cast<std::uint32_t>(v); // modulo 2^32: -3 -> 4294967293
    return sides == 0 ? 1u : sides;
}

std::string FormatFixed(double value, int precision, int width)
{
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    std::string s(buf, res.ec == std::errc() ? res.ptr : buf);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string FormatCompact(double value, int maxDecimals)
{
    char buf[64];
    if (!std::isfinite(value))
        return value != value ? "nan" : (value < 0 ? "-inf" : "inf");
    if (std::fabs(value) >= 1e9) {
        const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
        return std::string(buf, res.ptr);
    }
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::clamp(maxDecimals, 0, 15));
    std::string s(buf, res.ptr);
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        s = "0";
    return s;
}

std::string FormatShortest(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string InchFraction(double inches)
{
    const double thirtySeconds = std::round(std::fabs(inches) * 32.0);
    if (!(thirtySeconds < 9e15)) // beyond whole numbers in a double, or not finite
        return {};
    const auto n = static_cast<std::int64_t>(thirtySeconds);
    const std::int64_t whole = n / 32;
    std::int64_t numerator = n % 32;
    std::int64_t denominator = 32;
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    std::string text = n != 0 && inches < 0.0 ? "-" : "";
    if (whole != 0 || numerator == 0)
        text += std::to_string(whole);
    if (numerator != 0) {
        if (whole != 0)
            text += ' ';
        text += std::to_string(numerator) + '/' + std::to_string(denominator);
    }
    return text;
}

std::string FormatInches(double inches)
{
    if (!std::isfinite(inches))
        return FormatCompact(inches, 0) + " in";
    std::string text = FormatFixed(inches, 3);
    if (text == "-0.000")
        text = "0.000";
    const std::string fraction = InchFraction(inches);
    return fraction.empty() ? text + " in" : text + " in (" + fraction + ")";
}

std::string FormatLength(double cm, UnitSystem units, int decimals)
{
    if (units == UnitSystem::Inches)
        return FormatInches(TypedFromCm(cm, units));
    if (!std::isfinite(cm))
        return FormatCompact(cm, 0) + " cm";
    std::string text = FormatFixed(cm, std::clamp(decimals, 0, 15));
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-')
        text.erase(0, 1); // no "-0.00"
    return text + " cm";
}

} // namespace flarenwood
