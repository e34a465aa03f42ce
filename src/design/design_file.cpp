// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace flarenwood {

namespace {

QString nameOf(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

DesignReading ReadDesignFile(const std::string& path)
{
    const QString name = nameOf(path);
    const auto cannot = [](const QString& why) {
        return DesignReading{std::nullopt, {"", ("cannot read it: " + why).simplified().toStdString()}};
    };
    if (QFileInfo(name).isDir())
        return cannot(QStringLiteral("it is a directory"));
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return cannot(file.errorString());
    // Read one byte beyond the limit, to tell a file that is too large from
    // one that is just large enough, without trusting its reported size.
    const QByteArray bytes = file.read(kLargestProfileDesignFile + 1);
    if (file.error() != QFileDevice::NoError)
        return cannot(file.errorString());
    // Only a profile's points make a design larger than 1 MiB.
    if (bytes.size() > kLargestProfileDesignFile)
        return {std::nullopt, {"", "not a design file: larger than 8 MiB"}};
    if (bytes.size() > kLargestDesignFile && !bytes.contains("\"profile\""))
        return {std::nullopt, {"", "not a design file: larger than 1 MiB"}};
    return ReadDesignText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string WriteDesignFile(const std::string& path, const Design& design)
{
    const QString name = nameOf(path);
    const auto fail = [&](const QString& why) {
        return QStringLiteral("cannot write %1: %2").arg(name, why).simplified().toStdString();
    };
    if (auto problem = CheckDesign(design))
        return "cannot save the design: " + problem->message();
    if (name.isEmpty())
        return "no file name given";
    if (QFileInfo(name).isDir())
        return fail(QStringLiteral("it is a directory"));

    const std::string text = DesignText(design);
    QSaveFile file(name);
    // Never write into the target itself: a failure halfway would leave
    // half a design where a whole one was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return {};
}

} // namespace flarenwood
