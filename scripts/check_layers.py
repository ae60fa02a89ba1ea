#!/usr/bin/python3
"""Fails when a source file includes a header of a library that its own library does not link.

    scripts/check_layers.py <source folder> <build folder>/layers.tsv
    scripts/check_layers.py --self-test

layers.tsv is written by CMake (cmake/VantrelLayers.cmake): every target with its folder, its sources and
the libraries it links. A header belongs to the target that lists it. For every source file of a target,
each `#include "x/..."` that names a file of the tree must name a header of the target itself or of a
target it links, directly or through the libraries it links. A header that no target lists may only be
included from its own folder, or by a test from another test folder (a test's helper). So a layer that reaches up, or sideways into a
subsystem it does not link, fails here instead of living on by convention.
"""
import collections
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_SUFFIXES = ('.cpp', '.h')
OBJECT_OF = re.compile(r'CMakeFiles/([^/]+)\.dir/.*\.o$')


def read_targets(tsv):
    targets = {}
    with open(tsv, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line:
                continue
            name, kind, folder, sources, links = (line.split('\t') + [''] * 5)[:5]
            files, deps = [], []
            for s in filter(None, sources.split(';')):
                path = os.path.normpath(s if os.path.isabs(s) else os.path.join(folder, s))
                if path.endswith(SOURCE_SUFFIXES):
                    files.append(path)
                # The objects of an object library compiled into this one ($<TARGET_OBJECTS:...>) link it.
                m = OBJECT_OF.search(path)
                if m:
                    deps.append(m.group(1))
            # A target linked from another folder's CMakeLists carries that folder's id ("::@(...)").
            deps += [re.sub(r'::@.*$', '', l) for l in filter(None, links.split(';'))]
            targets[name] = {'kind': kind, 'folder': folder, 'files': files,
                             'links': [d for d in deps if not d.startswith('::@')]}
    return targets


def closure(targets, name):
    seen, todo = set(), [name]
    while todo:
        t = todo.pop()
        if t in seen or t not in targets:
            continue
        seen.add(t)
        todo.extend(targets[t]['links'])
    return seen


def check(source_root, targets, build_root=None):
    source_root = os.path.abspath(source_root)
    build_root = os.path.abspath(build_root) if build_root else None
    owners = collections.defaultdict(set)
    for name, t in targets.items():
        for f in t['files']:
            if f.endswith('.h'):
                owners[f].add(name)
    faults = []
    for name, t in sorted(targets.items()):
        reach = closure(targets, name)
        for f in t['files']:
            if not f.startswith(source_root + os.sep) or not os.path.isfile(f):
                continue
            if build_root and f.startswith(build_root + os.sep):
                continue  # generated in the build folder
            with open(f, encoding='utf-8', errors='replace') as src:
                text = src.read()
            for lineno, inc in ((text.count('\n', 0, m.start()) + 1, m.group(1)) for m in INCLUDE.finditer(text)):
                header = os.path.normpath(os.path.join(source_root, inc))
                if not os.path.isfile(header):
                    header = os.path.normpath(os.path.join(os.path.dirname(f), inc))
                    if not os.path.isfile(header):
                        continue  # a Qt, system or generated header
                rel = os.path.relpath(f, source_root)
                own = owners.get(header)
                if not own:
                    tests = os.path.join(source_root, 'tests') + os.sep
                    if os.path.dirname(header) != os.path.dirname(f) and not (
                            f.startswith(tests) and header.startswith(tests)):
                        faults.append(f'{rel}:{lineno}: includes {inc}, which no library lists')
                    continue
                if not own & reach:
                    faults.append(f'{rel}:{lineno}: {name} includes {inc} of {", ".join(sorted(own))}, '
                                  f'which it does not link')
    return faults


def self_test():
    # A small tree: lib_a below lib_b; lib_c links nothing. One good include, one through the chain, one
    # planted include of a library not linked, one of an unlisted header from another folder, one through
    # compiled-in objects.
    with tempfile.TemporaryDirectory() as root:
        def write(path, text=''):
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w') as f:
                f.write(text)
        write('a/a.h')
        write('a/stray.h')
        write('b/b.h', '#include "a/a.h"\n')
        write('b/b.cpp', '#include "b/b.h"\n#include <QString>\n')
        write('top/top.cpp', '#include "b/b.h"\n#include "a/a.h"\n')
        write('c/c.cpp', '#include "a/a.h"\n')
        write('d/d.cpp', '#include "a/stray.h"\n')
        write('e/e.cpp', '#include "a/a.h"\n')
        tsv = os.path.join(root, 'layers.tsv')
        with open(tsv, 'w') as f:
            f.write(f'lib_a\tSTATIC_LIBRARY\t{root}/a\ta.h\tQt6::Core\n')
            f.write(f'lib_b\tSTATIC_LIBRARY\t{root}/b\tb.cpp;b.h\tlib_a::@(0x1)\n')
            f.write(f'top\tEXECUTABLE\t{root}/top\ttop.cpp\tlib_b\n')
            f.write(f'lib_c\tSTATIC_LIBRARY\t{root}/c\tc.cpp\t\n')
            f.write(f'lib_d\tSTATIC_LIBRARY\t{root}/d\td.cpp\tlib_a\n')
            # lib_e compiles lib_a's objects into itself ($<TARGET_OBJECTS:lib_a>) instead of linking it.
            f.write(f'lib_e\tSTATIC_LIBRARY\t{root}/e\te.cpp;{root}/build/a/CMakeFiles/lib_a.dir/a.cpp.o\t\n')
        faults = check(root, read_targets(tsv))
        expected = ['c/c.cpp:1: lib_c includes a/a.h of lib_a, which it does not link',
                    'd/d.cpp:1: includes a/stray.h, which no library lists']
        if faults != expected:
            print('self-test: expected', expected, 'got', faults)
            return 1
    print('self-test: the planted includes are found, the linked ones pass')
    return 0


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    if len(sys.argv) != 3:
        print(__doc__.strip())
        return 2
    faults = check(sys.argv[1], read_targets(sys.argv[2]), os.path.dirname(os.path.abspath(sys.argv[2])))
    for f in faults:
        print(f)
    if faults:
        print(f'{len(faults)} include(s) reach a library that is not linked')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
