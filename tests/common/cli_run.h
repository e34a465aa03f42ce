// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command-line tool run as a user runs it, for the tests that read what
// it prints. FLARENWOOD_CLI is the tool's path, given by the test's build.

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace {

struct Result {
    int exitCode = -1;     // -1 when the tool crashed or had to be killed
    QByteArray out;
    QByteArray err;
};

Result runCli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FLARENWOOD_CLI), args);
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The cells of a tsv or csv table, the header line first. A blank line
// within the text stays a row of its own, so that a stray one shows.
[[maybe_unused]] QList<QByteArrayList> cellsOf(const QByteArray& text, char separator)
{
    QList<QByteArrayList> rows;
    for (const QByteArray& line : text.split('\n'))
        rows.append(line.split(separator));
    if (!rows.isEmpty() && rows.back() == QByteArrayList{QByteArray()})
        rows.removeLast();      // after the last line feed
    return rows;
}

} // namespace
