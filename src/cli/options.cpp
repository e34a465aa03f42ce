#include "cli/options.h"

#include "geometry/number_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace flarenwood::cli {

const char* const kUsage =
    "usage: flarenwood-cli [--frequency HZ] [--length L] [--sides N] [--inches]\n"
    "                      [--zones HIGH,MEDIUM] [--decimals D] [--threads N]\n"
    "\n"
    "Prints the rows of a tractrix horn and its polygonal approximation, as the\n"
    "desktop program copies them to the clipboard.\n"
    "\n"
    "  --frequency HZ       low cut-off frequency (default 150; below 1 taken as 1)\n"
    "  --length L           length to calculate, in cm or with --inches in inches\n"
    "                       (default 100; below 2 cm raised to 2 cm)\n"
    "  --sides N            number of sides (default 12; 0 taken as 1)\n"
    "  --inches             read the length and print the rows in inches\n"
    "  --zones HIGH,MEDIUM  ends of the fine and medium step zones, as fractions\n"
    "                       of the length (default 0.1,0.25)\n"
    "  --decimals D         decimals of each cell, 0 to 15 (default 2)\n"
    "  --threads N          worker threads (default 0: all cores)\n"
    "  --version            show the program's name and version\n"
    "  --help               show this text\n";

namespace {

// The number readers skip leading blanks; an option value must not have any.
bool startsBlank(std::string_view t)
{
    return !t.empty() && IsBlank(t.front());
}

std::optional<double> strictNumber(std::string_view t)
{
    if (t.empty() || startsBlank(t))
        return std::nullopt;
    const auto n = ReadNumberPrefix(t);
    if (n.consumed != t.size())
        return std::nullopt;
    return n.value;
}

std::optional<std::int64_t> strictWhole(std::string_view t)
{
    if (t.empty() || startsBlank(t))
        return std::nullopt;
    const auto n = ReadWholeNumberPrefix(t);
    if (n.consumed != t.size())
        return std::nullopt;
    return n.value;
}

UsageError badValue(std::string_view option, std::string_view value, std::string_view expected)
{
    std::string shown(value);
    // Keep the message on one line whatever was passed.
    std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return {"flarenwood-cli: invalid value '" + shown + "' for " + std::string(option) + ": expected "
            + std::string(expected)};
}

} // namespace

ParseResult ParseOptions(const std::vector<std::string>& args)
{
    Options o;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string_view arg = args[k];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }

        if (name == "--help" && !inlineValue)
            return ShowHelp{};
        if (name == "--version" && !inlineValue)
            return ShowVersion{};
        if (name == "--inches") {
            if (inlineValue)
                return UsageError{"flarenwood-cli: --inches takes no value"};
            o.units = UnitSystem::Inches;
            continue;
        }
        static constexpr std::string_view kWithValue[] = {"--frequency", "--length", "--sides",
                                                          "--zones", "--decimals", "--threads"};
        if (std::find(std::begin(kWithValue), std::end(kWithValue), name) == std::end(kWithValue)) {
            std::string shown(arg);
            std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
            return UsageError{"flarenwood-cli: unknown option '" + shown + "' (see --help)"};
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (k + 1 < args.size()) {
            value = args[++k];
        } else {
            return UsageError{"flarenwood-cli: option " + std::string(name) + " needs a value"};
        }

        if (name == "--frequency") {
            const auto v = strictNumber(value);
            if (!v)
                return badValue(name, value, "a decimal number");
            o.frequencyHz = *v;
        } else if (name == "--length") {
            const auto v = strictNumber(value);
            if (!v)
                return badValue(name, value, "a decimal number");
            o.length = *v;
        } else if (name == "--sides") {
            const auto v = strictWhole(value);
            if (!v)
                return badValue(name, value, "a whole number");
            // The sides box's own rule: 0 is one side, negatives wrap.
            o.sides = SidesFromText(value);
        } else if (name == "--zones") {
            const auto comma = value.find(',');
            const auto high = comma == std::string_view::npos ? std::nullopt : strictNumber(value.substr(0, comma));
            const auto medium = comma == std::string_view::npos ? std::nullopt : strictNumber(value.substr(comma + 1));
            if (!high || !medium)
                return badValue(name, value, "two decimal numbers HIGH,MEDIUM");
            o.zones.highEnd = std::clamp(*high, 0.0, 1.0);
            o.zones.mediumEnd = std::clamp(*medium, o.zones.highEnd, 1.0);
        } else if (name == "--decimals") {
            const auto v = strictWhole(value);
            if (!v || *v < 0 || *v > 15)
                return badValue(name, value, "a whole number from 0 to 15");
            o.decimals = static_cast<int>(*v);
        } else if (name == "--threads") {
            const auto v = strictWhole(value);
            if (!v || *v < 0 || *v > 256)
                return badValue(name, value, "a whole number from 0 to 256");
            o.threads = static_cast<unsigned>(*v);
        }
    }
    return o;
}

} // namespace flarenwood::cli
