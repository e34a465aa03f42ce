// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// In the library flarenwood_template_print (Qt Print Support), apart from
// the template itself, so that the command-line tool links no printing.

#include "template/panel_template.h"

class QPrinter;

namespace flarenwood::templ {

// Prints the panel tiled at 100 % exactly as the PDF is, never fitted.
// A page range set on the printer prints only those pages, numbered as in
// the whole template; a range past its last page is refused.
WriteResult PrintPanel(QPrinter& printer, const PanelPlan& plan, UnitSystem units, Paper paper);

} // namespace flarenwood::templ
