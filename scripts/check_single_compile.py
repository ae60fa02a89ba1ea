#!/usr/bin/python3
"""Fails when a source file of the tree is compiled more than once in a build.

    scripts/check_single_compile.py <build folder>/compile_commands.json

What several targets share is compiled once, in a library of its own (an object or static library), and
linked where it is needed; a second compile of the same file costs build time and can give two copies that
differ by their compile definitions. Files generated into the build folder (moc output) are not counted.
"""
import collections
import json
import os
import sys


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip())
        return 2
    path = sys.argv[1]
    with open(path) as f:
        commands = json.load(f)
    build = os.path.realpath(os.path.dirname(path))
    source = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    counts = collections.Counter()
    targets = collections.defaultdict(list)
    for c in commands:
        f = os.path.realpath(os.path.join(c["directory"], c["file"]))
        if f.startswith(build + os.sep) or not f.startswith(source + os.sep):
            continue
        counts[f] += 1
        targets[f].append(c.get("output", ""))
    twice = sorted(f for f, n in counts.items() if n > 1)
    for f in twice:
        print("%s compiled %d times: %s" % (os.path.relpath(f, source), counts[f], ", ".join(targets[f])))
    if not counts:
        print("no compile commands of the source tree in %s" % path)
        return 1
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main())
