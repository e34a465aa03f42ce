// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/mouth.h"

#include "acoustics/struve.h"

#include <cmath>
#include <numbers>

namespace flarenwood::acoustics {

namespace {

std::complex<double> baffledPiston(double q)
{
    // 1 − J1(2q)/q + j·H1(2q)/q. Below q = 1e-4 both ratios are their first
    // terms to far better than a double's digits, and J1(2q)/q would lose
    // all of them to the subtraction.
    if (q < 1e-4)
        return {q * q / 2.0, 8.0 * q / (3.0 * std::numbers::pi)};
    const double x = 2.0 * q;
    return {1.0 - BesselJ1(x) / q, StruveH1(x) / q};
}

std::complex<double> unflangedPipe(double q)
{
    // A rational fit to the exact result for a thin-walled open pipe: the
    // modulus of the reflection coefficient and the end correction l/a,
    // then z = j·tan(q·l/a + (j/2)·ln|R|). It tends to 1 as q grows, since
    // |R| tends to 0, and holds within 0.015 of the exact value to q = 3.
    const double q2 = q * q;
    const double R = (1.0 + 0.8 * q2) / (1.0 + q2 * (1.3 + q2 * (0.266 + q2 * 0.0263)));
    const double endCorrection = 0.6133 * (1.0 + 0.0599 * q2) / (1.0 + q2 * (0.238 + q2 * (-0.0153 + q2 * 0.0015)));
    const std::complex<double> j(0.0, 1.0);
    if (R <= 0.0)
        return {1.0, 0.0};
    return j * std::tan(std::complex<double>(q * endCorrection, 0.5 * std::log(R)));
}

} // namespace

std::optional<MouthModel> MouthModelFromName(std::string_view name)
{
    if (name == "baffle")
        return MouthModel::Baffle;
    if (name == "free")
        return MouthModel::Free;
    return std::nullopt;
}

std::string_view MouthModelName(MouthModel model)
{
    return model == MouthModel::Free ? "free" : "baffle";
}

double RadiationSolidAngle(MouthModel model)
{
    return model == MouthModel::Free ? 4.0 * std::numbers::pi : 2.0 * std::numbers::pi;
}

std::complex<double> MouthImpedance(MouthModel model, double q)
{
    return model == MouthModel::Free ? unflangedPipe(q) : baffledPiston(q);
}

} // namespace flarenwood::acoustics
