// SPDX-License-Identifier: GPL-3.0-or-later
// The .flarenwood text. Exact values rather than the boxes' texts: a design
// must reopen to byte-identical tables and templates, and a number written
// shortest with std::to_chars reads back with std::from_chars to the same
// bits, in any locale. The boxes are filled from these numbers, in the unit
// of the file.

#include "design/design.h"
#include "design/design_fields.h"
#include "design/json_reader.h"
#include "geometry/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace flarenwood {

namespace {

using json::Value;
using Kind = json::Value::Kind;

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
    void onlyThese(const std::vector<std::string_view>& known) const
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

// The file's top-level names other than the format: each field of its own,
// and each group ("zones", "driver") once.
std::vector<std::string_view> topLevelNames()
{
    std::vector<std::string_view> names;
    for (const FieldInfo& f : DesignFields()) {
        const std::string_view group = GroupOf(f);
        const std::string_view name = group.empty() ? f.key : group;
        if (names.empty() || names.back() != name)
            names.push_back(name);
    }
    return names;
}

// The fields of one group, in the table's order.
std::vector<const FieldInfo*> groupFields(std::string_view group)
{
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo& f : DesignFields())
        if (GroupOf(f) == group)
            fields.push_back(&f);
    return fields;
}

void readName(const Fields& from, const FieldInfo& f, Design& d)
{
    if (const auto name = from.text(f.key))
        if (!SetFieldName(d, f.id, *name))
            throw Refusal{{std::string(f.key), "expected " + FieldNameChoices(f.id) + ", got \"" + shown(*name) + "\""}};
}

// A number of its own: a whole one is checked here, against the text as
// written; the others' ranges are checked with the design as a whole.
void readNumber(const Fields& from, std::string_view key, const FieldInfo& f, Design& d)
{
    if (f.whole) {
        const Value* v = from.find(key);
        if (!v)
            return;
        const double value = from.number(*v, key);
        if (value != std::floor(value) || !f.range.holds(value))
            throw Refusal{{from.name(key), "expected " + ExpectedText(f) + ", got " + shown(v->text)}};
        SetFieldNumber(d, f.id, value);
    } else if (f.optional) {
        std::optional<double> value = FieldNumber(d, f.id);
        from.read(key, value);
        SetFieldNumber(d, f.id, value);
    } else if (auto value = FieldNumber(d, f.id)) {
        from.read(key, *value);
        SetFieldNumber(d, f.id, value);
    }
}

// An object of fields. One whose fields may be none (the driver) is null or
// all of them, as none has a default; the others' members may be left out.
void readGroup(const Fields& top, std::string_view group, Design& d)
{
    const std::vector<const FieldInfo*> fields = groupFields(group);
    const bool allOrNone = fields.front()->optional;
    const Value* object = top.object(group, allOrNone);
    if (!object)
        return;
    const Fields members(*object, std::string(group) + ".");
    std::vector<std::string_view> known;
    for (const FieldInfo* f : fields)
        known.push_back(SubKey(*f));
    members.onlyThese(known);
    for (const FieldInfo* f : fields) {
        const std::string_view key = SubKey(*f);
        if (!allOrNone) {
            readNumber(members, key, *f, d);
            continue;
        }
        const Value* v = members.find(key);
        if (!v)
            throw Refusal{{members.name(key), "missing: a " + std::string(group) + " needs all of "
                                                  + GroupKeysText(group, "and")}};
        SetFieldNumber(d, f->id, members.number(*v, key));
    }
}

// The profile object of a format 2 file: its name and the inputs of that
// profile only.
DesignProfile readProfile(const Fields& top)
{
    DesignProfile p;
    const Value* object = top.object("profile", false);
    if (!object)
        return p;
    const Fields members(*object, "profile.");
    const auto name = members.text("name");
    if (!name)
        throw Refusal{{"profile.name", "missing"}};
    const auto kind = ProfileKindFromName(*name);
    if (!kind)
        throw Refusal{{"profile.name", "expected \"tractrix\", \"exponential\", \"hypex\", \"conical\", "
                                       "\"waveguide\" or \"file\", got \"" + shown(*name) + "\""}};
    p.kind = *kind;
    switch (p.kind) {
    case ProfileKind::Hypex:
        members.onlyThese({"name", "T"});
        members.read("T", p.hypexT);
        break;
    case ProfileKind::Conical:
        members.onlyThese({"name", "mouthRadius"});
        members.read("mouthRadius", p.mouthRadius);
        break;
    case ProfileKind::Waveguide:
        members.onlyThese({"name", "coverageAngle"});
        members.read("coverageAngle", p.coverageDeg);
        break;
    case ProfileKind::File: {
        members.onlyThese({"name", "points"});
        const Value* points = members.find("points");
        if (!points || points->kind != Kind::Array)
            throw Refusal{{"profile.points", "expected an array of [x, r]"}};
        p.points.reserve(points->items.size());
        for (std::size_t i = 0; i < points->items.size(); ++i) {
            const Value& pair = points->items[i];
            const std::string key = "points[" + std::to_string(i) + "]";
            if (pair.kind != Kind::Array || pair.items.size() != 2)
                throw Refusal{{"profile." + key, "expected [x, r]"}};
            p.points.push_back({members.number(pair.items[0], key), members.number(pair.items[1], key)});
        }
        break;
    }
    case ProfileKind::Tractrix:
    case ProfileKind::Exponential:
        members.onlyThese({"name"});
        break;
    }
    return p;
}

