// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/driver_mount.h"

#include "build/strict_number.h"
#include "geometry/input_reading.h"
#include "geometry/number_text.h"

#include <cmath>
#include <numbers>

namespace flarenwood::build {

namespace {

// Rounds to at most two decimals in compact form, so values such as 6.6 and 76.2 read as typed in
// the messages below.
std::string mm(double v) { return FormatCompact(v, 2) + " mm"; }

} // namespace

// Exact names are checked first. Anything else is split at every comma and needs exactly four
// fields, each taken by StrictDecimal. Every refusal comes back as the string alternative rather
// than a DriverMount.
std::variant<DriverMount, std::string> ParseDriverMount(std::string_view text)
{
    if (text == "1in-2xM6")
        return DriverMount{"1in-2xM6", 2, 76.2, kM6ClearanceMm, 0.0};
    if (text == "1in-3xM6")
        return DriverMount{"1in-3xM6", 3, 57.2, kM6ClearanceMm, 90.0};
    if (text == "4xM6")
        return DriverMount{"4xM6", 4, 101.6, kM6ClearanceMm, 45.0};
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    // Each comma closes one field, and the text after the last comma is the final field. For
    // example, "4,100,6.6,0" gives four fields, while a trailing comma leaves an empty last field.
    for (;;) {
        const std::size_t comma = text.find(',', from);
        fields.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    const std::string usage = "the driver mount is 1in-2xM6, 1in-3xM6, 4xM6 or COUNT,CIRCLE_MM,HOLE_MM,START_DEG";
    if (fields.size() != 4)
        return usage;
    const auto count = StrictDecimal(fields[0]);
    const auto circle = StrictDecimal(fields[1]);
    const auto hole = StrictDecimal(fields[2]);
    const auto start = StrictDecimal(fields[3]);
    if (!count || !circle || !hole || !start)
        return usage;
    // The negated range test also turns away NaN, since every comparison with NaN is false.
    if (!(*count >= 1.0 && *count <= 64.0) || *count != std::floor(*count))
        return std::string("the driver mount's hole count must be a whole number from 1 to 64");
    if (!(*circle > 0.0) || !(*hole > 0.0))
        return std::string("the driver mount's bolt circle and hole must be above 0 mm");
    // The name keeps the text exactly as typed.
    return DriverMount{std::string(text), static_cast<int>(*count), *circle, *hole, *start};
}

std::vector<Hole> BoltHoles(const DriverMount& mount)
{
    std::vector<Hole> holes;
    const double r = 0.5 * mount.circleMm;
    for (int i = 0; i < mount.count; ++i) {
        // Holes are spaced evenly from startDeg. For "4xM6", r = 50.8 mm and the angles are 45,
        // 135, 225 and 315 degrees, so the centres are near (±35.92, ±35.92) with radius 3.3 mm.
        const double a = (mount.startDeg + 360.0 * i / mount.count) * std::numbers::pi / 180.0;
        holes.push_back({{r * std::cos(a), r * std::sin(a)}, 0.5 * mount.holeMm});
    }
    return holes;
}

// The checks run in order and the first one that fails gives the only message returned.
std::optional<std::string> MountProblem(const DriverMount& mount, double exitDiameterMm, double plateHalfSideMm)
{
    const std::string holes = std::to_string(mount.count) + " holes of " + mm(mount.holeMm) + " on a "
                              + mm(mount.circleMm) + " circle";
    if (!(exitDiameterMm > 0.0))
        return std::string("the exit diameter must be above 0 mm");
    if (0.5 * exitDiameterMm >= plateHalfSideMm)
        return "the " + mm(exitDiameterMm) + " exit is wider than the throat plate";
    // A hole's inner edge lies at (circle − hole) / 2 from the axis. For "1in-2xM6" that is 34.8
    // mm, so the exit must be under 69.6 mm.
    if (0.5 * (mount.circleMm - mount.holeMm) <= 0.5 * exitDiameterMm)
        return "the driver's bolt holes (" + holes + ") run into the " + mm(exitDiameterMm) + " exit";
    if (mount.count > 1) {
        // Neighbouring centres are a chord of D·sin(π/n) apart, and the holes touch once that
        // chord reaches the hole diameter. For "1in-3xM6", 57.2·sin 60° ≈ 49.5 mm, well clear of
        // 6.6 mm.
        const double chord = mount.circleMm * std::sin(std::numbers::pi / mount.count);
        if (chord <= mount.holeMm)
            return "the driver's bolt holes (" + holes + ") run into each other";
    }
    for (const Hole& h : BoltHoles(mount)) {
        // The square plate's edge is reached on either axis separately, and touching the edge
        // counts as running off it.
        if (std::abs(h.centre.x) + h.radius >= plateHalfSideMm || std::abs(h.centre.y) + h.radius >= plateHalfSideMm)
            return "the driver's bolt holes (" + holes + ") run off the throat plate";
    }
    return std::nullopt;
}

} // namespace flarenwood::build
