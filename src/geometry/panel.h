// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/horn_profile.h"
#include "geometry/panel_refusal.h"
#include "geometry/units.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The exact flat side panel of the polygonal horn.
//
// Each panel is the strip {axis point at x, plus h(x)·n + t·e, |t| <= b(x)/2}
// with n and e fixed: a developable surface. Laid flat, its middle line is a
// straight line, and at the distance s(x) along it the panel is b(x) wide,
// symmetric about it. The table's "x proj" measures the round profile (on r),
// not the panel's middle line (on h = k·r), so the panel has its own lengths
// here, all in closed form and to machine precision.
//
// Everything is in centimetres; angles in radians.

namespace flarenwood {

// What stays the same along one horn's panel.
struct PanelShape {
    double a = 0.0;             // mouth radius of the round horn
    std::uint32_t sides = 0;
    double theta = 0.0;         // pi / N
    double k = 0.0;             // apothem over round radius: h = k·r
    double kR = 0.0;            // circumradius over round radius: R = kR·r
    // The profile when it is not the tractrix of mouth radius a; a is then
    // its mouth radius, and every figure below comes from it instead of the
    // tractrix's closed forms.
    std::shared_ptr<const HornProfile> profile;
};

// No value for fewer than 3 sides (no panel) or a mouth radius that carries
// no profile.
std::optional<PanelShape> MakePanelShape(double mouthRadius, std::uint32_t sides);

// A point of the round profile with w = sqrt(a² − r²) kept apart, since
// near the mouth w would lose its digits if taken from r.
struct ProfilePoint {
    double x = 0.0;
    double r = 0.0;
    double w = 0.0;
};

// The profile at x to machine precision (not the table's 0.000001 cm search);
// the mouth, x = 0, is exactly r = a, w = 0. No value for x < 0, a
// non-finite x, an unusable mouth radius, or an x so far down the throat
// that r is no longer a normal double.
std::optional<ProfilePoint> ExactProfilePoint(double a, double x);

// The same on the shape's profile: the tractrix's as above, or, for another
// profile, the point at x = L − u whose w is r / r': w / r is the cotangent
// of the wall's angle with the axis, as on the tractrix, so every formula
// that takes w only against r holds for any profile.
std::optional<ProfilePoint> ExactProfilePoint(const PanelShape& shape, double x);

// The profile point whose radius is r (0 < r <= a), from the closed form.
std::optional<ProfilePoint> ProfilePointAtRadius(double a, double r);

// The length from the mouth of the plane curve (x, κ·r(x)) up to the point p:
// κ = k gives the panel's middle line, κ = kR its edge, κ = 1 the round profile.
double PanelArcLength(double a, double kappa, const ProfilePoint& p);
// The same from the mouth of the shape's profile.
double PanelArcLength(const PanelShape& shape, double kappa, const ProfilePoint& p);

// One station of the panel: all lengths in cm, bevel in radians.
struct PanelStation {
    double x = 0.0;
    double r = 0.0;
    double h = 0.0;             // apothem: axis to the panel's middle line
    double b = 0.0;             // width of the panel (its acoustic face)
    double s = 0.0;             // middle line length from the mouth
    double edge = 0.0;          // edge (seam) length from the mouth
    double bevel = 0.0;         // saw tilt from square, across the cut edge
    double bOut = 0.0;          // width of the board's outer face
    double rho = 0.0;           // bend radius of the board along its middle line
};

// thickness is the board on the outside of the acoustic surface (cm, >= 0).
PanelStation PanelStationAt(const PanelShape& shape, const ProfilePoint& p, double thickness);
std::optional<PanelStation> PanelStationAtX(const PanelShape& shape, double x, double thickness);

// The x where the radius equals the throat radius; no value unless
// 0 < throatRadius <= a.
std::optional<double> ThroatStation(double a, double throatRadius);

// The sides a horn of flat panels can have. Fewer than 3 make no polygon;
// more than 1000 make panels a fraction of a millimetre wide on any horn a
// person builds, and are most likely a negative count held without its sign
// (the main window keeps −7 as 4294967289).
inline constexpr std::uint32_t kMinPanelSides = 3;
inline constexpr std::uint32_t kMaxPanelSides = 1000;

// What the user asks for: the same inputs as a table run, plus the board
// and an optional throat radius. Lengths in cm.
struct PanelRequest {
    double frequencyHz = 150.0;
    double lengthCm = 100.0;                    // raised to the 2 cm floor
    std::uint32_t sides = 12;
    double thicknessCm = 0.0;
    std::optional<double> throatRadiusCm;       // none: the panel runs to the length
    // Building it from a board: where the panel starts, how tight the board
    // bends, and the kerfs that let it bend tighter (see panel_bend.h).
    double mouthAngleDeg = 90.0;                // the panel starts where the middle line meets the axis at this angle
    std::optional<double> minBendCm;            // the board's smallest bend radius; none: not checked
    std::optional<double> kerfWidthCm;          // the saw's kerf
    std::optional<double> kerfSkinCm;           // the board left under each kerf
    // Another profile than the tractrix: its kind and own inputs. Its cut-off,
    // length and throat radius are the ones above; a file profile brings
    // its own length and throat.
    std::optional<ProfileInputs> profile;
};

// A panel that can be drawn: from startX (the mouth, x = 0, unless a mouth
// angle starts it further in) to endX. Lengths along it (s, edge) count
// from its start.
struct PanelPlan {
    PanelShape shape;
    double frequencyHz = 0.0;                   // as used (at least 1 Hz)
    double lengthCm = 0.0;                      // after the 2 cm floor
    double thicknessCm = 0.0;
    std::optional<double> throatRadiusCm;
    double endX = 0.0;                          // the length, or the throat station if that comes first
    bool endsAtThroat = false;
    double startX = 0.0;                        // where the panel starts, from the tractrix's mouth
    double startS = 0.0;                        // middle line and edge from the mouth to the start
    double startEdge = 0.0;
    double mouthAngleDeg = 90.0;
    std::optional<double> minBendCm;
    std::optional<double> kerfWidthCm;
    std::optional<double> kerfSkinCm;
};

// The plan, or why there is none (panel_refusal.h).
std::variant<PanelPlan, PanelRefusal> PlanPanel(const PanelRequest& request);

// The widest the board's outer face gets anywhere from the panel's start to
// its end: the width of stock every panel is cut from. With a board it
// lies a little way in from the mouth, mostly between two table rows.
struct OuterFaceMaximum {
    double x = 0.0;             // where, on the axis
    double bOut = 0.0;          // the width there, cm
};
OuterFaceMaximum WidestOuterFace(const PanelPlan& plan);
// The same between two places of the panel, fromX <= toX, both within it.
OuterFaceMaximum WidestOuterFaceBetween(const PanelPlan& plan, double fromX, double toX);

// x halfway between the panel's start and its end: where the templates and
// the window give the bevel "at middle".
double PanelMiddleX(const PanelPlan& plan);

// The start, every whole centimetre beyond it, then the panel's end when
// that is not a whole centimetre itself.
std::vector<PanelStation> PanelStations(const PanelPlan& plan);

// Stations at chosen x values (each clamped to [startX, endX]), in the order
// given; s and edge count from the start.
std::vector<PanelStation> PanelStationsAt(const PanelPlan& plan, const std::vector<double>& xs);

} // namespace flarenwood
