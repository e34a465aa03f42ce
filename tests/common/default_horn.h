// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

// The default horn (150 Hz, 12 sides, 100 cm, zones 0.1 and 0.25) as a
// builder checks it by hand: x, r, A, x proj, h and b with two decimals.

struct DefaultHornRow {
    int x;
    const char* cells;   // the six cells, separated by single blanks
};

inline constexpr DefaultHornRow kDefaultHornRows[] = {
    {0, "0.00 36.50 4185.23 0.00 36.08 19.33"},
    {1, "1.00 33.15 3451.84 3.52 32.76 17.56"},
    {2, "2.00 31.27 3071.85 5.64 30.91 16.56"},
    {10, "10.00 22.59 1603.31 17.51 22.33 11.97"},
    {25, "25.00 14.06 621.03 34.82 13.90 7.45"},
    {50, "50.00 6.89 148.97 60.87 6.81 3.65"},
    {100, "100.00 1.74 9.46 111.17 1.72 0.92"},
};

// Rows 0 and 1 as the six cell texts the results table holds.
inline const std::array<std::string, 6> kRow0Cells = {"0.00", "36.50", "4185.23", "0.00", "36.08", "19.33"};
inline const std::array<std::string, 6> kRow1Cells = {"1.00", "33.15", "3451.84", "3.52", "32.76", "17.56"};
