# SPDX-License-Identifier: GPL-3.0-or-later
"""Gauss-Legendre nodes and weights on [-1, 1], by Newton's method on the
Legendre polynomial: the quadrature both reference scripts integrate with."""
import math


def legendre_nodes(n):
    nodes = []
    for i in range(1, n + 1):
        z = math.cos(math.pi * (i - 0.25) / (n + 0.5))
        for _ in range(100):
            p0, p1 = 1.0, z
            for j in range(2, n + 1):
                p0, p1 = p1, ((2 * j - 1) * z * p1 - (j - 1) * p0) / j
            dp = n * (z * p1 - p0) / (z * z - 1)
            dz = p1 / dp
            z -= dz
            if abs(dz) < 1e-16:
                break
        nodes.append((z, 2 / ((1 - z * z) * dp * dp)))
    return nodes
