// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command-line tool run as a user runs it, for the tests that read what
// it prints. FLARENWOOD_CLI is the tool's path, given by the test's build.

#include "common/run_program.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>

namespace {

using Result = ProgramResult;

Result runCli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    return RunProgram(QStringLiteral(FLARENWOOD_CLI), args, env);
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
