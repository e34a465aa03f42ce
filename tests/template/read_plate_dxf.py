# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a plate template DXF back with ezdxf and prints, one item a line,
what the tests check: the audit, every CIRCLE ("circle LAYER cx cy r") and
every closed POLYLINE ("polygon LAYER x1 y1 x2 y2 ...", in drawing units)."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()
print("audit_errors", len(auditor.errors))
for e in msp:
    if e.dxftype() == "CIRCLE":
        c = e.dxf.center
        print("circle", e.dxf.layer, repr(c[0]), repr(c[1]), repr(e.dxf.radius))
    elif e.dxftype() == "POLYLINE" and e.is_closed:
        coords = []
        for v in e.vertices:
            coords += [repr(v.dxf.location[0]), repr(v.dxf.location[1])]
        print("polygon", e.dxf.layer, " ".join(coords))
