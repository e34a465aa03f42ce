// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/profile_csv.h"

#include <charconv>
#include <cmath>

namespace flarenwood {

namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The whole field as one number, or nothing: "12cm" or "1.5.2" are refused
// rather than read as far as they make sense.
std::optional<double> number(std::string_view field)
{
    field = trimmed(field);
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (field.empty() || ec != std::errc() || end != field.data() + field.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::variant<std::vector<ProfileFilePoint>, std::string> ReadProfileCsv(std::string_view text, double cmPerUnit)
{
    std::vector<ProfileFilePoint> points;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view raw = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        ++lineNumber;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const auto refuse = [&](const std::string& why) { return "line " + std::to_string(lineNumber) + ": " + why; };
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos)
            return refuse("expected two numbers, x and r, separated by a comma");
        const auto x = number(line.substr(0, comma));
        const auto r = number(line.substr(comma + 1));
        if (!x || !r)
            return refuse("expected two numbers, x and r, separated by a comma");
        if (!(*r > 0.0))
            return refuse("the radius must be above 0");
        const ProfileFilePoint p{*x * cmPerUnit, *r * cmPerUnit};
        if (!points.empty() && !(p.x > points.back().x))
            return refuse("x must rise from line to line");
        if (points.size() == kMaxProfilePoints)
            return refuse("more than " + std::to_string(kMaxProfilePoints) + " points");
        points.push_back(p);
    }
    if (points.size() < kMinProfilePoints)
        return "the file has " + std::to_string(points.size()) + " points; a profile needs at least "
               + std::to_string(kMinProfilePoints);
    return points;
}

} // namespace flarenwood
