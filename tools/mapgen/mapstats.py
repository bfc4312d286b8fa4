#!/usr/bin/env python3
"""Figures about a folder of chunk maps: rises between the rocks a climb needs, how alike the maps'
rhythms are, coin grids and chance objects per map.

usage: tools/mapgen/mapstats.py [FOLDER]   (default assets/tiled)
"""
import collections
import os
import sys
import xml.etree.ElementTree as ET

ROCK_HEIGHT = 48
SLOT = 256


def read_map(path):
    root = ET.parse(path).getroot()
    height = int(root.get("height")) * int(root.get("tileheight"))
    rocks, grids, chance = [], 0, 0
    for obj in root.iter("object"):
        props = {p.get("name"): p.get("value") for p in obj.iter("property")}
        special = int(props.get("special", "0"))
        prob = props.get("prob", "0") not in ("0", "")
        chance += prob
        if special == 3:
            grids += 1
        if special not in (1, 2):
            continue
        x, w = float(obj.get("x")), float(obj.get("width"))
        h = float(obj.get("height"))
        # y up from the map's bottom edge, the lower-left corner of the rock where it starts.
        y = height - float(obj.get("y")) - h
        moving = props.get("rectType", "0") in ("1", "2")
        if moving:
            y += h - float(props["rectHeight"]) * 40
        centre = x + w / 2 if special == 2 or not moving else None
        rocks.append({"y": y, "centre": centre, "prob": prob, "moving": moving, "travel": h - ROCK_HEIGHT})
    return {"rows": height // 40, "rocks": rocks, "grids": grids, "chance": chance}


def rises(m):
    """Rises between consecutive heights of the rocks that are always there."""
    tops = sorted({r["y"] + ROCK_HEIGHT for r in m["rocks"] if not r["prob"]})
    return [round(b - a) for a, b in zip(tops, tops[1:])]


def side_switches(m):
    """Share of climbs that cross from one half of the screen to the other (the zigzag)."""
    still = sorted((r for r in m["rocks"] if not r["prob"] and r["centre"] is not None), key=lambda r: r["y"])
    pairs = list(zip(still, still[1:]))
    if not pairs:
        return 0.0
    return sum((a["centre"] < 320) != (b["centre"] < 320) for a, b in pairs) / len(pairs)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/tiled"
    maps = []
    n = 1
    while os.path.exists(os.path.join(folder, f"ih{n}.tmx")):
        maps.append((f"ih{n}", read_map(os.path.join(folder, f"ih{n}.tmx"))))
        n += 1
    sizes = collections.Counter()
    rhythms = collections.Counter()
    print(f"{'map':6} {'rows':>4} {'rocks':>5} {'movers':>6} {'grids':>5} {'grids/100rows':>13} {'chance':>6}"
          f" {'zigzag':>6}  rises")
    for name, m in maps:
        r = rises(m)
        sizes.update(r)
        rhythms[tuple(r)] += 1
        movers = sum(x["moving"] for x in m["rocks"])
        print(f"{name:6} {m['rows']:4d} {len(m['rocks']):5d} {movers:6d} {m['grids']:5d}"
              f" {100 * m['grids'] / m['rows']:13.1f} {m['chance']:6d} {side_switches(m):6.2f}  {r}")
    print("rises by size (px: count):", ", ".join(f"{k}: {v}" for k, v in sorted(sizes.items())))
    print(f"{len(sizes)} distinct rise sizes, {sum(sizes.values())} rises;"
          f" {len(rhythms)} distinct rhythms (rise sequences) among {len(maps)} maps")
    bands = [(1, 5), (6, 10), (11, 15), (16, 20), (21, 25), (26, 30)]
    for lo, hi in bands:
        group = [m for name, m in maps[lo - 1:hi]]
        if not group:
            continue
        rows = sum(m["rows"] for m in group)
        print(f"ih{lo}-ih{hi}: {100 * sum(m['grids'] for m in group) / rows:.1f} coin grids per 100 rows,"
              f" {100 * sum(m['chance'] for m in group) / rows:.1f} chance objects per 100 rows")


if __name__ == "__main__":
    main()
