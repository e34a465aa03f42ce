// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Measures how much of a text a widget really shows: the height of its dark
// pixels, against the same text drawn with room all round. A caption whose
// descenders are cut off comes out shorter.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

// From the first to the last row of the area (device pixels) that holds a
// dark pixel; 0 when none does.
inline int InkHeight(const QImage& image, const QRect& area)
{
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

inline int FreeInkHeight(const QString& text, const QFont& font, qreal devicePixelRatio)
{
    const QSize size(400, 200);
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    painter.end();
    return InkHeight(image, image.rect());
}
