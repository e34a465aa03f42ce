// SPDX-License-Identifier: GPL-3.0-or-later
// A template appears whole or not at all.

#include "template/template_detail.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace flarenwood::templ {

WriteResult WriteFileAtomically(const std::string& path, const QByteArray& bytes)
{
    const QString name = QString::fromStdString(path);
    auto fail = [&](const QString& why) {
        return WriteResult{false, QStringLiteral("cannot write %1: %2").arg(name, why).simplified().toStdString()};
    };
    if (name.isEmpty())
        return WriteResult{false, "no file name given"};
    if (QFileInfo(name).isDir())
        return fail(QStringLiteral("it is a directory"));

    // QSaveFile writes to a new file in the same directory and renames it over
    // the target only on commit(); if anything fails, the temporary file is
    // removed and an existing target keeps its old content.
    QSaveFile file(name);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // A write cut short by a full disk or a file size limit leaves Qt with
    // "Unknown error"; the system's own word for it says more.
    const auto why = [&file](int error) {
        const QString qt = file.errorString();
        return error != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error"))
                   ? QString::fromLocal8Bit(std::strerror(error))
                   : qt;
    };
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString reason = why(errno);
        file.cancelWriting();
        return fail(reason);
    }
    errno = 0;
    if (!file.commit())
        return fail(why(errno));
    return {};
}

} // namespace flarenwood::templ
