// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/cut_list.h"

#include "geometry/number_text.h"

#include <set>

namespace flarenwood::build {

std::vector<CutListRow> CutList(const SheetLayout& layout)
{
    // For each part, the 1-based numbers of the sheets it lies on; the set sorts them and keeps
    // each only once, so copies on sheets 0, 2 and 2 read "1 3".
    std::vector<std::set<int>> on(layout.parts.size());
    for (std::size_t s = 0; s < layout.sheets.size(); ++s)
        for (const PlacedPart& p : layout.sheets[s])
            on[p.part].insert(static_cast<int>(s) + 1);
    std::vector<CutListRow> rows;
    for (std::size_t i = 0; i < layout.parts.size(); ++i) {
        const BuildPart& part = layout.parts[i];
        const Extent e = ExtentOf(part.outline);
        CutListRow row;
        row.part = part.name;
        row.count = part.count;
        // Length the longer side, as a board is named.
        row.lengthMm = std::max(e.width(), e.height());
        row.widthMm = std::min(e.width(), e.height());
        if (part.grainAlong) {
            row.lengthMm = e.width();
            row.widthMm = e.height();
        }
        row.thicknessMm = part.thicknessMm;
        for (int s : on[i])
            row.sheets += (row.sheets.empty() ? "" : " ") + std::to_string(s);
        row.note = part.note;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string CutListCsv(const SheetLayout& layout)
{
    // The note is kept in the rows but not written to the CSV.
    std::string out = "part,count,length,width,thickness,sheet\n";
    for (const CutListRow& r : CutList(layout))
        out += r.part + "," + std::to_string(r.count) + "," + FormatFixed(r.lengthMm, 1) + ","
               + FormatFixed(r.widthMm, 1) + "," + FormatFixed(r.thicknessMm, 1) + "," + r.sheets + "\n";
    return out;
}

} // namespace flarenwood::build
