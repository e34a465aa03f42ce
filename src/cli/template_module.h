// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "build/build_parts.h"
#include "build/sheets.h"
#include "cli/options.h"
#include "geometry/panel.h"
#include "geometry/plate.h"

#include <optional>

#include <string>

// The templates are painted with Qt Gui and Qt Svg and written with dxflib:
// loading those libraries takes several times longer than a whole table
// run of a short horn. They live in a module of their own beside the tool,
// loaded only when a template is asked for. The tool and the module are
// built together from one tree, so C++ types pass between them as they are.

namespace flarenwood::cli {

struct TemplateModule {
    // The file's format and the paper are settled before anything is
    // written: an empty string when both are good, else the line to refuse
    // with.
    std::string (*check)(const Options& options);
    // Writes options.templatePath for the plan, or for its plate when one
    // is given: an empty string when the file is written whole, else why it
    // is not.
    std::string (*write)(const Options& options, const PanelPlan& plan, const std::optional<PlateShape>& plate,
                         char* programPath);
    // Lays the parts out on sheets and writes the sheets' folder and the
    // build book the job asks for.
    struct BuildOutcome {
        int code = 0;               // 0 done, 2 the parts do not fit the sheets, 1 a file not written
        std::string message;        // one line when code is not 0
        int sheets = 0;
        double areaLowerBound = 0.0;
    };
    struct BuildJob {
        PanelPlan plan;
        build::HornParts parts;
        build::SheetOptions sheets;
        std::string bookPath;       // empty: no book
        std::string sheetDir;       // empty: no sheets' folder
        UnitSystem units = UnitSystem::Metric;
        std::string paper = "a4";
        // The profile's inputs as typed, for the book's cover.
        std::string inputsText;
    };
    BuildOutcome (*build)(const BuildJob& job, char* programPath);
};

// The module's file, looked for beside the executable and then in the
// folder an installation puts it in (lib/<triplet>/flarenwood beside bin).
inline constexpr char kTemplateModuleFile[] = "flarenwood-cli-template.so";
// Its one exported function, which returns its TemplateModule.
inline constexpr char kTemplateModuleEntry[] = "flarenwood_cli_template_module";
using TemplateModuleEntry = const TemplateModule* (*)();

// Loads the module once; no value, and why in error, when it cannot.
const TemplateModule* LoadTemplateModule(std::string& error);

} // namespace flarenwood::cli
