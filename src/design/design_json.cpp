// SPDX-License-Identifier: GPL-3.0-or-later
// The .flarenwood text. Exact values rather than the boxes' texts: a design
// must reopen to byte-identical tables and templates, and a number written
// shortest with std::to_chars reads back with std::from_chars to the same
// bits, in any locale. The boxes are filled from these numbers, in the unit
// of the file.

#include "design/design.h"
#include "design/json_reader.h"
#include "geometry/number_text.h"
#include "geometry/paper_names.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

namespace flarenwood {

namespace {

using json::Value;
using Kind = json::Value::Kind;

std::string optionalNumber(const std::optional<double>& value)
{
    return value ? FormatShortest(*value) : std::string("null");
}

// What the file held, fit for one line of a message however it was made.
std::string shown(std::string_view text)
{
    constexpr std::size_t kLongest = 40;
    std::string out;
    for (char c : text.substr(0, kLongest))
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    if (text.size() > kLongest)
        out += "...";
    return out;
}

// A failed reading, to leave the reader with at once.
struct Refusal {
    DesignProblem problem;
};

// The members of one object of the file, each looked up by name at most once.
class Fields {
public:
    Fields(const Value& object, std::string prefix) : m_object(object), m_prefix(std::move(prefix)) {}

    std::string name(std::string_view key) const { return m_prefix + std::string(key); }

    // The member called key, or none; a name given twice is refused.
    const Value* find(std::string_view key) const
    {
        const Value* found = nullptr;
        for (std::size_t i = 0; i < m_object.keys.size(); ++i) {
            if (m_object.keys[i] != key)
                continue;
            if (found)
                throw Refusal{{name(key), "given twice"}};
            found = &m_object.items[i];
        }
        return found;
    }

    // Every member must be one of the known names.
    void onlyThese(std::initializer_list<std::string_view> known) const
    {
        for (const std::string& key : m_object.keys) {
            bool ok = false;
            for (std::string_view k : known)
                ok = ok || key == k;
            if (!ok)
                throw Refusal{{m_prefix + shown(key), "not a field of a design"}};
        }
    }

    double number(const Value& v, std::string_view key) const
    {
        if (v.kind != Kind::Number)
            throw Refusal{{name(key), std::string("expected a number, got ") + json::KindName(v.kind)}};
        double value = 0.0;
        const char* first = v.text.data();
        const char* last = first + v.text.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc::result_out_of_range)
            throw Refusal{{name(key), "the number " + shown(v.text) + " is out of range"}};
        if (ec != std::errc() || end != last || !std::isfinite(value))
            throw Refusal{{name(key), "expected a number, got " + shown(v.text)}};
        return value;
    }

    void read(std::string_view key, double& out) const
    {
        if (const Value* v = find(key))
            out = number(*v, key);
    }

    void read(std::string_view key, std::optional<double>& out) const
    {
        const Value* v = find(key);
        if (!v)
            return;
        if (v->kind == Kind::Null)
            out.reset();
        else if (v->kind == Kind::Number)
            out = number(*v, key);
        else
            throw Refusal{{name(key), std::string("expected a number or null, got ") + json::KindName(v->kind)}};
    }

    // A whole number from low to high, or none when left out.
    std::optional<double> whole(std::string_view key, double low, double high, const std::string& expected) const
    {
        const Value* v = find(key);
        if (!v)
            return std::nullopt;
        const double value = number(*v, key);
        if (value != std::floor(value) || value < low || value > high)
            throw Refusal{{name(key), expected + ", got " + shown(v->text)}};
        return value;
    }

    std::optional<std::string> text(std::string_view key) const
    {
        const Value* v = find(key);
        if (!v)
            return std::nullopt;
        if (v->kind != Kind::String)
            throw Refusal{{name(key), std::string("expected a text, got ") + json::KindName(v->kind)}};
        return v->text;
    }

