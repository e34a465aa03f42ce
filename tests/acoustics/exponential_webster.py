# SPDX-License-Identifier: GPL-3.0-or-later
# The throat impedance of a finite exponential horn loaded at its mouth by
# rho*c/S_mouth, by integrating Webster's equation
#     p'' + (S'/S) p' + k^2 p = 0,   S'/S = 2/x0,
# with classical fourth-order Runge-Kutta from the mouth (p = 1, p' = -jk)
# to the throat, where z = -jk p / p'. Independent of the program's chain of
# exact cones. Run by hand: /usr/bin/python3 exponential_webster.py
import math

PI = 3.1415926535897
C = 34400.0             # cm/s


def throat_z(fc, length, f, steps=200000):
    x0 = C / (2 * PI * fc)
    k = 2 * PI * f / C
    flare = 2.0 / x0
    h = -length / steps
    p, q = 1.0 + 0j, -1j * k

    def deriv(p, q):
        return q, -flare * q - k * k * p

    for _ in range(steps):
        k1p, k1q = deriv(p, q)
        k2p, k2q = deriv(p + h / 2 * k1p, q + h / 2 * k1q)
        k3p, k3q = deriv(p + h / 2 * k2p, q + h / 2 * k2q)
        k4p, k4q = deriv(p + h * k3p, q + h * k3q)
        p += h / 6 * (k1p + 2 * k2p + 2 * k3p + k4p)
        q += h / 6 * (k1q + 2 * k2q + 2 * k3q + k4q)
    return -1j * k * p / q


for f in (150.0, 300.0, 1000.0):
    z = throat_z(100.0, 100.0, f)
    print(f'    QTest::newRow("{f:g} Hz") << {f!r} << {z.real:.9f} << {z.imag:.9f};')
