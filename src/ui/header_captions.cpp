// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/header_captions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProxyStyle>

namespace flarenwood::ui {

namespace {

// The application's style, except that a caption may fill its section.
class NoHeaderMarginStyle : public QProxyStyle {
public:
    NoHeaderMarginStyle() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_HeaderMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void FitCaptionsToHeight(QHeaderView* header)
{
    auto* style = new NoHeaderMarginStyle;
    style->setParent(header);   // a widget does not own the style it is given
    header->setStyle(style);

    // One pixel of border above and below the line.
    const int room = header->height() - 2;
    QFont font = header->font();
    if (font.pointSizeF() <= 0)
        return;   // a font sized in pixels is left as it was given
    for (qreal points = font.pointSizeF(); points > 4.0; points -= 0.5) {
        font.setPointSizeF(points);
        if (QFontMetrics(font).height() <= room)
            break;
    }
    header->setFont(font);
}

} // namespace flarenwood::ui
