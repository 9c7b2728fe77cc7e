#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds core/geodata_tables.cpp from packaged geographic data.

Run by hand (see README.md); the build only compiles the file it writes.
The output depends only on the installed data, so a rerun on the same
packages reproduces it byte for byte.
"""

import argparse
import datetime
import hashlib
import math
import os
import subprocess
import sys
import tempfile

import netCDF4
from shapely.geometry import Polygon, box
from shapely.ops import clip_by_rect
from shapely.prepared import prep
from shapely.validation import make_valid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import entities  # noqa: E402

DCW_FILE = '/usr/share/gmt-dcw/dcw-gmt.nc'
HERE = os.path.dirname(os.path.abspath(__file__))

GROUP_NAMES = ['', 'AQ', 'DK', 'ES', 'FR', 'GR', 'IT', 'JA', 'NL', 'NO', 'PT', 'RU', 'US']
SOURCE_NAMES = ['poly', 'admin1', 'islands', 'point', 'split', 'sovereign']
STATE_CODES = ['AK', 'AL', 'AR', 'AZ', 'CA', 'CO', 'CT', 'DE', 'FL', 'GA', 'HI', 'IA', 'ID',
               'IL', 'IN', 'KS', 'KY', 'LA', 'MA', 'MD', 'ME', 'MI', 'MN', 'MO', 'MS', 'MT',
               'NC', 'ND', 'NE', 'NH', 'NJ', 'NM', 'NV', 'NY', 'OH', 'OK', 'OR', 'PA', 'RI',
               'SC', 'SD', 'TN', 'TX', 'UT', 'VA', 'VT', 'WA', 'WI', 'WV', 'WY']
STATE_NAMES = {
    'alabama': 'AL', 'alaska': 'AK', 'arizona': 'AZ', 'arkansas': 'AR', 'california': 'CA',
    'colorado': 'CO', 'connecticut': 'CT', 'delaware': 'DE', 'florida': 'FL', 'georgia': 'GA',
    'hawaii': 'HI', 'idaho': 'ID', 'illinois': 'IL', 'indiana': 'IN', 'iowa': 'IA',
    'kansas': 'KS', 'kentucky': 'KY', 'louisiana': 'LA', 'maine': 'ME', 'maryland': 'MD',
    'massachusetts': 'MA', 'michigan': 'MI', 'minnesota': 'MN', 'mississippi': 'MS',
    'missouri': 'MO', 'montana': 'MT', 'nebraska': 'NE', 'nevada': 'NV',
    'new hampshire': 'NH', 'new jersey': 'NJ', 'new mexico': 'NM', 'new york': 'NY',
    'north carolina': 'NC', 'north dakota': 'ND', 'ohio': 'OH', 'oklahoma': 'OK',
    'oregon': 'OR', 'pennsylvania': 'PA', 'rhode island': 'RI', 'south carolina': 'SC',
    'south dakota': 'SD', 'tennessee': 'TN', 'texas': 'TX', 'utah': 'UT', 'vermont': 'VT',
    'virginia': 'VA', 'washington': 'WA', 'west virginia': 'WV', 'wisconsin': 'WI',
    'wyoming': 'WY',
    # The table has no row for the District; its land and people count for
    # Maryland, which surrounds most of it.
    'district of columbia': 'MD',
}

# The prefix keys and groups that the program's callers rely on.
KEYS = ("*4U1V *GM/s *IG9 *IT9 *JW/b *TA1 1A 1S 3A 3B6 3B8 3B9 3C 3C0 3D2 3D2/c 3D2/r 3DA 3V 3W "
        "3X 3Y/b 3Y/p 4J 4L 4O 4S 4U1I 4U1U 4W 4X 5A 5B 5H 5N 5R 5T 5U 5V 5W 5X 5Z 6W 6Y 7O 7P "
        "7Q 7X 8P 8Q 8R 9A 9G 9H 9J 9K 9L 9M2 9M6 9N 9Q 9U 9V 9X 9Y A2 A3 A4 A5 A6 A7 A9 AP BS7 "
        "BV BV9P BY C2 C3 C5 C6 C9 CE CE0X CE0Y CE0Z CE9 CM CN CP CT CT3 CU CX CY0 CY9 D2 D4 D6 "
        "DL DU E3 E4 E5/n E5/s E6 E7 EA EA6 EA8 EA9 EI EK EL EP ER ES ET EU EX EY EZ F FG FH FJ "
        "FK FK/c FM FO FO/a FO/c FO/m FP FR FS FT/g FT/j FT/t FT/w FT/x FT/z FW FY G GD GI GJ GM "
        "GU GW H4 H40 HA HB HB0 HC HC8 HH HI HK HK0/a HK0/m HL HP HR HS HV HZ I IS J2 J3 J5 J6 J7 "
        "J8 JA JD/m JD/o JT JW JX JY K KG4 KH0 KH1 KH2 KH3 KH4 KH5 KH6 KH7K KH8 KH8/s KH9 KL KP1 "
        "KP2 KP4 KP5 LA LU LX LY LZ OA OD OE OH OH0 OJ0 OK OM ON OX OY OZ P2 P4 P5 PA PJ2 PJ4 PJ5 "
        "PJ7 PY PY0F PY0S PY0T PZ R1FJ S0 S2 S5 S7 S9 SM SP ST SU SV SV/a SV5 SV9 T2 T30 T31 T32 "
        "T33 T5 T7 T8 TA TF TG TI TI9 TJ TK TL TN TR TT TU TY TZ UA UA2 UA9 UK UN UR V2 V3 V4 V5 "
        "V6 V7 V8 VE VK VK0H VK0M VK9C VK9L VK9M VK9N VK9W VK9X VP2E VP2M VP2V VP5 VP6 VP6/d VP8 "
        "VP8/g VP8/h VP8/o VP8/s VP9 VQ9 VR VU VU4 VU7 XE XF4 XT XU XW XX9 XZ YA YB YI YJ YK YL YN "
        "YO YS YU YV YV0 Z2 Z3 Z6 Z8 ZA ZB ZC4 ZD7 ZD8 ZD9 ZF ZK3 ZL ZL7 ZL8 ZL9 ZP ZS ZS8").split()
GROUP_MEMBERS = {
    'AQ': 'CE9 VP8/h VP8/o', 'DK': 'OX OY OZ', 'ES': 'EA EA6 EA8 EA9', 'FR': 'F TK',
    'GR': 'SV SV/a SV5 SV9', 'IT': '*IG9 *IT9 I IS', 'JA': 'JA JD/m JD/o',
    'NL': 'P4 PA PJ2 PJ4 PJ7', 'NO': '*JW/b JW JX LA', 'PT': 'CT CT3 CU', 'RU': 'UA UA2 UA9',
    'US': 'K KG4 KH0 KH1 KH2 KH3 KH4 KH5 KH6 KH7K KH8 KH9 KL KP1 KP2 KP4 KP5',
}

# A square counts for a polygon only when the polygon reaches more than a
# hair inside it: DCW stores coordinates as 16-bit steps, so a border that
# runs along a square's edge (49 N, 41 N, ...) lands a step either side of it.
INSET_LON = 0.003
INSET_LAT = 0.0015

# Hand-drawn areas that cut one DCW polygon into entities (lon, lat pairs).
_SCOTLAND = [(-10.0, 54.3), (-4.2, 54.3), (-3.9, 54.75), (-3.3, 54.92), (-3.05, 54.98),
             (-2.65, 55.1), (-2.2, 55.4), (-2.03, 55.81), (-1.5, 55.9), (0.0, 62.0),
             (-10.0, 62.0)]
_WALES = [(-6.0, 51.3), (-4.2, 51.3), (-3.3, 51.4), (-2.9, 51.5), (-2.65, 51.6), (-2.7, 51.8),
          (-2.95, 51.95), (-3.1, 52.1), (-3.05, 52.35), (-3.15, 52.55), (-3.0, 52.85),
          (-2.75, 52.98), (-2.9, 53.1), (-3.05, 53.25), (-3.2, 53.45), (-4.8, 54.0), (-6.0, 54.0)]
CLIP_AREAS = {
    'scotland': Polygon(_SCOTLAND),
    'wales': Polygon(_WALES),
    'england': box(-10.0, 49.0, 2.5, 62.0).difference(Polygon(_SCOTLAND)).difference(Polygon(_WALES)),
    'athos': box(24.0, 40.05, 24.5, 40.42),
}
# Northern Ireland is an entity of its own. Shetland stays in Scotland: its
# own key is a sub-area for the European award, like Sicily within Italy.
CLIP_SKIP = {'GB': (entities.B_GI,)}


def pack(col, row):
    """Packed square of longitude index col (0..179) and latitude index row."""
    return (col // 10) * 1800 + (row // 10) * 100 + (col % 10) * 10 + row % 10


def square_text(packed):
    return (chr(65 + packed // 1800) + chr(65 + packed // 100 % 18)
            + chr(48 + packed // 10 % 10) + chr(48 + packed % 10))


def square_of_point(lat, lon):
    col = int(math.floor((lon + 180.0) / 2.0)) % 180
    row = min(179, max(0, int(math.floor(lat + 90.0))))
    return pack(col, row)


def norm_lon(lon):
    return (lon + 180.0) % 360.0 - 180.0


def in_box(point, bx):
    lon, lat = point
    return bx[0] <= norm_lon(lon) <= bx[2] and bx[1] <= lat <= bx[3]


def polygonal(geom):
    """The polygons of a geometry, dropping lines and points make_valid leaves."""
    if geom.is_empty:
        return []
    if geom.geom_type == 'Polygon':
        return [geom]
    if geom.geom_type == 'MultiPolygon':
        return list(geom.geoms)
    if geom.geom_type == 'GeometryCollection':
        out = []
        for g in geom.geoms:
            out.extend(polygonal(g))
        return out
    return []


def unwrap_ring(pts):
    """A ring that jumps across the date line made continuous.

    One jump means the ring goes round a pole (Antarctica): it is closed
    along the pole instead of by the straight line back to its start. An
    even number of jumps means a ring split by the date line: its western
    longitudes move up by 360 degrees so that it stays in one piece.
    """
    jumps = [i for i in range(len(pts)) if abs(pts[i][0] - pts[i - 1][0]) > 180.0]
    if not jumps:
        return pts
    if len(jumps) % 2 == 1:
        i = jumps[0]
        pole = -90.0 if sum(p[1] for p in pts) < 0.0 else 90.0
        return pts[:i] + [(pts[i - 1][0], pole), (pts[i][0], pole)] + pts[i:]
    return [(x + 360.0 if x < 0.0 else x, y) for x, y in pts]


class Part:
    """One outer ring of a DCW variable with its holes."""

    def __init__(self, geoms, centre):
        self.geoms = geoms
        self.centre = centre


class Dcw:
    def __init__(self, path):
        self.ds = netCDF4.Dataset(path)
        self.ds.set_auto_maskandscale(False)
        self.cache = {}

    def has(self, code):
        return code.replace('.', '') + '_lon' in self.ds.variables

    def states(self, country):
        prefix = country
        return sorted(v[len(prefix):-4] for v in self.ds.variables
                      if v.startswith(prefix) and v.endswith('_lon') and len(v) > len(prefix) + 4)

    def parts(self, code):
        var = code.replace('.', '')
        if var not in self.cache:
            self.cache[var] = self._read(var)
        return self.cache[var]

    def _read(self, var):
        vx = self.ds.variables[var + '_lon']
        vy = self.ds.variables[var + '_lat']
        rx = vx[:].astype('int64')
        ry = vy[:].astype('int64')
        x0, sx = float(vx.getncattr('min')), float(vx.getncattr('scale'))
        y0, sy = float(vy.getncattr('min')), float(vy.getncattr('scale'))
        # 65535 in the longitude starts a ring; the latitude beside it is 0
        # for an outer ring and 1 for a hole in the ring before.
        rings = []
        current = None
        for i in range(len(rx)):
            if rx[i] == 65535:
                current = {'hole': ry[i] == 1, 'pts': []}
                rings.append(current)
            else:
                current['pts'].append((x0 + rx[i] / sx, y0 + ry[i] / sy))
        parts = []
        for ring in rings:
            if len(ring['pts']) < 3:
                continue
            ring['pts'] = unwrap_ring(ring['pts'])
            if ring['hole'] and parts:
                parts[-1][1].append(ring['pts'])
            else:
                parts.append((ring['pts'], []))
        out = []
        for outer, holes in parts:
            xs = [p[0] for p in outer]
            ys = [p[1] for p in outer]
            centre = ((min(xs) + max(xs)) / 2.0, (min(ys) + max(ys)) / 2.0)
            geoms = polygonal(make_valid(Polygon(outer, holes)))
            if geoms:
                out.append(Part(geoms, centre))
        return out


class NaturalEarth:
    """Natural Earth 1:50m outer rings by ISO code (holes left out: only
    islands are taken from here, and they have none worth a square)."""

    def __init__(self, path):
        self.rings = {}
        code, pts = None, None
        with open(path, encoding='utf-8') as f:
            for line in f:
                words = line.split()
                if words[0] == 'ring':
                    code, pts = words[1], []
                    self.rings.setdefault(code, []).append(pts)
                else:
                    pts.append((float(words[0]), float(words[1])))
        self.cache = {}

    def has(self, code):
        return code in self.rings

    def parts(self, code):
        if code not in self.cache:
            out = []
            for pts in self.rings[code]:
                if len(pts) < 3:
                    continue
                xs = [p[0] for p in pts]
                ys = [p[1] for p in pts]
                geoms = polygonal(make_valid(Polygon(pts)))
                if geoms:
                    out.append(Part(geoms, ((min(xs) + max(xs)) / 2.0, (min(ys) + max(ys)) / 2.0)))
            self.cache[code] = out
        return self.cache[code]


# Where Natural Earth files an island under another code than DCW does.
NE_CODES = {'SJ': 'NO', 'UM': 'US', 'BQ': 'NL'}


def select_ne(ne, selector):
    """The same selector over Natural Earth, for what DCW does not draw."""
    if selector[0] not in ('in', 'out') or '.' in selector[1]:
        return []
    code = selector[1] if ne.has(selector[1]) else NE_CODES.get(selector[1], '')
    if selector[0] != 'in' or not ne.has(code):
        return []
    box_ = selector[2]
    return [g for p in ne.parts(code) if box_ is None or in_box(p.centre, box_) for g in p.geoms]


def select(dcw, selector):
    """Geometries of one selector, and whether it split a larger area."""
    kind = selector[0]
    if kind == 'ru_europe':
        geoms = []
        for s in dcw.states('RU'):
            if s in entities.RU_ASIA or s == 'KGD':
                continue
            for p in dcw.parts('RU.' + s):
                if s == 'ARK' and in_box(p.centre, entities.B_R1FJ):
                    continue
                geoms.extend(p.geoms)
        return geoms, True
    code = selector[1]
    if code.endswith('.*'):
        country = code[:-2]
        geoms = []
        for s in dcw.states(country):
            if s not in selector[2]:
                for p in dcw.parts(country + '.' + s):
                    geoms.extend(p.geoms)
        return geoms, True
    if not dcw.has(code):
        return [], False
    parts = dcw.parts(code)
    if kind == 'in':
        bx = selector[2]
        return [g for p in parts if bx is None or in_box(p.centre, bx) for g in p.geoms], False
    if kind == 'out':
        return [g for p in parts if not any(in_box(p.centre, bx) for bx in selector[2])
                for g in p.geoms], True
    if kind == 'clip':
        area = CLIP_AREAS[selector[2]]
        skip = CLIP_SKIP.get(code, ())
        geoms = []
        for p in parts:
            if any(in_box(p.centre, bx) for bx in skip):
                continue
            for g in p.geoms:
                geoms.extend(polygonal(g.intersection(area)))
        return geoms, True
    raise ValueError('unknown selector %r' % (selector,))


def cells(geom):
    """(packed square, cell box in the geometry's own longitude frame) it may touch."""
    minx, miny, maxx, maxy = geom.bounds
    c0 = int(math.floor((minx + 180.0) / 2.0))
    c1 = int(math.floor((maxx + 180.0) / 2.0))
    r0 = max(0, int(math.floor(miny + 90.0)))
    r1 = min(179, int(math.floor(maxy + 90.0)))
    for c in range(c0, c1 + 1):
        for r in range(r0, r1 + 1):
            yield pack(c % 180, r), (-180.0 + 2.0 * c, -90.0 + r)


def touched(prepared, corner):
    west, south = corner
    return prepared.intersects(box(west + INSET_LON, south + INSET_LAT,
                                   west + 2.0 - INSET_LON, south + 1.0 - INSET_LAT))


def squares_of(geoms):
    out = set()
    for g in geoms:
        pg = prep(g)
        for packed, corner in cells(g):
            if packed not in out and touched(pg, corner):
                out.add(packed)
    return out


def build_dxcc(dcw, ne):
    keys = [e[0] for e in entities.ENTITIES]
    if keys != KEYS:
        raise SystemExit('entity keys differ from the fixed key list')
    if keys != sorted(keys, key=lambda k: k.encode()):
        raise SystemExit('entity keys not in byte order')
    if len({k.lower() for k in keys}) != len(keys):
        raise SystemExit('entity keys not unique without regard to case')
    for group, members in GROUP_MEMBERS.items():
        have = [e[0] for e in entities.ENTITIES if e[2] == group]
        if have != members.split():
            raise SystemExit('group %s has %s' % (group, have))
    rows = []
    unknown = set(entities.EXTRA_ISLANDS) - set(keys)
    if unknown:
        raise SystemExit('extra islands for unknown keys %s' % sorted(unknown))
    for key, name, group, selectors, point in entities.ENTITIES:
        geoms = []
        split = boxed = state = False
        for sel in selectors:
            got, was_split = select(dcw, sel)
            geoms.extend(got)
            split |= was_split
            boxed |= sel[0] == 'in' and sel[2] is not None
            state |= len(sel) > 1 and '.' in sel[1]
        squares = squares_of(geoms)
        if not squares:
            squares = squares_of([g for sel in selectors for g in select_ne(ne, sel)])
        if squares:
            source = 'split' if split else 'islands' if boxed else 'admin1' if state else 'poly'
        else:
            source = 'point'
        squares.add(square_of_point(*point))
        squares.update(square_of_point(*p) for p in entities.EXTRA_ISLANDS.get(key, ()))
        rows.append((key, name, GROUP_NAMES.index(group), SOURCE_NAMES.index(source),
                     sorted(squares)))
    return rows


def read_r_exports(directory):
    def lines(name):
        with open(os.path.join(directory, name), encoding='utf-8') as f:
            return [line.rstrip('\n') for line in f]

    rings, current = [], []
    for line in lines('county_xy.txt'):
        x, y = line.split()
        if x == 'NA':
            rings.append(current)
            current = []
        else:
            current.append((float(x), float(y)))
    rings.append(current)
    names = lines('county_names.txt')
    if len(names) != len(rings):
        raise SystemExit('county outlines and names do not match')
    fips_of = {}
    for line in lines('county_fips.txt'):
        fips, polyname = line.split('\t')
        fips_of[polyname] = int(fips)
    pop_of = {}
    for line in lines('county_pop.txt'):
        fips, pop = line.split('\t')
        pop_of[int(fips)] = float(pop)
    cities = []
    for line in lines('cities.txt'):
        st, pop, lat, lon = line.split('\t')
        cities.append((st, float(pop), float(lat), float(lon)))
    totals = {}
    for line in lines('state_pop.txt'):
        name, pop = line.split('\t')
        code = STATE_NAMES[name.lower()]
        totals[code] = totals.get(code, 0.0) + float(pop)
    counties = []
    for name, ring in zip(names, rings):
        state = STATE_NAMES[name.split(',')[0]]
        fips = fips_of.get(name, fips_of.get(name.split(':')[0]))
        geoms = polygonal(make_valid(Polygon(ring))) if len(ring) >= 3 else []
        counties.append((state, fips, geoms))
    return counties, pop_of, cities, totals


def build_states(dcw, us_dir):
    counties, pop_of, cities, totals = read_r_exports(us_dir)
    cell_area = 2.0
    area = {}        # square -> state -> area in square degrees
    state_area = {}  # state -> total area counted
    for var in dcw.states('US'):
        code = STATE_NAMES['maryland'] if var == 'DC' else var
        for part in dcw.parts('US.' + var):
            for g in part.geoms:
                pg = prep(g)
                for packed, corner in cells(g):
                    if not touched(pg, corner):
                        continue
                    a = clip_by_rect(g, corner[0], corner[1], corner[0] + 2.0, corner[1] + 1.0).area
                    area.setdefault(packed, {}).setdefault(code, 0.0)
                    area[packed][code] += a
                    state_area[code] = state_area.get(code, 0.0) + a

    people = {}  # square -> state -> inhabitants

    def add(packed, code, n):
        if code in area.get(packed, {}):
            people.setdefault(packed, {}).setdefault(code, 0.0)
            people[packed][code] += n

    # Counties: each state's people spread over its counties by their
    # labour-force figures, and inside a county evenly over its land.
    fips_area, weight_sum = {}, {}
    for state, fips, geoms in counties:
        fips_area[fips] = fips_area.get(fips, 0.0) + sum(g.area for g in geoms)
    seen = set()
    for state, fips, geoms in counties:
        if fips is not None and (state, fips) not in seen:
            seen.add((state, fips))
            weight_sum[state] = weight_sum.get(state, 0.0) + pop_of.get(fips, 0.0)
    for state, fips, geoms in sorted(counties, key=lambda c: (c[0], c[1] or 0)):
        if fips is None or not weight_sum.get(state) or not fips_area.get(fips):
            continue
        density = totals[state] * pop_of.get(fips, 0.0) / weight_sum[state] / fips_area[fips]
        for g in geoms:
            for packed, corner in cells(g):
                a = clip_by_rect(g, corner[0], corner[1], corner[0] + 2.0, corner[1] + 1.0).area
                if a > 0.0:
                    add(packed, state, density * a)

    # Alaska and Hawaii have no county outlines: their cities' people go to
    # the cities' squares, everybody else evenly over the state's land.
    for state in ('AK', 'HI'):
        in_cities = 0.0
        for st, pop, lat, lon in cities:
            if st == state and state in area.get(square_of_point(lat, lon), {}):
                add(square_of_point(lat, lon), state, pop)
                in_cities += pop
        rest = max(0.0, totals[state] - in_cities)
        for packed in sorted(area):
            if state in area[packed]:
                add(packed, state, rest * area[packed][state] / state_area[state])

    rows = []
    for packed in sorted(area):
        pops = people.get(packed, {})
        total = sum(pops.values())
        population = int(round(total))
        entries = []
        for code in area[packed]:
            share_pop = int(round(255.0 * pops.get(code, 0.0) / total)) if population > 0 else 0
            share_area = min(255, int(round(255.0 * area[packed][code] / cell_area)))
            entries.append((code, share_pop, share_area))
        entries.sort(key=lambda e: (-e[1], -e[2], e[0]))
        rows.append((packed, population, entries))
    return rows


def content_id(text):
    return hashlib.sha256(text.encode('utf-8')).hexdigest()[:12]


def stamp(paths):
    newest = max(os.stat(p).st_mtime for p in paths)
    return datetime.datetime.fromtimestamp(int(newest), datetime.timezone.utc).strftime('%Y%m%d_%H%M%S')


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def number_lines(values, per_line, indent='    '):
    out = []
    for i in range(0, len(values), per_line):
        out.append(indent + ', '.join(str(v) for v in values[i:i + per_line]) + ',')
    return '\n'.join(out)


def write_tables(path, dxcc_rows, dxcc_version, state_rows, states_version, sources):
    dxcc_text = '\n'.join('%s\t%s\t%d\t%d\t%s' % (k, n, g, s, ','.join(map(str, sq)))
                          for k, n, g, s, sq in dxcc_rows)
    states_text = '\n'.join('%d\t%d\t%s' % (sq, pop, ','.join('%s:%d:%d' % e for e in entries))
                            for sq, pop, entries in state_rows)
    offsets, grid = [], []
    for row in dxcc_rows:
        offsets.append(len(grid))
        grid.extend(row[4])
    offsets.append(len(grid))
    soff, estate, epop, earea = [], [], [], []
    for sq, pop, entries in state_rows:
        soff.append(len(estate))
        for code, p, a in entries:
            estate.append(STATE_CODES.index(code))
            epop.append(p)
            earea.append(a)
    soff.append(len(estate))

    o = []
    o.append('// SPDX-License-Identifier: GPL-3.0-or-later')
    o.append('// Generated by tools/geodata/make_geodata.py from packaged data; do not edit.')
    for s in sources:
        o.append('// ' + s)
    o.append('// %d entities, %d entity squares; %d US squares, %d state entries.'
             % (len(dxcc_rows), len(grid), len(state_rows), len(estate)))
    o.append('')
    o.append('#include "core/geodata.h"')
    o.append('')
    o.append('namespace geodata')
    o.append('{')
    o.append('namespace dxcc')
    o.append('{')
    o.append('const char* const prefix[346] = {')
    o.extend('    %s,' % c_string(r[0]) for r in dxcc_rows)
    o.append('};')
    o.append('const char* const name[346] = {')
    o.extend('    %s,' % c_string(r[1]) for r in dxcc_rows)
    o.append('};')
    o.append('const unsigned char group[346] = {')
    o.append(number_lines([r[2] for r in dxcc_rows], 20))
    o.append('};')
    o.append('const unsigned char source[346] = {')
    o.append(number_lines([r[3] for r in dxcc_rows], 20))
    o.append('};')
    o.append('const unsigned int offset[347] = {')
    o.append(number_lines(offsets, 12))
    o.append('};')
    o.append('const unsigned short grid[%d] = {' % len(grid))
    o.append(number_lines(grid, 14))
    o.append('};')
    o.append('const char* const groupName[13] = {%s};' % ', '.join(c_string(g) for g in GROUP_NAMES))
    o.append('const int groupCount = 13;')
    o.append('const char* const sourceName[6] = {%s};' % ', '.join(c_string(s) for s in SOURCE_NAMES))
    o.append('const char version[] = %s;' % c_string(dxcc_version))
    o.append('const char content[] = %s;' % c_string(content_id(dxcc_text)))
    o.append('}')
    o.append('')
    o.append('namespace states')
    o.append('{')
    o.append('const int squareCount = %d;' % len(state_rows))
    o.append('const unsigned short square[%d] = {' % len(state_rows))
    o.append(number_lines([r[0] for r in state_rows], 14))
    o.append('};')
    o.append('const unsigned int population[%d] = {' % len(state_rows))
    o.append(number_lines([r[1] for r in state_rows], 10))
    o.append('};')
    o.append('const unsigned int offset[%d] = {' % len(soff))
    o.append(number_lines(soff, 12))
    o.append('};')
    for name, values in (('entryState', estate), ('entryPop', epop), ('entryArea', earea)):
        o.append('const unsigned char %s[%d] = {' % (name, len(values)))
        o.append(number_lines(values, 20))
        o.append('};')
    o.append('const char* const code[50] = {')
    o.append(number_lines([c_string(c) for c in STATE_CODES], 10))
    o.append('};')
    o.append('const int codeCount = 50;')
    o.append('const char version[] = %s;' % c_string(states_version))
    o.append('const char content[] = %s;' % c_string(content_id(states_text)))
    o.append('}')
    o.append('}')
    o.append('')
    with open(path, 'w', encoding='ascii', newline='\n') as f:
        f.write('\n'.join(o))


def check(dxcc_rows, state_rows):
    for key, _, _, _, squares in dxcc_rows:
        if not squares:
            raise SystemExit('%s has no square' % key)
        if any(a >= b for a, b in zip(squares, squares[1:])):
            raise SystemExit('%s squares not strictly ascending' % key)
    squares = [r[0] for r in state_rows]
    if any(a >= b for a, b in zip(squares, squares[1:])):
        raise SystemExit('state squares not strictly ascending')


def r_package_dir(package):
    out = subprocess.run(['Rscript', '-e', 'cat(system.file(package="%s"))' % package],
                         check=True, capture_output=True, text=True).stdout.strip()
    if not out:
        raise SystemExit('R package %s is not installed' % package)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--out', default=os.path.join(HERE, '..', '..', 'core', 'geodata_tables.cpp'))
    parser.add_argument('--report', action='store_true', help='print the squares per entity')
    args = parser.parse_args()

    dcw = Dcw(DCW_FILE)
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(['Rscript', os.path.join(HERE, 'export_r.R'), tmp], check=True)
        dxcc_rows = build_dxcc(dcw, NaturalEarth(os.path.join(tmp, 'ne_countries.txt')))
        state_rows = build_states(dcw, tmp)
    check(dxcc_rows, state_rows)

    maps_dir, spdata_dir = r_package_dir('maps'), r_package_dir('spData')
    ne_dir = r_package_dir('rnaturalearthdata')
    dxcc_version = stamp([DCW_FILE, os.path.join(ne_dir, 'DESCRIPTION')])
    states_version = stamp([DCW_FILE, os.path.join(maps_dir, 'DESCRIPTION'),
                            os.path.join(spdata_dir, 'DESCRIPTION')])
    sources = [
        'Entity land and state outlines: DCW-GMT %s (Debian gmt-dcw); islands that DCW' % dcw.ds.getncattr('version'),
        'lacks from Natural Earth 1:50m countries (Debian r-cran-rnaturalearthdata).',
        'US people: state totals of spData (2015), spread by county labour force of the R',
        'package maps (2009) over its county outlines; Alaska and Hawaii by city and area.',
    ]
    write_tables(os.path.abspath(args.out), dxcc_rows, dxcc_version, state_rows, states_version,
                 sources)
    points = [r[0] for r in dxcc_rows if SOURCE_NAMES[r[3]] == 'point']
    print('%d entities that no map draws: %s' % (len(points), ' '.join(points)),
          file=sys.stderr)
    if args.report:
        for key, name, group, source, squares in dxcc_rows:
            print('%-6s %-5s %-8s %5d %s' % (key, GROUP_NAMES[group], SOURCE_NAMES[source],
                                             len(squares), ' '.join(square_text(s) for s in squares[:12])))


if __name__ == '__main__':
    main()
