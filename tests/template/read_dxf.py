# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a panel template DXF back with ezdxf and prints what the tests check,
one "key value" per line: the header, the audit, the entity types and layers,
and the CUT outline's length and its widths at both ends (in drawing units)."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()

print("version", doc.dxfversion)
print("insunits", doc.header.get("$INSUNITS", "none"))
print("measurement", doc.header.get("$MEASUREMENT", "none"))
print("audit_errors", len(auditor.errors))
print("audit_fixes", len(auditor.fixes))
print("types", ",".join(sorted({e.dxftype() for e in msp})))
print("layers", ",".join(sorted({e.dxf.layer for e in msp})))

cut = [e for e in msp if e.dxf.layer == "CUT"]
print("cut_entities", len(cut))
if cut and cut[0].dxftype() == "POLYLINE":
    outline = cut[0]
    points = [v.dxf.location for v in outline.vertices]
    xs = [p[0] for p in points]
    lo, hi = min(xs), max(xs)
    at_mouth = [p[1] for p in points if p[0] == lo]
    at_end = [p[1] for p in points if p[0] == hi]
    print("cut_closed", int(outline.is_closed))
    print("cut_length", repr(hi - lo))
    print("mouth_width", repr(max(at_mouth) - min(at_mouth)))
    print("end_width", repr(max(at_end) - min(at_end)))
