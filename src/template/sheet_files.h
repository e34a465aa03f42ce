// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sheets for a shop: one R12 DXF per sheet, 1:1 in millimetres, the
// parts where the nesting put them (CUT, MARK, KERF, their labels on
// TEXT, the sheet's edge on layer 0), and the cut list as CSV beside them.

#include "build/sheets.h"
#include "template/panel_template.h"

#include <QByteArray>

#include <string>

namespace flarenwood::templ {

// Empty with a message when the DXF library fails.
QByteArray SheetDxfBytes(const build::SheetLayout& layout, int sheet, std::string& error);

// sheet-1.dxf, sheet-2.dxf, ... and cut-list.csv in dir, made if missing.
WriteResult WriteSheetFiles(const std::string& dir, const build::SheetLayout& layout);

} // namespace flarenwood::templ
