// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command-line tool run as a user runs it, for the tests that read what
// it prints. FLARENWOOD_CLI is the tool's path, given by the test's build.

#include "common/run_program.h"

namespace {

using Result = ProgramResult;

Result runCli(const QStringList& args)
{
    return RunProgram(QStringLiteral(FLARENWOOD_CLI), args);
}

} // namespace
