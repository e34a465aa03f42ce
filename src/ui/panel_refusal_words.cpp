// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panel_refusal_words.h"

#include "geometry/panel.h"

#include <QCoreApplication>

namespace flarenwood::ui {

namespace {

// The translation context of these words.
struct PanelRefusalTexts {
    Q_DECLARE_TR_FUNCTIONS(PanelRefusal)
};

} // namespace

QString PanelRefusalWords(const PanelRefusal& refusal, UnitSystem units)
{
    using P = PanelRefusal::Problem;
    using T = PanelRefusalTexts;
    const PanelRefusalFigures figures = FiguresOf(refusal, units);
    const QString length = QString::fromStdString(figures.length);
    switch (refusal.problem) {
    case P::SidesOutOfRange:
        if (!figures.wrapped.empty())
            return T::tr("a horn of flat panels needs %1 to %2 sides, not %3 (%4 wrapped around)")
                .arg(kMinPanelSides)
                .arg(kMaxPanelSides)
                .arg(QString::fromStdString(figures.count), QString::fromStdString(figures.wrapped));
        return T::tr("a horn of flat panels needs %1 to %2 sides, not %3")
            .arg(kMinPanelSides)
            .arg(kMaxPanelSides)
            .arg(QString::fromStdString(figures.count));
    case P::NegativeThickness:
        return T::tr("the board thickness must be 0 or more");
    case P::NoProfile:
        return T::tr("this frequency gives no usable horn profile");
    case P::NoFrequency:
        return T::tr("the Low freq box holds no frequency");
    case P::BoardTooThick:
        return T::tr("the board thickness must be less than the mouth radius (%1)").arg(length);
    case P::ThroatOutOfRange:
        return T::tr("the throat radius must be more than 0 and less than the mouth radius (%1)").arg(length);
    case P::BeyondReach:
        return T::tr("a length of %1 is beyond the reach of the tractrix profile at this frequency").arg(length);
    case P::MouthAngleOutOfRange:
        return T::tr("the mouth angle must be more than 0 and at most 90 degrees");
    case P::StartBeyondEnd:
        return T::tr("a mouth angle of %1 degrees starts the panel at or beyond its end (x = %2)")
            .arg(QString::fromStdString(figures.angle), length);
    case P::NoStart:
        return T::tr("the mouth angle gives no start on the profile");
    case P::BendRadiusNotPositive:
        return T::tr("the board's smallest bend radius must be more than 0");
    case P::KerfWithoutSkin:
        return T::tr("kerfs need both the kerf width and the skin left under them");
    case P::KerfWidthNotPositive:
        return T::tr("the kerf width must be more than 0");
    case P::KerfSkinNotPositive:
        return T::tr("the skin left under a kerf must be more than 0");
    case P::KerfsWithoutBendRadius:
        return T::tr("kerfs need the board's smallest bend radius");
    case P::BoardNotThickerThanSkin:
        return T::tr("kerfs need a board thicker than the skin left under them (%1)").arg(length);
    case P::TooManyKerfs:
        return T::tr("the bend would take more than %1 kerfs: a wider kerf or a thicker skin takes fewer")
            .arg(QString::fromStdString(figures.count));
    case P::ProfileRefused:
        // The profile's own words on its inputs, as the core gives them.
        return QString::fromStdString(refusal.text);
    }
    return T::tr("no panel");
}

} // namespace flarenwood::ui
