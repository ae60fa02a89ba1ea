#!/usr/bin/python3
"""The whole DXF export of a full drawing beside ezdxf writing the same entities, in one run.

    scripts/bench_dxf_vs_ezdxf.py [build folder, default build] [--rounds N] [--variant 0|14|15]

Our side is bench/bench_dxf (Google Benchmark): the export as the Export menu runs it, page composition,
catalogue symbols and the file included. The peer is ezdxf (python3-ezdxf) building a new document with the
same LINE, ARC, CIRCLE and TEXT entities (read from a file our exporter wrote) and saving it. Both write into a
memory-backed folder. The rounds alternate the two sides, so that a drift of the machine's speed hits both;
the median of the rounds' ratios is printed. A figure, not a test: nothing here passes or fails on time.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import ezdxf


def read_entities(path):
    doc = ezdxf.readfile(path)
    out = []
    for e in doc.modelspace():
        t = e.dxftype()
        a = e.dxf
        if t == "LINE":
            out.append((t, a.layer, tuple(a.start)[:2], tuple(a.end)[:2]))
        elif t == "CIRCLE":
            out.append((t, a.layer, tuple(a.center)[:2], a.radius))
        elif t == "ARC":
            out.append((t, a.layer, tuple(a.center)[:2], a.radius, a.start_angle, a.end_angle))
        elif t == "TEXT":
            align = a.get("halign", 0)
            second = tuple(a.align_point)[:2] if a.hasattr("align_point") else None
            out.append((t, a.layer, tuple(a.insert)[:2], a.height, a.text, a.get("width", 1.0), align, second))
    return out


def ezdxf_write(entities, path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for e in entities:
        t, layer = e[0], e[1]
        if t == "LINE":
            msp.add_line(e[2], e[3], dxfattribs={"layer": layer})
        elif t == "CIRCLE":
            msp.add_circle(e[2], e[3], dxfattribs={"layer": layer})
        elif t == "ARC":
            msp.add_arc(e[2], e[3], e[4], e[5], dxfattribs={"layer": layer})
        else:
            attribs = {"layer": layer, "height": e[3], "width": e[5], "insert": e[2]}
            if e[6]:
                attribs["halign"] = e[6]
                attribs["align_point"] = e[7]
            msp.add_text(e[4], dxfattribs=attribs)
    doc.saveas(path)


def time_ezdxf(entities, path, min_seconds=1.0):
    runs = 0
    start = time.perf_counter()
    while True:
        ezdxf_write(entities, path)
        runs += 1
        elapsed = time.perf_counter() - start
        if elapsed >= min_seconds and runs >= 3:
            return elapsed / runs


def time_ours(bench, variant):
    out = subprocess.run([bench, "--benchmark_filter=WholeDxfExport/%d$" % variant, "--benchmark_format=json",
                          "--benchmark_min_time=1s"], check=True, capture_output=True, text=True).stdout
    runs = json.loads(out)["benchmarks"]
    seconds = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return runs[0]["real_time"] * seconds[runs[0]["time_unit"]]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build", nargs="?", default="build")
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--variant", type=int, default=15, choices=(0, 14, 15))
    args = p.parse_args()
    bench = os.path.join(args.build, "bench", "bench_dxf")
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    shm = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=shm) as tmp:
        ours_file = os.path.join(tmp, "ours.dxf")
        subprocess.run([bench, "--write-dxf=" + ours_file, "--variant=%d" % args.variant], check=True)
        entities = read_entities(ours_file)
        peer_file = os.path.join(tmp, "ezdxf.dxf")
        ratios = []
        for r in range(args.rounds):
            ours = time_ours(bench, args.variant)
            peer = time_ezdxf(entities, peer_file)
            ratios.append(peer / ours)
            print("round %d: ours %.3f ms, ezdxf %.3f ms, ezdxf/ours %.1fx" % (r + 1, ours * 1e3, peer * 1e3, peer / ours))
        print("%d entities (variant %d); median ezdxf/ours: %.1fx (min %.1fx, max %.1fx)"
              % (len(entities), args.variant, statistics.median(ratios), min(ratios), max(ratios)))


if __name__ == "__main__":
    sys.exit(main())
