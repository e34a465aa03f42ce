# SPDX-License-Identifier: GPL-3.0-or-later
# Expected values for the panel on profiles other than the tractrix, worked
# out apart from the program: the bevel as half the angle between the
# normals of two neighbouring panels in space, the bend radius from the
# curvature of (u, k r(u)) by differences, the lengths by Gauss-Legendre
# quadrature, the mouth angle's start by bisection on the slope. Run by hand:
#     /usr/bin/python3 panel_profile_reference.py
import math

from profile_reference import PI, arc, curvature, exponential, slope, waveguide


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def bevel(n, k, m):
    """Half the angle between the normals of panels 0 and 1, whose middle
    lines run along (1, k m) in their planes (axis first)."""
    t = PI / n
    normals = []
    for j in (0, 1):
        phi = 2 * t * j
        radial = (0.0, math.cos(phi), math.sin(phi))
        across = (0.0, -math.sin(phi), math.cos(phi))
        along = (1.0, k * m * radial[1], k * m * radial[2])
        normals.append(cross(along, across))
    a, b = normals
    dot = sum(x * y for x, y in zip(a, b))
    na = math.sqrt(sum(x * x for x in a))
    nb = math.sqrt(sum(x * x for x in b))
    return math.acos(dot / (na * nb)) / 2


def station(name, f, length, n, x):
    t = PI / n
    k = math.sqrt(t / math.tan(t))
    kr = k / math.cos(t)
    u = length - x
    r = f(u).real
    m = slope(f, u)
    d2 = curvature(f, u, max(u, 1.0))
    s = arc(f, k, u, length)
    edge = arc(f, kr, u, length)
    rho = (1 + (k * m) ** 2) ** 1.5 / (k * abs(d2))
    print(f'    QTest::newRow("{name}") << P << {n} << {x!r} << {k * r:.15g} << {s:.15g} << {edge:.15g} '
          f'<< {math.degrees(bevel(n, k, m)):.12g} << {rho:.12g};')


def start(name, f, length, n, psi):
    t = PI / n
    k = math.sqrt(t / math.tan(t))
    lo, hi = 0.0, length
    for _ in range(200):
        mid = (lo + hi) / 2
        if math.degrees(math.atan(k * slope(f, length - mid))) > psi:
            lo = mid
        else:
            hi = mid
    print(f'    QTest::newRow("{name}") << P << {n} << {psi!r} << {(lo + hi) / 2:.12g};')


station("exponential 70 Hz at 50", exponential(70, 2.5), 150.0, 12, 50.0)
station("exponential 70 Hz at 140", exponential(70, 2.5), 150.0, 6, 140.0)
station("waveguide 80 at 19.9", waveguide(2.5, 80.0), 20.0, 8, 19.9)
station("waveguide 80 at 5", waveguide(2.5, 80.0), 20.0, 8, 5.0)
start("exponential 70 Hz at 10 degrees", exponential(70, 2.5), 150.0, 12, 10.0)
start("waveguide 80 at 75 degrees", waveguide(2.5, 80.0), 20.0, 8, 75.0)