std::string profileText(const DesignProfile& p)
{
    std::string t = "{\"name\": \"" + std::string(ProfileKindName(p.kind)) + "\"";
    switch (p.kind) {
    case ProfileKind::Hypex:
        t += ", \"T\": " + FormatShortest(p.hypexT);
        break;
    case ProfileKind::Conical:
        t += ", \"mouthRadius\": " + (p.mouthRadius ? FormatShortest(*p.mouthRadius) : std::string("null"));
        break;
    case ProfileKind::Waveguide:
        t += ", \"coverageAngle\": " + FormatShortest(p.coverageDeg);
        break;
    case ProfileKind::File:
        t += ", \"points\": [";
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            t += i ? ", [" : "[";
            t += FormatShortest(p.points[i].x) + ", " + FormatShortest(p.points[i].r) + "]";
        }
        t += "]";
        break;
    case ProfileKind::Tractrix:
    case ProfileKind::Exponential:
        break;
    }
    return t + "}";
}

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

    std::vector<std::string_view> known = topLevelNames();
    known.insert(known.begin(), "format");
    if (version >= 2)
        known.push_back("profile");
    top.onlyThese(known);

    // The unit before the rest: the defaults of the fields left out are the
    // unit's own.
    Design units;
    readName(top, FieldOf(FieldId::Units), units);
    Design d = DefaultDesign(units.units);
    std::string_view groupDone;
    for (const FieldInfo& f : DesignFields()) {
        const std::string_view group = GroupOf(f);
        if (!group.empty()) {
            if (group != groupDone)
                readGroup(top, group, d);
            groupDone = group;
        } else if (f.id == FieldId::Units) {
            continue;
        } else if (f.isName) {
            readName(top, f, d);
        } else {
            readNumber(top, f.key, f, d);
        }
    }

    if (version >= 2)
        d.profile = readProfile(top);
    if (auto problem = CheckDesign(d))
        throw Refusal{*problem};
    return d;
}

// A field's value as the file writes it: numbers shortest, a whole number
// as its digits, none as null, a name in quotes.
std::string valueText(const Design& d, const FieldInfo& f)
{
    if (f.isName)
        return "\"" + FieldName(d, f.id) + "\"";
    const auto v = FieldNumber(d, f.id);
    if (!v)
        return "null";
    if (f.whole)
        return std::to_string(static_cast<std::uint64_t>(*v));
    return FormatShortest(*v);
}

} // namespace

std::string DesignText(const Design& d)
{
    // One field a line; a group's fields on one line as an object, or null
    // when none of them holds a value (a design without a driver).
    std::vector<std::pair<std::string_view, std::string>> lines;
    const bool tractrix = d.profile.kind == ProfileKind::Tractrix;
    lines.emplace_back("format", std::to_string(tractrix ? 1 : kDesignFormat));
    const auto fields = DesignFields();
    for (std::size_t i = 0; i < fields.size();) {
        const std::string_view group = GroupOf(fields[i]);
        if (group.empty()) {
            lines.emplace_back(fields[i].key, valueText(d, fields[i]));
            ++i;
            continue;
        }
        std::string object;
        bool any = false;
        for (; i < fields.size() && GroupOf(fields[i]) == group; ++i) {
            object += object.empty() ? "{" : ", ";
            object += "\"" + std::string(SubKey(fields[i])) + "\": " + valueText(d, fields[i]);
            any = any || FieldNumber(d, fields[i].id).has_value();
        }
        lines.emplace_back(group, any ? object + "}" : std::string("null"));
    }
    if (!tractrix)
        lines.emplace_back("profile", profileText(d.profile));
    std::string t = "{\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        t += "  \"";
        t += lines[i].first;
        t += "\": ";
        t += lines[i].second;
        t += i + 1 < lines.size() ? ",\n" : "\n";
    }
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
