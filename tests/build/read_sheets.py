# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a folder of sheet DXFs and its cut list back as a shop would, and
# prints one line per finding, "ok" when there is none:
#   overlap A B d      two parts' CUT outlines closer than the kerf
#   outside A          a part beyond the sheet less its trim
#   count NAME got N   a part of the cut list found a number of times it is not
#   grain A            a panel lying across the sheet or aslant
# usage: read_sheets.py DIR KERF TRIM
import csv
import glob
import math
import os
import sys

import ezdxf

folder, kerf, trim = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])


def inside(pt, ring):
    x, y = pt
    found = False
    for i in range(len(ring)):
        (ax, ay), (bx, by) = ring[i], ring[i - 1]
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            found = not found
    return found


def segment_distance(p, q, a, b):
    def point_segment(pt, s, e):
        dx, dy = e[0] - s[0], e[1] - s[1]
        length = dx * dx + dy * dy
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((pt[0] - s[0]) * dx + (pt[1] - s[1]) * dy) / length))
        return math.hypot(pt[0] - s[0] - t * dx, pt[1] - s[1] - t * dy)

    def crosses(p1, p2, p3, p4):
        def side(a, b, c):
            return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        return side(p1, p2, p3) * side(p1, p2, p4) < 0 and side(p3, p4, p1) * side(p3, p4, p2) < 0

    if crosses(p, q, a, b):
        return 0.0
    return min(point_segment(p, a, b), point_segment(q, a, b), point_segment(a, p, q), point_segment(b, p, q))


def distance(r1, r2):
    if inside(r1[0], r2) or inside(r2[0], r1):
        return 0.0
    best = math.inf
    for i in range(len(r1)):
        for j in range(len(r2)):
            best = min(best, segment_distance(r1[i - 1], r1[i], r2[j - 1], r2[j]))
    return best


def box(ring):
    xs = [p[0] for p in ring]
    ys = [p[1] for p in ring]
    return min(xs), min(ys), max(xs), max(ys)


findings = []
names = {}
with open(os.path.join(folder, "cut-list.csv"), newline="") as f:
    rows = list(csv.DictReader(f))
for row in rows:
    names[row["part"]] = int(row["count"])
seen = {name: 0 for name in names}

for path in sorted(glob.glob(os.path.join(folder, "sheet-*.dxf"))):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    sheet = [e for e in msp if e.dxf.layer == "0" and e.dxftype() == "POLYLINE"]
    sx0, sy0, sx1, sy1 = box([(v.dxf.location.x, v.dxf.location.y) for v in sheet[0].vertices])
    rings = []
    for e in msp:
        if e.dxf.layer == "CUT" and e.dxftype() == "POLYLINE" and e.is_closed:
            rings.append([(v.dxf.location.x, v.dxf.location.y) for v in e.vertices])
    # A part's outline is a CUT ring inside no other; the others are holes.
    outlines = [r for r in rings if not any(o is not r and inside(r[0], o) for o in rings)]
    texts = [(e.dxf.text, (e.dxf.insert.x, e.dxf.insert.y), e.dxf.rotation) for e in msp if e.dxftype() == "TEXT"]
    label = {}
    turned = {}
    for text, at, rotation in texts:
        if text in names:
            seen[text] += 1
            for k, r in enumerate(outlines):
                if inside(at, r):
                    label[k] = text
                    turned[k] = rotation
    tag = os.path.basename(path)
    for k, r in enumerate(outlines):
        name = f"{tag}:{label.get(k, '?')}"
        x0, y0, x1, y1 = box(r)
        if x0 < sx0 + trim - 1e-6 or y0 < sy0 + trim - 1e-6 or x1 > sx1 - trim + 1e-6 or y1 > sy1 - trim + 1e-6:
            findings.append(f"outside {name}")
        # A part's name runs along its own x axis, a panel's middle line:
        # along the sheet's length, or end for end.
        if label.get(k, "").startswith("panel") and abs(math.remainder(turned.get(k, 0.0), 180.0)) > 1e-6:
            findings.append(f"grain {name}")
    for e in msp:
        if e.dxf.layer == "CUT" and e.dxftype() == "CIRCLE":
            c, rad = e.dxf.center, e.dxf.radius
            if c.x - rad < sx0 + trim or c.x + rad > sx1 - trim or c.y - rad < sy0 + trim or c.y + rad > sy1 - trim:
                findings.append(f"outside {tag}:circle")
    for i in range(len(outlines)):
        bi = box(outlines[i])
        for j in range(i + 1, len(outlines)):
            bj = box(outlines[j])
            if bi[0] > bj[2] + kerf or bj[0] > bi[2] + kerf or bi[1] > bj[3] + kerf or bj[1] > bi[3] + kerf:
                continue
            d = distance(outlines[i], outlines[j])
            if d <= kerf:
                findings.append(f"overlap {tag}:{label.get(i, '?')} {tag}:{label.get(j, '?')} {d:.3f}")

for name, count in names.items():
    if seen[name] != count:
        findings.append(f"count {name} got {seen[name]}")
print("\n".join(findings) if findings else "ok")
