// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/table_format.h"

#include <QString>

#include <string>

namespace flarenwood {

class ResultsModel;

// The finished rows of the model, from row 0 down to the first row not yet
// calculated, as the command-line tool writes a table in that format.
std::string FinishedRowsTable(const ResultsModel& model, TableFormat format);

// Writes them to path whole or not at all: an existing file is only replaced
// once the new one is complete. Returns what went wrong, empty on success.
QString SaveFinishedRows(const ResultsModel& model, TableFormat format, const QString& path);

} // namespace flarenwood
