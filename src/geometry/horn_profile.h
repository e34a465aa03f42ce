// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/units.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The profile of a horn as a choice: the radius of the round horn of the
// same area along its length, with its first and second derivatives.
//
// u is the distance from the throat (0 to the length L), so that every
// flaring profile rises with u; the panel keeps measuring x = L − u from
// the mouth. Lengths in centimetres, derivatives taken over u.

namespace flarenwood {

enum class ProfileKind { Tractrix, Exponential, Hypex, Conical, Waveguide, File };

// "tractrix", "exponential", "hypex", "conical", "waveguide", "file": as the
// tool and the design file spell them.
const char* ProfileKindName(ProfileKind kind);
std::optional<ProfileKind> ProfileKindFromName(std::string_view name);

// One point of a profile read from a file: x from the mouth, r, both in cm.
struct ProfileFilePoint {
    double x = 0.0;
    double r = 0.0;
    bool operator==(const ProfileFilePoint&) const = default;
};

// What a profile is made from. Only the inputs of the chosen kind count;
// the others keep their values so that switching back finds them again.
struct ProfileInputs {
    ProfileKind kind = ProfileKind::Tractrix;
    double frequencyHz = 150.0;                 // the tractrix's, the exponential's and the hypex's cut-off
    double lengthCm = 100.0;                    // L; a file profile takes its own
    std::optional<double> throatRadiusCm;       // r_t; optional for the tractrix only
    double hypexT = 1.0;                        // T >= 0; 1 is the exponential
    std::optional<double> mouthRadiusCm;        // the conical's r_m; none: the tractrix's a for fc
    double coverageDeg = 45.0;                  // the waveguide's half-angle, 0 < θ < 90
    std::vector<ProfileFilePoint> filePoints;   // sorted by x, from the mouth
    bool operator==(const ProfileInputs&) const = default;
};

// r, r' and r'' at one u.
struct ProfileValues {
    double r = 0.0;
    double dr = 0.0;
    double d2r = 0.0;
};

class HornProfile {
public:
    ProfileKind kind() const { return m_kind; }
    double length() const { return m_length; }
    double throatRadius() const { return radius(0.0); }
    double mouthRadius() const { return radius(m_length); }

    // u is clamped to [0, L].
    double radius(double u) const;
    ProfileValues at(double u) const;

    // The length of the plane curve (u, κ·r(u)) between u0 and u1 (either
    // order; the result is >= 0): κ = 1 the round profile, κ = k the
    // panel's middle line, κ = kR its edge. Closed forms where the profile
    // has one, adaptive quadrature to 1e-9 relative where not.
    double arcLength(double kappa, double u0, double u1) const;

private:
    friend std::variant<HornProfile, std::string> MakeHornProfile(const ProfileInputs& inputs);
    double quadrature(double kappa, double u0, double u1) const;
    double splineArc(double kappa, double u0, double u1) const;
    // The file's spline piece u lies in (the last one at and past its end),
    // the arc of (u, κ·r) over part of piece i, and r' on piece i.
    std::size_t piece(double u) const;
    double pieceArc(double kappa, std::size_t i, double u0, double u1) const;
    double pieceSlope(std::size_t i, double u) const;

    ProfileKind m_kind = ProfileKind::Tractrix;
    double m_length = 0.0;
    double m_x0 = 0.0;          // c / (2π fc), cm
    double m_throat = 0.0;      // r_t
    double m_a = 0.0;           // the tractrix's mouth radius
    double m_t = 1.0;           // hypex T
    double m_slope = 0.0;       // the conical's (r_m − r_t) / L
    double m_tan = 0.0;         // the waveguide's tan θ
    // The file's spline in u: knots ascending from the throat, with r and
    // the second derivative at each.
    std::vector<double> m_u;
    std::vector<double> m_r;
    std::vector<double> m_m;
    // The file's arc lengths from the throat to each knot, worked out once
    // for each κ asked (a panel asks two: its middle line and its edge),
    // shared by the copies of one profile and guarded for the threads that
    // may draw it at once.
    struct ArcTables;
    std::shared_ptr<ArcTables> m_arcs;
    std::shared_ptr<const std::vector<double>> knotArcs(double kappa) const;
};

// The profile, or one line saying which input is missing or out of range.
// The length is raised to the program's floor as every run does.
std::variant<HornProfile, std::string> MakeHornProfile(const ProfileInputs& inputs);

// The profile and its inputs in words, to name a curve kept for comparison:
// "exponential, fc 70 Hz, throat 2.5 cm, 150 cm"; lengths in the unit given.
std::string ProfileDescription(const ProfileInputs& inputs, UnitSystem units = UnitSystem::Metric);

} // namespace flarenwood
