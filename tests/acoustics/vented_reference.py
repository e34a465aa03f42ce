#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A driver on a horn with a ported chamber behind it, worked out on its own
# as a system of four linear equations in the current I, the diaphragm's
# velocity v, the pressure p_f in front of it and p_r in the chamber,
# solved by Gaussian elimination.
#
#   usage: vented_reference.py F ZH_RE ZH_IM UM_RE UM_IM MOUTH
#   ZH: the horn's acoustic impedance at the throat; UM: the mouth's volume
#   velocity per pascal at the throat; MOUTH: baffle or free.
# Prints: |Ze| ohm, peak excursion mm, peak port air speed m/s, power SPL
# dB over the mouth's own solid angle, on-axis SPL dB at 1 m.

import cmath
import math
import sys

RHO, C = 1.205, 344.0
# The driver of the worked examples on a 2 litre chamber with a port of
# 10 cm^2, 10 cm long, and a 10 cm^3 throat chamber, at 2.83 V.
RE, LE, BL, MMD, CMS, RMS, SD = 6.0, 0.05e-3, 15.0, 3.0e-3, 0.03e-3, 1.5, 40e-4
V_REAR, V_FRONT, EG = 2.0e-3, 10e-6, 2.83
PORT_AREA, PORT_LENGTH = 10e-4, 0.10


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(m[r][col]))
        m[col], m[piv] = m[piv], m[col]
        for r in range(n):
            if r != col:
                factor = m[r][col] / m[col][col]
                m[r] = [x - factor * y for x, y in zip(m[r], m[col])]
    return [m[i][n] / m[i][i] for i in range(n)]


def main():
    f = float(sys.argv[1])
    zh = complex(float(sys.argv[2]), float(sys.argv[3]))
    um = complex(float(sys.argv[4]), float(sys.argv[5]))
    free = sys.argv[6] == "free"
    w = 2 * math.pi * f
    jw = 1j * w
    radius = math.sqrt(PORT_AREA / math.pi)
    mass = RHO * (PORT_LENGTH + 0.85 * radius + 0.61 * radius) / PORT_AREA
    resistance = RHO * w * w / (2 * math.pi * C) * (0.5 if free else 1.0)
    zp = resistance + jw * mass
    cf = V_FRONT / (RHO * C * C)
    cr = V_REAR / (RHO * C * C)
    zmech = RMS + jw * MMD + 1 / (jw * CMS)
    # Unknowns I, v, p_f, p_r; the port's outward flow is p_r / zp.
    a = [
        [RE + jw * LE, BL, 0, 0],                    # Eg = Ze_blocked I + Bl v
        [BL, -zmech, -SD, SD],                       # Bl I = zmech v + Sd p_f - Sd p_r
        [0, SD, -(1 / zh + jw * cf), 0],             # Sd v flows into the horn and the throat chamber
        [0, SD, 0, jw * cr + 1 / zp],                # and out of the rear chamber, into it and the port
    ]
    i, v, pf, pr = solve(a, [EG, 0, 0, 0])
    up = pr / zp
    power = abs(pf / zh) ** 2 * zh.real + abs(up) ** 2 * resistance
    solid = 4 * math.pi if free else 2 * math.pi
    power_spl = 10 * math.log10(power * RHO * C / (solid * 4e-10))
    u_axis = pf * um + (0.5 if free else 1.0) * up
    axis = abs(1j * RHO * f * u_axis)
    print(abs(EG / i), math.sqrt(2) * abs(v) / w * 1000, math.sqrt(2) * abs(up) / PORT_AREA, power_spl,
          20 * math.log10(axis / 20e-6))


main()
