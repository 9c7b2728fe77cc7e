#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes resources/worldmap.bin, the world map the program draws, from the
Natural Earth map units of Debian's r-cran-rnaturalearthdata (see README.md).

Layers: kind 0 coarse land (1:110m), kind 1 fine land (1:50m), kind 2 lakes
(empty: no lake data under fitting terms is packaged). Coordinates in
1e-4 degree, delta- and varint-coded per ring from the polygon box's
south-west corner. The output depends only on the data: a rerun with the
same packages gives the same bytes.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MAGIC = b"KOVAWMAP"
VERSION = 1
NO_UNIT = 0xFFFFFFFF


def fixed(text):
    """Degrees as text to 1e-4 degree, halves away from zero, without
    going through binary floating point."""
    negative = text.startswith("-")
    digits = text.lstrip("+-")
    whole, _, frac = digits.partition(".")
    frac = (frac + "00000")[:5]
    value = int(whole) * 10000 + int(frac[:4])
    if int(frac[4]) >= 5:
        value += 1
    return -value if negative else value


def read_units(path):
    """[(name, [(hole, [(lon, lat), ...]), ...]), ...] in the file's order."""
    units = []
    with open(path, encoding="utf-8") as f:
        lines = iter(f.read().split("\n"))
    for line in lines:
        if not line:
            continue
        if line.startswith("unit "):
            units.append((line[5:], []))
            continue
        word, hole, count = line.split(" ")
        assert word == "ring", line
        points = []
        for _ in range(int(count)):
            lon, lat = next(lines).split(" ")
            points.append((fixed(lon), fixed(lat)))
        units[-1][1].append((hole == "1", points))
    return units


def clean_ring(points):
    """Clamps into the world, drops repeated neighbours and the closing
    point; None when fewer than three points remain."""
    out = []
    for lon, lat in points:
        p = (min(max(lon, -1800000), 1800000), min(max(lat, -900000), 900000))
        if not out or out[-1] != p:
            out.append(p)
    while len(out) > 1 and out[-1] == out[0]:
        out.pop()
    return out if len(out) >= 3 else None


def inside(point, ring):
    """Even-odd test in integers (exact, so the same on every machine)."""
    x, y = point
    crossings = 0
    n = len(ring)
    for i in range(n):
        x1, y1 = ring[i]
        x2, y2 = ring[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            # x < x1 + (y - y1) * (x2 - x1) / (y2 - y1), without division
            lhs = (x - x1) * (y2 - y1)
            rhs = (y - y1) * (x2 - x1)
            if (lhs < rhs) if y2 > y1 else (lhs > rhs):
                crossings += 1
    return crossings % 2 == 1


def polygons_of(units, names):
    """One polygon per outer ring, each with the holes that lie in it."""
    polygons = []
    dropped = 0
    for name, rings in units:
        outers = []
        holes = []
        for hole, points in rings:
            ring = clean_ring(points)
            if ring is None:
                dropped += 1
                continue
            (holes if hole else outers).append(ring)
        members = [[ring] for ring in outers]
        for ring in holes:
            home = next((m for m in members if inside(ring[0], m[0])), None)
            if home is None:
                dropped += 1
                continue
            home.append(ring)
        for m in members:
            polygons.append((names[name], m))
    if dropped:
        print("rings dropped: %d" % dropped, file=sys.stderr)
    return polygons


def varint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def zigzag(value):
    return (value << 1) ^ (value >> 31) if value >= 0 else ((-value) << 1) - 1


def layer(kind, polygons):
    body = bytearray()
    rings = points = 0
    for unit, members in polygons:
        lons = [p[0] for r in members for p in r]
        lats = [p[1] for r in members for p in r]
        west, south, east, north = min(lons), min(lats), max(lons), max(lats)
        body += struct.pack("<iiiiI", west, south, east, north, unit)
        body += varint(len(members))
        for ring in members:
            body += varint(len(ring))
            prev = (west, south)
            for p in ring:
                body += varint(zigzag(p[0] - prev[0])) + varint(zigzag(p[1] - prev[1]))
                prev = p
            rings += 1
            points += len(ring)
    header = struct.pack("<BIIII", kind, len(polygons), rings, points, len(body))
    return header + bytes(body), (kind, len(polygons), rings, points, len(body))


def build(work):
    subprocess.run(["Rscript", "--vanilla", os.path.join(HERE, "export_r.R"), work], check=True)
    with open(os.path.join(work, "version.txt"), encoding="utf-8") as f:
        version = f.read().strip()
    coarse = read_units(os.path.join(work, "units110.txt"))
    fine = read_units(os.path.join(work, "units50.txt"))
    ordered = sorted({name for name, _ in coarse + fine}, key=lambda s: s.encode("utf-8"))
    names = {name: i for i, name in enumerate(ordered)}
    note = (
        "Land: Natural Earth (naturalearthdata.com), public domain, map units at 1:110m "
        "(coarse) and 1:50m (fine), from Debian's r-cran-rnaturalearthdata %s (CC0), "
        "rounded to 1e-4 degree. Lakes: none yet. Made by tools/worldmap/make_worldmap.py."
        % version
    ).encode("utf-8")
    out = bytearray(MAGIC)
    out += struct.pack("<IH", VERSION, len(note)) + note
    out += struct.pack("<I", len(ordered))
    for name in ordered:
        raw = name.encode("utf-8")
        out += struct.pack("<H", len(raw)) + raw
    layers = [layer(0, polygons_of(coarse, names)), layer(1, polygons_of(fine, names)), layer(2, [])]
    out += struct.pack("<I", len(layers))
    for data, _ in layers:
        out += data
    return bytes(out), [summary for _, summary in layers], len(ordered)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(ROOT, "resources", "worldmap.bin"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        data, layers, names = build(work)
    with open(args.out, "wb") as f:
        f.write(data)
    print("%s: %d bytes, %d names" % (args.out, len(data), names))
    for kind, polygons, rings, points, size in layers:
        print("  kind %d: %d polygons, %d rings, %d points, %d body bytes"
              % (kind, polygons, rings, points, size))


if __name__ == "__main__":
    main()
