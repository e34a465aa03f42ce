# SPDX-License-Identifier: GPL-3.0-or-later
# Expected values for the profile tests, worked out apart from the program:
# each radius is written here from its definition, its slope comes from
# the complex step, its curvature from central differences of that slope
# with one Richardson step, and the arc lengths from composite
# Gauss-Legendre quadrature (the tractrix through its radius, x(r), where
# its slope is infinite at the mouth). Run by hand:
#     /usr/bin/python3 profile_reference.py
import cmath
import math

from gauss_legendre import legendre_nodes

PI = 3.1415926535897          # the program's pi
C = 34400.0                   # cm/s


def x0(fc):
    return C / (2 * PI * fc)


def exponential(fc, rt):
    return lambda u: rt * cmath.exp(u / x0(fc))


def hypex(fc, rt, t):
    return lambda u: rt * (cmath.cosh(u / x0(fc)) + t * cmath.sinh(u / x0(fc)))


def conical(rt, rm, length):
    return lambda u: rt + u * (rm - rt) / length


def waveguide(rt, deg):
    tn = math.tan(math.radians(deg))
    return lambda u: cmath.sqrt(rt * rt + (u * tn) ** 2)


def slope(f, u):
    h = 1e-20
    return f(complex(u, h)).imag / h


def curvature(f, u, scale):
    def central(h):
        return (slope(f, u + h) - slope(f, u - h)) / (2 * h)
    h = 1e-3 * scale
    return (4 * central(h / 2) - central(h)) / 3


GL = legendre_nodes(20)


def gauss(g, lo, hi, pieces=4000):
    total = 0.0
    step = (hi - lo) / pieces
    for i in range(pieces):
        a = lo + i * step
        for z, w in GL:
            total += w * g(a + step * (z + 1) / 2) * step / 2
    return total


def arc(f, kappa, u0, u1):
    return gauss(lambda u: math.hypot(1.0, kappa * slope(f, u)), u0, u1)


# The tractrix of mouth radius a, through x(r) measured from its mouth.
def tractrix_x(a, r):
    w = cmath.sqrt(a * a - r * r)
    return a * cmath.log((a + w) / r) - w


def tractrix_r(a, x):
    lo, hi = 1e-300, a
    for _ in range(200):
        m = (lo + hi) / 2
        if tractrix_x(a, m).real > x:
            lo = m
        else:
            hi = m
    return (lo + hi) / 2


def tractrix_case(fc, length, u, kappa):
    a = C / (2 * PI * fc)
    r = tractrix_r(a, length - u)
    def dr_du(rr):      # x = L - u, so dr/du = -1 / (dx/dr)
        h = 1e-20 * a
        return -1.0 / (tractrix_x(a, complex(rr, h)).imag / h)
    d1 = dr_du(r)
    def central(h):
        return (dr_du(r + h) - dr_du(r - h)) / (2 * h)
    h = 1e-4 * r
    d2 = (4 * central(h / 2) - central(h)) / 3 * d1
    r0 = tractrix_r(a, length)
    def ds_dr(rr):
        h = 1e-20 * a
        return math.hypot(tractrix_x(a, complex(rr, h)).imag / h, kappa)
    s = gauss(ds_dr, r0, r)
    return r, d1, d2, s


CASES = [
    # name, profile, length, u, kappa
    ("exponential 70 Hz", exponential(70, 2.5), 150.0, 75.0, 0.95),
    ("exponential 70 Hz mouth", exponential(70, 2.5), 150.0, 150.0, 1.0),
    ("exponential 500 Hz", exponential(500, 1.0), 30.0, 12.5, 1.02),
    ("hypex T 0", hypex(70, 2.5, 0.0), 150.0, 40.0, 0.95),
    ("hypex T 0 throat", hypex(70, 2.5, 0.0), 150.0, 0.0, 1.0),
    ("hypex T 0.6", hypex(100, 3.0, 0.6), 100.0, 100.0, 0.98),
    ("conical rm = rt", conical(5.0, 5.0, 50.0), 50.0, 30.0, 0.95),
    ("conical", conical(2.0, 36.499311, 100.0), 100.0, 60.0, 1.03),
    ("waveguide 89.9", waveguide(2.5, 89.9), 20.0, 0.01, 0.95),
    ("waveguide 89.9 mouth", waveguide(2.5, 89.9), 20.0, 20.0, 1.0),
    ("waveguide 45", waveguide(1.27, 45.0), 30.0, 10.0, 0.97),
]

def main():
    for name, f, length, u, kappa in CASES:
        r = f(u).real
        d1 = slope(f, u)
        d2 = curvature(f, u, u if 0 < u < 1 else max(u, 1.0))
        s = arc(f, kappa, 0.0, u) if u > 0 else 0.0
        print(f'    QTest::newRow("{name}") << P << {u!r} << {kappa!r} << {r:.15g} << {d1:.15g} << {d2:.12g} << {s:.15g};')

    for fc, length, u, kappa in [(150.0, 100.0, 20.0, 0.95), (70.0, 150.0, 120.0, 1.0)]:
        r, d1, d2, s = tractrix_case(fc, length, u, kappa)
        print(f'    QTest::newRow("tractrix {fc:g} Hz") << P << {u!r} << {kappa!r} << {r:.15g} << {d1:.15g} << {d2:.12g} << {s:.15g};')


if __name__ == "__main__":
    main()
