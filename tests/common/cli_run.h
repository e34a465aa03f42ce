// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command-line tool run as a user runs it, for the tests that read what
// it prints. FLARENWOOD_CLI is the tool's path, given by the test's build.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace {

struct Result {
    int exitCode = -1;     // -1 when the tool crashed or had to be killed
    QByteArray out;
    QByteArray err;
};

Result runCli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(FLARENWOOD_CLI), args);
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace
