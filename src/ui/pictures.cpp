#include "ui/pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace flarenwood::ui {

namespace {

QPixmap render(const QString& path)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    // Each drawing declares its size in pixels; it is shown at exactly that
    // size, never scaled to its box.
    QPixmap pixmap(renderer.defaultSize());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

} // namespace

QPixmap Picture(int id)
{
    return render(QStringLiteral(":/pictures/bitmap_%1.svg").arg(id));
}

QIcon ProgramIcon()
{
    return QIcon(render(QStringLiteral(":/pictures/icon_100.svg")));
}

QString ProgramText(const QString& name)
{
    QFile file(QStringLiteral(":/texts/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace flarenwood::ui
