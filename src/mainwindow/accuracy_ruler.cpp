// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/accuracy_ruler.h"

#include <cmath>

namespace flarenwood {

// Converts between the accuracy zones and the pixel widths of the ruler's three sections. The
// first two functions turn zones into widths, the default zones keeping the first layout;
// ApplyRulerChange clamps dragged widths and derives new cumulative zone ends from them.
RulerWidths InitialRulerWidths(int width, AccuracyZones zones)
{
    RulerWidths w;
    w.high = static_cast<int>(zones.highEnd * width);      // truncation toward zero
    w.medium = static_cast<int>(zones.mediumEnd * width);
    w.low = width - w.high - w.medium;
    return w;
}

RulerWidths RulerWidthsOf(int width, AccuracyZones zones)
{
    if (zones == AccuracyZones{})
        return InitialRulerWidths(width, zones);
    RulerWidths w;
    w.high = static_cast<int>(std::lround(zones.highEnd * width));
    // With W = 200 and zones 0.1 and 0.3, high is 20 and medium is 60 − 20 = 40, leaving 140 for
    // low.
    w.medium = static_cast<int>(std::lround(zones.mediumEnd * width)) - w.high;
    w.low = width - w.high - w.medium;
    return w;
}

RulerChange ApplyRulerChange(int width, int high, int medium, AccuracyZones current)
{
    RulerChange c;
    if (width <= 0) {
        c.widths = {high, medium, 0};
        c.zones = current;
        return c;
    }
    high = high < 0 ? 0 : high;
    medium = medium < 0 ? 0 : medium;
    // With width 100, high 70 and medium 50, medium is cut to 30, low is 0, and the zones become
    // 0.7 and 1.0.
    if (high >= width) {
        high = width;
        medium = 0;
    } else if (high + medium >= width) {
        medium = width - high;
    }
    c.widths = {high, medium, width - high - medium};
    c.zones.highEnd = static_cast<double>(high) / width;
    c.zones.mediumEnd = static_cast<double>(high + medium) / width;
    return c;
}

} // namespace flarenwood
