# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a panel template DXF back with ezdxf and prints each entity of the
KERF layer as "TYPE x1 y1 x2 y2" (drawing units), then "layers" and the
sorted layer names of the table."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxf.layer == "KERF":
        if e.dxftype() == "LINE":
            print("LINE", repr(e.dxf.start[0]), repr(e.dxf.start[1]), repr(e.dxf.end[0]), repr(e.dxf.end[1]))
        else:
            print(e.dxftype())
print("layers", ",".join(sorted(layer.dxf.name for layer in doc.layers)))
