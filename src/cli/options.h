#pragma once

#include "geometry/units.h"
#include "geometry/wall_length.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace flarenwood::cli {

struct Options {
    double frequencyHz = 150.0;
    double length = 100.0;          // in the chosen unit, as typed
    std::uint32_t sides = 12;
    UnitSystem units = UnitSystem::Metric;
    AccuracyZones zones;
    int decimals = 2;
    unsigned threads = 0;           // 0: all cores
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string message;            // one line, no line feed
};

using ParseResult = std::variant<Options, ShowHelp, ShowVersion, UsageError>;

// Strict: every value must be wholly a number of its kind.
ParseResult ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace flarenwood::cli
