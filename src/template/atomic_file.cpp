// SPDX-License-Identifier: GPL-3.0-or-later
// A template appears whole or not at all.

#include "template/template_detail.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return {};
}

} // namespace flarenwood::templ
