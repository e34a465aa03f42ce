# SPDX-License-Identifier: GPL-3.0-or-later
# Expected values for the bend tests, worked out apart from the program's
# closed forms: the tractrix is taken through its radius r, its slope and
# curvature come from complex-step and central differences of
# x(r) = a ln((a + sqrt(a² − r²)) / r) − sqrt(a² − r²), the arc lengths
# from Gauss-Legendre quadrature in the angle φ with r = a cos φ, and every
# station from bisection on r. Run by hand: /usr/bin/python3 bend_reference.py
import cmath
import math

from gauss_legendre import legendre_nodes

PI = 3.1415926535897          # the program's pi, which sets the mouth radius


def mouth_radius(f):
    return 34400.0 / (2.0 * PI * f)


def x_of_r(a, r):
    w = cmath.sqrt(a * a - r * r)
    return a * cmath.log((a + w) / r) - w


def dx_dr(a, r):
    h = 1e-30 * a
    return x_of_r(a, complex(r, h)).imag / h


def d2x_dr2(a, r):
    # Central differences of the exact slope, with one Richardson step.
    def central(h):
        return (dx_dr(a, r + h) - dx_dr(a, r - h)) / (2 * h)
    h = 1e-3 * min(r, a - r)
    return (4 * central(h / 2) - central(h)) / 3


def apothem_factor(n):
    t = PI / n
    return math.sqrt(t / math.tan(t))


def psi(a, k, r):
    """Angle of the middle line (x, k r) with the axis."""
    return math.atan2(k, -dx_dr(a, r))


def rho(a, k, r):
    """Bend radius of the plane curve (x(r), k r)."""
    xp = dx_dr(a, r)
    xpp = d2x_dr2(a, r)
    return (xp * xp + k * k) ** 1.5 / abs(k * xpp)


GL = legendre_nodes(20)


def arc(a, kappa, r):
    """Length of (x, kappa r) from the mouth to the radius r."""
    phi_end = math.acos(min(1.0, r / a))
    total = 0.0
    pieces = 400
    for p in range(pieces):
        lo = phi_end * p / pieces
        hi = phi_end * (p + 1) / pieces
        for z, wt in GL:
            phi = 0.5 * (lo + hi) + 0.5 * (hi - lo) * z
            # r = a cos φ: dr = −a sin φ dφ, dx/dr = −tan φ
            total += 0.5 * (hi - lo) * wt * a * math.sin(phi) * math.sqrt(math.tan(phi) ** 2 + kappa * kappa)
    return total


def bisect_r(a, fn, target, increasing_in_r):
    lo, hi = 1e-9 * a, a * (1 - 1e-15)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        v = fn(mid)
        if (v < target) == increasing_in_r:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def case(name, f, n, length_cm, throat_cm, t, min_bend, kerf_w, kerf_s, angle_deg, unit=1.0):
    a = mouth_radius(f)
    k = apothem_factor(n)
    kR = k / math.cos(PI / n)
    end_r = throat_cm if throat_cm and x_of_r(a, throat_cm).real < length_cm else None
    end_x = x_of_r(a, end_r).real if end_r else length_cm
    if end_r is None:
        end_r = bisect_r(a, lambda r: x_of_r(a, r).real, end_x, False)
    # The start: psi falls from 90° at the mouth as r falls.
    if angle_deg >= 90:
        start_r = a
    else:
        start_r = bisect_r(a, lambda r: psi(a, k, r), math.radians(angle_deg), True)
    start_x = x_of_r(a, start_r).real if start_r < a else 0.0
    s0 = arc(a, k, start_r) if start_r < a else 0.0
    e0 = arc(a, kR, start_r) if start_r < a else 0.0
    print(f"== {name}: a = {a:.9f}, startX = {start_x / unit:.9f}, start tilt = {90 - (90 - angle_deg):.9f}")
    print(f"   endX = {end_x / unit:.9f}, end tilt = {math.degrees(psi(a, k, end_r)):.9f},"
          f" s(end) = {(arc(a, k, end_r) - s0) / unit:.9f}, edge(end) = {(arc(a, kR, end_r) - e0) / unit:.9f}")
    if min_bend is None:
        return
    limit_r = bisect_r(a, lambda r: rho(a, k, r), min_bend, False)
    limit_r = max(limit_r, end_r)
    if limit_r >= start_r:
        print("   no bend stretch")
        return
    print(f"   bend limit x = {x_of_r(a, limit_r).real / unit:.9f}, s = {(arc(a, k, limit_r) - s0) / unit:.9f}")
    if kerf_w is None:
        return
    phi_a = math.pi / 2 - psi(a, k, start_r) if start_r < a else 0.0
    phi_b = math.pi / 2 - psi(a, k, limit_r)
    theta_k = 2 * math.atan(kerf_w / (2 * (t - kerf_s)))
    count = math.ceil((phi_b - phi_a) / theta_k)
    print(f"   turning {math.degrees(phi_b - phi_a):.9f}°, kerf closes at {math.degrees(theta_k):.9f}°, {count} kerfs")
    for j in range(1, count + 1):
        target = phi_a + (j - 0.5) * (phi_b - phi_a) / count
        r = bisect_r(a, lambda r: math.pi / 2 - psi(a, k, r), target, False)
        print(f"   kerf {j}: x = {x_of_r(a, r).real / unit:.9f}, s = {(arc(a, k, r) - s0) / unit:.9f},"
              f" rho = {rho(a, k, r) / unit:.9f}")


IN = 2.54
case("midrange", 300, 6, 40, 2.5, 1.2, 100, 0.3, 0.2, 90)
case("midrange, mouth angle 60", 300, 6, 40, 2.5, 1.2, 100, 0.3, 0.2, 60)
case("midrange, mouth angle 58.5", 300, 6, 40, 2.5, 1.2, 100, 0.3, 0.2, 58.5)
case("bass 60 Hz, 8 sides", 60, 8, 150, None, 1.8, 200, 0.4, 0.3, 90)
case("150 Hz, 4 sides, inches", 150, 4, 40 * IN, None, 0.75 * IN, 30 * IN, 0.125 * IN, 0.5 * IN, 75, IN)
case("midrange, no stretch from 40°", 300, 6, 40, 2.5, 1.2, 15, 0.3, 0.2, 40)
case("midrange, whole panel bends", 300, 6, 40, 2.5, 1.2, 5000, 0.3, 0.2, 90)
case("builder's midrange, inches", 300, 6, 14 * IN, 1 * IN, 0.5 * IN, 10 * IN, 0.125 * IN, 0.125 * IN, 75, IN)
