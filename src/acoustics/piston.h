// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A rigid circular piston in an infinite baffle, seen from far away: the
// stand-in for the mouth when its sound is looked at off the axis.

namespace flarenwood::acoustics {

// 2·J1(x)/x with x = ka·sin θ: the far pressure off the axis over that on it.
double PistonDirectivity(double x);

// The far pressure's directivity at the angle θ (degrees) for ka.
double PistonDirectivityAt(double ka, double angleDeg);

// The whole angle (degrees) between the two directions where the pressure
// is half that on the axis (−6 dB); 180 while it stays above half out to
// the baffle.
double PistonBeamwidthDeg(double ka);

// 10·log10 of the intensity on the axis over the mean over the whole
// sphere: (ka)² / (1 − J1(2ka)/ka), which is 2 (3 dB) for a small piston.
double PistonDirectivityIndex(double ka);

} // namespace flarenwood::acoustics
