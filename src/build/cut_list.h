// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cut list: one row per part as laid out (a split part's pieces each
// a row of their own), with its size, board and the sheets it lies on.

#include "build/sheets.h"

#include <string>
#include <vector>

namespace flarenwood::build {

struct CutListRow {
    std::string part;
    int count = 0;
    double lengthMm = 0.0;      // the outline's extent along its frame's x
    double widthMm = 0.0;
    double thicknessMm = 0.0;
    std::string sheets;         // "1", or "1 2" where the copies lie on several
    std::string note;
};

std::vector<CutListRow> CutList(const SheetLayout& layout);

// part,count,length,width,thickness,sheet: lengths in mm with one decimal,
// a header line, no quoting needed (names hold no commas).
std::string CutListCsv(const SheetLayout& layout);

} // namespace flarenwood::build
