# SPDX-License-Identifier: GPL-3.0-or-later
# Expected board sizes for the board tests, worked out from the board as a
# solid rather than from the program's closed forms.
#
# The panel's middle line is bent along the tractrix (x(φ), k·a·cos φ),
# r = a cos φ, from its start to its end; beyond the start, where no inner
# face is left to shape it, the board runs on straight along its tangent.
# A point of the board is (s, t, d): s along the middle line as the flat
# board has it, t across, d the depth from the inner face. Bent, it lies at
# P(s) + d·N(s) + t·e. It is kept where it lies between the two plates
# (x0 <= X <= xe) and inside the mitre planes through the axis
# (|t| <= Y·tan θ). The board is the smallest rectangle in (s, t) that holds
# every point kept: searched by bisection and golden sections over s and d,
# never from the program's formulas. Kerfs are placed as the program places
# them (equal shares of the turn over the stretch too tight for the board)
# and must lie at least their width inside the board's ends.
#
# Run by hand: /usr/bin/python3 board_reference.py
import math

from gauss_legendre import legendre_nodes

PI = 3.1415926535897          # the program's pi, which sets the mouth radius
IN = 2.54


GL = legendre_nodes(20)


class Horn:
    def __init__(self, f, n, length, throat, t):
        self.a = 34400.0 / (2.0 * PI * f)
        self.theta = PI / n
        self.k = math.sqrt(self.theta / math.tan(self.theta))
        self.t = t
        a = self.a
        self.phi_end = math.acos(throat / a) if throat else None
        if self.phi_end is None or self.x(self.phi_end) > length:
            self.phi_end = self.bisect(lambda p: self.x(p) < length, 0.0, PI / 2 - 1e-12)

    def x(self, phi):
        # a·(atanh u − u), u = sin φ; near the mouth as its series, which
        # the difference would lose to rounding.
        u = math.sin(phi)
        if u > 0.01:
            return self.a * (math.atanh(u) - u)
        total, term, n = 0.0, u, 1
        while term / n > 1e-18 * total:
            term *= u * u
            n += 2
            total += term / n
        return self.a * total

    def point(self, phi):
        return (self.x(phi), self.k * self.a * math.cos(phi))

    def tangent(self, phi):
        # Central differences of the middle line, toward the throat; forward
        # ones at the mouth, about which the curve is symmetric.
        e = 1e-7
        (x1, y1), (x2, y2) = self.point(max(phi - e, 0.0)), self.point(phi + e)
        length = math.hypot(x2 - x1, y2 - y1)
        return ((x2 - x1) / length, (y2 - y1) / length)

    def psi(self, phi):
        tx, ty = self.tangent(phi)
        return math.atan2(-ty, tx)

    def arc(self, phi):
        """Middle line from the mouth to phi, by quadrature of |dP/dφ|."""
        total, pieces = 0.0, 200
        for p in range(pieces):
            lo, hi = phi * p / pieces, phi * (p + 1) / pieces
            for z, w in GL:
                q = 0.5 * (lo + hi) + 0.5 * (hi - lo) * z
                dx = self.a * math.sin(q) * math.tan(q)
                dy = -self.k * self.a * math.sin(q)
                total += 0.5 * (hi - lo) * w * math.hypot(dx, dy)
        return total

    def rho(self, phi):
        e = 1e-5 * max(phi, 1e-3)
        (x0, y0), (x1, y1), (x2, y2) = self.point(phi - e), self.point(phi), self.point(phi + e)
        dx, dy = (x2 - x0) / (2 * e), (y2 - y0) / (2 * e)
        ddx, ddy = (x2 - 2 * x1 + x0) / e ** 2, (y2 - 2 * y1 + y0) / e ** 2
        return (dx * dx + dy * dy) ** 1.5 / abs(dx * ddy - dy * ddx)

    @staticmethod
    def bisect(below, lo, hi, steps=200):
        """The last place found where below() still holds, next to where it
        turns false."""
        for _ in range(steps):
            mid = 0.5 * (lo + hi)
            if below(mid):
                lo = mid
            else:
                hi = mid
        return lo


