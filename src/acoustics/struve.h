// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Struve function H1, which the baffled piston's reactance needs, to an
// absolute accuracy of 1e-8 for every x >= 0 (and much better below 20).

namespace flarenwood::acoustics {

double StruveH1(double x);

} // namespace flarenwood::acoustics
