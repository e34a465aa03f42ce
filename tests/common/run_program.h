// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Another program run as a user runs it: the command-line tool, or one of
// the real readers (ezdxf, poppler, rsvg-convert) that check our files.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramResult {
    int exitCode = -1;     // -1 when the program crashed or had to be killed
    QByteArray out;
    QByteArray err;
};

inline ProgramResult RunProgram(const QString& program, const QStringList& args,
                                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(300000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// What a reader printed when it finished cleanly; otherwise nothing, and a
// warning with what it said, so that the comparison that fails can be read.
inline QByteArray ProgramOutput(const QString& program, const QStringList& args)
{
    const ProgramResult r = RunProgram(program, args);
    if (r.exitCode != 0) {
        qWarning("%s failed: %s", qPrintable(program), r.err.constData());
        return {};
    }
    return r.out;
}