class Board:
    def __init__(self, horn, angle_deg):
        self.h = horn
        self.phi0 = 0.0 if angle_deg >= 90 else Horn.bisect(lambda p: horn.psi(p) > math.radians(angle_deg), 1e-12,
                                                            horn.phi_end)
        self.s0 = horn.arc(self.phi0)
        self.se = horn.arc(horn.phi_end) - self.s0
        self.x0 = horn.x(self.phi0)
        self.xe = horn.x(horn.phi_end)
        self.square_start = angle_deg >= 90
        self.tan_end = math.tan(horn.psi(horn.phi_end))
        self.cache = {}

    def phi_at(self, s):
        # Newton's method on the quadrature, from the end of the cached
        # stretch nearest below.
        h = self.h
        target = s + self.s0
        phi = self.phi0 + (h.phi_end - self.phi0) * min(max(s / self.se, 0.0), 1.0)
        for _ in range(30):
            q = phi
            speed = math.hypot(h.a * math.sin(q) * math.tan(q), h.k * h.a * math.sin(q))
            step = (h.arc(phi) - target) / speed
            phi = min(max(phi - step, self.phi0), h.phi_end)
            if abs(step) < 1e-15:
                break
        return phi

    def middle(self, s):
        """P(s) and N(s) of the bent middle line; s from the start."""
        if s not in self.cache:
            self.cache[s] = self.find_middle(s)
        return self.cache[s]

    def find_middle(self, s):
        h = self.h
        if s <= 0.0:
            (x, y), (tx, ty) = h.point(self.phi0), h.tangent(self.phi0)
            p = (x + s * tx, y + s * ty)
        else:
            phi = self.phi_at(s)
            p, (tx, ty) = h.point(phi), h.tangent(phi)
        return p, (-ty, tx)          # the normal away from the axis's side

    def at(self, s, d):
        (x, y), (nx, ny) = self.middle(s)
        return x + d * nx, y + d * ny

    def depths(self, s):
        """The depths kept at s, as an interval, or None."""
        T = self.h.t
        if self.square_start and s < 0.0:
            return None
        lo, hi = 0.0, T
        if self.at(s, T)[0] < self.x0:
            return None                  # wholly before the mouth plate
        if self.at(s, 0.0)[0] < self.x0:
            lo = Horn.bisect(lambda d: self.at(s, d)[0] < self.x0, 0.0, T, 60)
        # The throat end is sawn flat: one plane through the inner face's
        # end line, at the angle the bent board meets the plate there.
        if s > self.se:
            return None
        hi = min(T, (self.se - s) / self.tan_end) if self.tan_end > 0 else T
        return (lo, hi) if lo <= hi else None

    def half_width(self, s):
        span = self.depths(s)
        if span is None:
            return 0.0
        # Y grows with d (the normal points away from the axis): the
        # deepest point kept is the widest.
        return self.at(s, span[1])[1] * math.tan(self.h.theta)

    def extent(self):
        T = self.h.t
        if self.square_start or T == 0.0:
            s_min = 0.0
        else:
            # Far enough back that nothing is kept there, then bisection.
            back = 1.0
            while self.depths(-back) is not None:
                back *= 2.0
            s_min = -Horn.bisect(lambda b: self.depths(-b) is not None, 0.0, back, 80)
        s_max = self.se
        # Golden sections over s around the best of a coarse scan.
        n = 400
        samples = [s_min + (s_max - s_min) * i / n for i in range(n + 1)]
        best = max(range(n + 1), key=lambda i: self.half_width(samples[i]))
        lo, hi = samples[max(best - 1, 0)], samples[min(best + 1, n)]
        g = (math.sqrt(5) - 1) / 2
        for _ in range(80):
            m1, m2 = hi - g * (hi - lo), lo + g * (hi - lo)
            if self.half_width(m1) < self.half_width(m2):
                lo = m1
            else:
                hi = m2
        width = 2 * max(self.half_width(s_min), self.half_width(0.5 * (lo + hi)), self.half_width(samples[best]))
        return s_min, s_max, width

    def kerfs(self, min_bend, kerf_w, kerf_s):
        h = self.h
        if h.rho(max(self.phi0, 1e-9)) >= min_bend:
            return []
        phi_lim = Horn.bisect(lambda p: h.rho(p) < min_bend, max(self.phi0, 1e-9), h.phi_end)
        turn0, turn1 = PI / 2 - h.psi(self.phi0) if self.phi0 > 0 else 0.0, PI / 2 - h.psi(phi_lim)
        closes = 2 * math.atan(kerf_w / (2 * (h.t - kerf_s)))
        count = math.ceil((turn1 - turn0) / closes)
        out = []
        for j in range(1, count + 1):
            target = turn0 + (j - 0.5) * (turn1 - turn0) / count
            phi = Horn.bisect(lambda p: PI / 2 - h.psi(p) < target, self.phi0, phi_lim)
            out.append(h.arc(phi) - self.s0)
        return out


def case(name, f, n, length, throat, t, angle, unit=1.0, bend=None):
    horn = Horn(f, n, length, throat, t)
    board = Board(horn, angle)
    s_min, s_max, width = board.extent()
    lo, hi = s_min, s_max
    if bend:
        w = bend[1]
        for s in board.kerfs(*bend):
            lo, hi = min(lo, s - w), max(hi, s + w)
    print(f"== {name}")
    print(f"   panel {board.se / unit:.9f} long; the board starts {-s_min / unit:.9f} before it"
          f" ({t * math.tan(math.radians(angle)) / unit if angle < 90 else 0.0:.9f} = T tan A)")
    print(f"   board {(hi - lo) / unit:.9f} x {width / unit:.9f}; cut long by {(s_min - lo) / unit:.9f} at the start,"
          f" {(hi - s_max) / unit:.9f} at the end")
    print(f"   end tilt {math.degrees(horn.psi(horn.phi_end)):.9f}")


case("bass 45 Hz, 7 sides, 190 cm, 18 mm, throat 8 cm, from 60 degrees", 45, 7, 190, 8, 1.8, 60)
case("midrange 300 Hz, 6 sides, 14 in, 0.5 in, throat 1 in, from 75 degrees", 300, 6, 14 * IN, 1 * IN, 0.5 * IN, 75,
     IN)
case("60 Hz, 8 sides, 150 cm, 18 mm, from the mouth", 60, 8, 150, None, 1.8, 90)
case("bass from 60 degrees without a board", 45, 7, 190, 8, 0.0, 60)
case("midrange 40 cm, 12 mm, kerfs near the mouth", 300, 6, 40, 2.5, 1.2, 90, 1.0, (100, 0.3, 0.2))
case("midrange 40 cm, 12 mm, from 60 degrees with kerfs", 300, 6, 40, 2.5, 1.2, 60, 1.0, (100, 0.3, 0.2))
case("midrange cut at a throat radius of 17.5 cm, a kerf near both ends", 300, 6, 40, 17.5, 1.2, 90, 1.0,
     (5000, 0.6, 0.2))
