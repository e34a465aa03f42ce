// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The build book: one PDF with everything a builder takes to the bench.
// A cover with the horn and its board, the cut list, each sheet, the saw's
// settings, the kerfs, the formers, the order of assembly with a small
// drawing, and every part at real size tiled over the paper with the
// 100 mm check bars, as the templates are.

#include "build/build_parts.h"
#include "build/sheets.h"
#include "geometry/panel.h"
#include "template/panel_template.h"

#include <string>

namespace flarenwood::templ {

struct BuildBookInputs {
    const PanelPlan& plan;
    const build::HornParts& parts;
    const build::SheetLayout& layout;
    UnitSystem units = UnitSystem::Metric;
    Paper paper = Paper::A4;
    std::string inputsText;     // "45 Hz, 190 cm long, 7 sides"
};

// Needs a QGuiApplication. The file appears whole or not at all.
WriteResult WriteBuildBook(const std::string& path, const BuildBookInputs& book);

} // namespace flarenwood::templ