    // An object member, or none when left out or null (if null is allowed).
    const Value* object(std::string_view key, bool nullAllowed) const
    {
        const Value* v = find(key);
        if (!v || (nullAllowed && v->kind == Kind::Null))
            return nullptr;
        if (v->kind != Kind::Object)
            throw Refusal{{name(key), std::string(nullAllowed ? "expected an object or null, got "
                                                              : "expected an object, got ")
                                          + json::KindName(v->kind)}};
        return v;
    }

private:
    const Value& m_object;
    std::string m_prefix;
};

Design readDesign(const Value& root)
{
    const Fields top(root, "");
    // The format first: a newer file may hold anything at all.
    const Value* format = top.find("format");
    if (!format)
        throw Refusal{{"format", "missing: this is not a Flarenwood design"}};
    const double version = top.number(*format, "format");
    if (version != std::floor(version) || version < 1)
        throw Refusal{{"format", "expected 1, got " + shown(format->text)}};
    if (version > kDesignFormat)
        throw Refusal{{"format", "format " + shown(format->text) + " is newer than this program reads ("
                                     + std::to_string(kDesignFormat) + ")"}};

    top.onlyThese({"format", "units", "frequency", "length", "sides", "zones", "thickness", "throatRadius", "paper",
                   "minBendRadius", "kerfWidth", "kerfSkin", "mouthAngle", "plateMargin", "mouth", "driver",
                   "rearChamber", "throatChamber", "voltage", "sourceResistance"});

    UnitSystem units = UnitSystem::Metric;
    if (const auto name = top.text("units")) {
        if (*name == UnitAbbreviation(UnitSystem::Inches))
            units = UnitSystem::Inches;
        else if (*name != UnitAbbreviation(UnitSystem::Metric))
            throw Refusal{{"units", "expected " + UnitNamesText() + ", got \"" + shown(*name) + "\""}};
    }
    Design d = DefaultDesign(units);
    top.read("frequency", d.frequencyHz);
    top.read("length", d.length);
    if (const auto sides = top.whole("sides", 1, 4294967295.0, "expected a whole number from 1 to 4294967295"))
        d.sides = static_cast<std::uint32_t>(*sides);
    if (const Value* zones = top.object("zones", false)) {
        const Fields z(*zones, "zones.");
        z.onlyThese({"high", "medium"});
        z.read("high", d.zones.highEnd);
        z.read("medium", d.zones.mediumEnd);
    }
    top.read("thickness", d.thickness);
    top.read("throatRadius", d.throatRadius);
    if (const auto paper = top.text("paper")) {
        if (!IsDesignPaperName(*paper))
            throw Refusal{{"paper", "expected " + std::string(kPaperNameList) + ", got \"" + shown(*paper) + "\""}};
        d.paper = *paper;
    }
    top.read("minBendRadius", d.minBendRadius);
    top.read("kerfWidth", d.kerfWidth);
    top.read("kerfSkin", d.kerfSkin);
    top.read("mouthAngle", d.mouthAngleDeg);
    top.read("plateMargin", d.plateMargin);
    if (const auto mouth = top.text("mouth")) {
        const auto model = MouthModelFromName(*mouth);
        if (!model)
            throw Refusal{{"mouth", "expected " + MouthNamesText() + ", got \"" + shown(*mouth) + "\""}};
        d.mouth = *model;
    }
    if (const Value* driver = top.object("driver", true)) {
        // A driver is all of its parameters or none: none has a default.
        const Fields p(*driver, "driver.");
        p.onlyThese({"Re", "Le", "Bl", "Mmd", "Cms", "Rms", "Sd"});
        DriverParameters parameters;
        const std::pair<const char*, double*> all[] = {{"Re", &parameters.re},   {"Le", &parameters.le},
                                                       {"Bl", &parameters.bl},   {"Mmd", &parameters.mmd},
                                                       {"Cms", &parameters.cms}, {"Rms", &parameters.rms},
                                                       {"Sd", &parameters.sd}};
        for (const auto& [key, out] : all) {
            const Value* v = p.find(key);
            if (!v)
                throw Refusal{{p.name(key), "missing: a driver needs all of Re, Le, Bl, Mmd, Cms, Rms and Sd"}};
            *out = p.number(*v, key);
        }
        d.driver = parameters;
    }
    top.read("rearChamber", d.rearChamberLitres);
    top.read("throatChamber", d.throatChamberCm3);
    top.read("voltage", d.voltage);
    top.read("sourceResistance", d.sourceResistance);

    if (auto problem = CheckDesign(d))
        throw Refusal{*problem};
    return d;
}

} // namespace

std::string DesignText(const Design& d)
{
    std::string t = "{\n";
    const auto line = [&t](const char* key, const std::string& value, bool last = false) {
        t += "  \"";
        t += key;
        t += "\": ";
        t += value;
        t += last ? "\n" : ",\n";
    };
    const auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };
    line("format", std::to_string(kDesignFormat));
    line("units", quoted(UnitAbbreviation(d.units)));
    line("frequency", FormatShortest(d.frequencyHz));
    line("length", FormatShortest(d.length));
    line("sides", std::to_string(d.sides));
    line("zones", "{\"high\": " + FormatShortest(d.zones.highEnd) + ", \"medium\": " + FormatShortest(d.zones.mediumEnd) + "}");
    line("thickness", FormatShortest(d.thickness));
    line("throatRadius", optionalNumber(d.throatRadius));
    line("paper", quoted(d.paper));
    line("minBendRadius", optionalNumber(d.minBendRadius));
    line("kerfWidth", optionalNumber(d.kerfWidth));
    line("kerfSkin", optionalNumber(d.kerfSkin));
    line("mouthAngle", FormatShortest(d.mouthAngleDeg));
    line("plateMargin", FormatShortest(d.plateMargin));
    line("mouth", quoted(MouthModelName(d.mouth)));
    if (d.driver) {
        const DriverParameters& p = *d.driver;
        line("driver", "{\"Re\": " + FormatShortest(p.re) + ", \"Le\": " + FormatShortest(p.le) + ", \"Bl\": " + FormatShortest(p.bl)
                           + ", \"Mmd\": " + FormatShortest(p.mmd) + ", \"Cms\": " + FormatShortest(p.cms)
                           + ", \"Rms\": " + FormatShortest(p.rms) + ", \"Sd\": " + FormatShortest(p.sd) + "}");
    } else {
        line("driver", "null");
    }
    line("rearChamber", FormatShortest(d.rearChamberLitres));
    line("throatChamber", FormatShortest(d.throatChamberCm3));
    line("voltage", FormatShortest(d.voltage));
    line("sourceResistance", FormatShortest(d.sourceResistance), true);
    t += "}\n";
    return t;
}

DesignReading ReadDesignText(std::string_view text)
{
    const json::Parse parsed = json::ParseJson(text);
    if (!parsed.value)
        return {std::nullopt, {"", "not a design file: not JSON (" + parsed.error + ")"}};
    if (parsed.value->kind != Kind::Object)
        return {std::nullopt,
                {"", std::string("not a design file: the JSON is ") + json::KindName(parsed.value->kind)
                         + ", not an object"}};
    try {
        return {readDesign(*parsed.value), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.problem};
    }
}

} // namespace flarenwood
