// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/build_options.h"

#include "build/driver_mount.h"
#include "build/sheet_size.h"

namespace flarenwood::cli {

namespace {

UsageError badValue(std::string_view option, std::string_view value, std::string_view expected)
{
    return {"flarenwood-cli: invalid value '" + OneLine(value) + "' for " + std::string(option) + ": expected "
            + std::string(expected)};
}

} // namespace

std::optional<UsageError> ReadBuildOption(const OptionRow& row, std::string_view value, Options& o)
{
    const std::string_view name = row.name;
    if (name == "--build-book" || name == "--sheet-layout") {
        if (value.empty())
            return badValue(name, value, name == "--build-book" ? "a file name" : "a folder");
        (name == "--build-book" ? o.buildBookPath : o.sheetLayoutDir) = value;
        return std::nullopt;
    }
    o.seenBuildOption = true;
    if (name == "--sheet") {
        const auto sheet = build::ParseSheetSize(value);
        if (const auto* error = std::get_if<std::string>(&sheet))
            return UsageError{"flarenwood-cli: " + OneLine(*error) + ", not '" + OneLine(value) + "'"};
        o.sheet = value;
        return std::nullopt;
    }
    if (name == "--driver-mount") {
        const auto mount = build::ParseDriverMount(value);
        if (const auto* error = std::get_if<std::string>(&mount))
            return UsageError{"flarenwood-cli: " + OneLine(*error) + ", not '" + OneLine(value) + "'"};
        o.driverMount = value;
        return std::nullopt;
    }
    if (name == "--formers") {
        const auto v = StrictWholeNumber(value);
        if (!v || !OptionRange(row).holds(static_cast<double>(*v)))
            return badValue(name, value, OptionExpectedText(row));
        o.formers = static_cast<std::uint32_t>(*v);
        o.formerSpacing.reset();
        return std::nullopt;
    }
    const auto v = StrictNumber(value);
    if (!v || !OptionRange(row).holds(*v))
        return badValue(name, value, name == "--former-spacing" ? "a length above 0" : OptionExpectedText(row));
    if (name == "--saw-kerf")
        o.sawKerfMm = *v;
    else if (name == "--sheet-trim")
        o.sheetTrimMm = *v;
    else if (name == "--former-spacing")
        o.formerSpacing = *v;
    else if (name == "--exit-diameter")
        o.exitDiameterMm = *v;
    return std::nullopt;
}

std::optional<UsageError> CheckBuildOptions(const Options& o)
{
    const bool building = !o.buildBookPath.empty() || !o.sheetLayoutDir.empty() || o.sawTable;
    if (o.seenBuildOption && !building)
        return UsageError{"flarenwood-cli: the sheet, former and driver options need --build-book, --sheet-layout "
                          "or --saw-table"};
    if (!building)
        return std::nullopt;
    if (o.acoustics || o.panel || o.kerfs || !o.templatePath.empty())
        return UsageError{"flarenwood-cli: --build-book, --sheet-layout and --saw-table cannot be combined with "
                          "--acoustics, --panel, --kerfs or --template"};
    return std::nullopt;
}

} // namespace flarenwood::cli
