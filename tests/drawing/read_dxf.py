#!/usr/bin/python3
"""Reads a DXF file with ezdxf (strictly, then audits it) and prints what the tests check as JSON."""
import json
import sys

import ezdxf

path = sys.argv[1]
doc = ezdxf.readfile(path)
auditor = doc.audit()
out = {
    'dxfversion': doc.dxfversion,
    'audit_errors': [str(e.message) for e in auditor.errors],
    'audit_fixes': [str(f.message) for f in auditor.fixes],
    'layers': sorted(layer.dxf.name for layer in doc.layers),
    # The dash pattern (group 49 lengths) of each layer's line type.
    'layer_patterns': {},
    'entities': [],
}
for layer in doc.layers:
    ltype = doc.linetypes.get(layer.dxf.linetype) if layer.dxf.hasattr('linetype') else None
    tags = ltype.pattern_tags.tags if ltype is not None and hasattr(ltype, 'pattern_tags') else []
    out['layer_patterns'][layer.dxf.name] = [t.value for t in tags if t.code == 49]
for e in doc.modelspace():
    item = {'type': e.dxftype(), 'handle': e.dxf.handle, 'layer': e.dxf.layer, 'owner': e.dxf.get('owner')}
    t = e.dxftype()
    if t == 'LINE':
        item['start'] = list(e.dxf.start)[:2]
        item['end'] = list(e.dxf.end)[:2]
    elif t in ('CIRCLE', 'ARC'):
        item['center'] = list(e.dxf.center)[:2]
        item['radius'] = e.dxf.radius
        if t == 'ARC':
            item['start_angle'] = e.dxf.start_angle
            item['end_angle'] = e.dxf.end_angle
    elif t == 'TEXT':
        item['text'] = e.dxf.text
        item['height'] = e.dxf.height
        item['insert'] = list(e.dxf.insert)[:2]
        item['halign'] = e.dxf.get('halign', 0)
        item['align_point'] = list(e.dxf.align_point)[:2] if e.dxf.hasattr('align_point') else None
        item['width'] = e.dxf.get('width', 1.0)
    out['entities'].append(item)
json.dump(out, sys.stdout)
