#!/usr/bin/env python3
"""Writes the sample data of the meshview demonstration program.

demos/meshview/data/sample.asc: 320 scattered (x, y, z) points of a terrain
of two hills and a hollow, in the ASC data-file form (header, a line of
column names, one record per row); the points come from a fixed seed, so
the file is the same on every run.
demos/meshview/data/default.cpc and gray.cpc: the two colour triples the
program offers (low, middle, high as decimal $00BBGGRR values, CR LF lines
as the program writes them).

Usage: scripts/make_meshview_sample.py [output folder]
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "demos", "meshview", "data")
ROWS = 320


def height(x, y):
    """Terrain height in metres at (x, y), both 0..1000 m."""
    hill1 = 42.0 * math.exp(-((x - 300.0) ** 2 + (y - 650.0) ** 2) / (2 * 160.0 ** 2))
    hill2 = 27.0 * math.exp(-((x - 760.0) ** 2 + (y - 300.0) ** 2) / (2 * 120.0 ** 2))
    hollow = -18.0 * math.exp(-((x - 620.0) ** 2 + (y - 780.0) ** 2) / (2 * 90.0 ** 2))
    slope = 0.012 * x + 0.006 * y
    return 120.0 + hill1 + hill2 + hollow + slope


def main():
    rng = random.Random(20261213)
    os.makedirs(OUT, exist_ok=True)
    lines = [
        "terrain survey: scattered elevation points (metres)",
        "3",
        str(ROWS),
        "FALSE TRUE FALSE FALSE",
        '"Easting" "Northing" "Elevation"',
    ]
    for _ in range(ROWS):
        x = rng.uniform(0.0, 1000.0)
        y = rng.uniform(0.0, 1000.0)
        z = height(x, y) + rng.gauss(0.0, 0.4)
        lines.append("%.2f %.2f %.3f" % (x, y, z))
    with open(os.path.join(OUT, "sample.asc"), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    triples = {"default.cpc": (0xFF8080, 0x80FF80, 0x8080FF), "gray.cpc": (0x000000, 0xC0C0C0, 0xFFFFFF)}
    for name, colors in triples.items():
        with open(os.path.join(OUT, name), "w", newline="\r\n") as f:
            f.write("".join("%d\n" % c for c in colors))


if __name__ == "__main__":
    main()
