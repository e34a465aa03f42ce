// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The papers the panel window lays its tiles out for, as the paper box and
// the printer name them.

#include "template/panel_template.h"

#include <QPageSize>
#include <QString>

namespace flarenwood {

inline constexpr templ::Paper kPapers[] = {templ::Paper::A4, templ::Paper::Letter, templ::Paper::A3,
                                           templ::Paper::A2, templ::Paper::A1,     templ::Paper::A0};

inline QString PaperTitle(templ::Paper paper)
{
    switch (paper) {
    case templ::Paper::Letter:
        return QStringLiteral("Letter");
    default:
        return QString::fromLatin1(templ::PaperName(paper)).toUpper();
    }
}

} // namespace flarenwood
