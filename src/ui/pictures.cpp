// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace flarenwood::ui {

namespace {

QPixmap render(const QString& path, const QSize& size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize logical = size.isValid() ? size : renderer.defaultSize();
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap(logical * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), logical));
    return pixmap;
}

} // namespace

QPixmap Picture(int id, qreal devicePixelRatio)
{
    // Each drawing declares its size in pixels; it is shown at exactly that
    // size, never scaled to its box.
    return render(QStringLiteral(":/pictures/bitmap_%1.svg").arg(id), {}, devicePixelRatio);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(render(QStringLiteral(":/pictures/icon_100.svg"), QSize(side, side), 1.0));
    return icon;
}

QString ProgramText(const QString& name)
{
    QFile file(QStringLiteral(":/texts/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace flarenwood::ui
