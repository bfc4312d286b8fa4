#!/usr/bin/env python3
"""Prints scripts/bench's table from the benchmarks' JSON output: for each figure the median over
the repetitions with the spread (lowest to highest), its baseline, their ratio and the goal."""
import json
import re
import os
import statistics
import sys

# program, benchmark, figure, measured counter, baseline counter, ratio counter, unit, goal
ROWS = [
    ("bench_render", "BM_GameFramesOrdinary", "Game frame, ordinary (SDL software)", "ours_ms", "cheapest_ms",
     "ours_over_cheapest", "ms", "<= 1.1 x cheapest plain SDL"),
    ("bench_render", "BM_GameFramesOrdinary", "  plain SDL as drawn before / ours", "as_drawn_ms", "ours_ms",
     "as_drawn_over_ours", "ms", "about 3 x faster"),
    ("bench_render", "BM_GameFramesFever", "Game frame, fever (SDL software)", "ours_ms", "cheapest_ms",
     "ours_over_cheapest", "ms", "<= 1.1 x cheapest plain SDL"),
    ("bench_render", "BM_GameFramesFever", "  plain SDL as drawn before / ours", "as_drawn_ms", "ours_ms",
     "as_drawn_over_ours", "ms", "about 3 x faster"),
    ("bench_render", "BM_GlesBusiestFrame", "Busiest fever frame, OpenGL ES 2 (llvmpipe)", "ours_ms", "plain_ms",
     "ours_over_plain", "ms", "(the gles lane's)"),
    ("bench_render", "BM_GlesBusiestSceneFrame", "  drawn whole from the scene, as the web page draws it", "frame_ms",
     None, None, "ms", "(the page's: tests/web/figures.mjs)"),
    ("bench_foundation", "BM_SpriteAnimationUpdate500", "Sprite animation, 500 nodes", "subject_us_per_frame",
     "baseline_us_per_frame", "ratio", "us", "<= 1.5 x plain loop"),
    ("bench_foundation", "BM_SpriteAnimationFloor500", "  floor: same nodes, step without timing",
     "subject_us_per_frame", "baseline_us_per_frame", "ratio", "us", "(the least possible)"),
    ("bench_foundation", "BM_SpriteAnimationPlainStepInNodes500", "  the plain loop's own step inside the nodes",
     "subject_us_per_frame", "baseline_us_per_frame", "ratio", "us", "(its code, the nodes' memory)"),
    ("bench_foundation", "BM_SelVectorTenWeights", "Weighted selection, ten weights", "subject_ns", "baseline_ns",
     "ratio", "ns", ""),
    ("bench_world", "BM_WorldStepAllocations", "Allocations per steady game step", "steady_allocations_per_step",
     None, None, "", "0"),
    ("bench_world", "BM_WorldStepAllocations", "  steady steps that allocate at all", "steady_steps_allocating",
     "steady_steps", None, "", "0"),
    ("bench_tiled", "BM_ChunkMapsReader", "TMX, the thirty chunk maps", "ours_us", "expat_us", "ours_over_expat", "us",
     "<= 0.5 x bare expat"),
    ("bench_tiled", "BM_ChunkMapsSaxLayer", "  our XML layer alone (nothing built)", "ours_us", "expat_us",
     "ours_over_expat", "us", ""),
    ("bench_tiled", "BM_TiledExamplesReader", "TMX, Tiled's example maps", "ours_us", "expat_us", "ours_over_expat",
     "us", "<= 2.3 x bare expat"),
    ("bench_program", "BM_StartUpToGameScene", "Start-up to the game scene (process)", "game_ms", "baseline_ms",
     "game_over_baseline", "ms", "<= 1.1 x loading alone"),
    ("bench_program", "BM_MemoryOfLongRun/100000", "Peak RSS, 100 000 frames vs 10 000", "peak_rss_mb",
     "peak_rss_mb_tenth", None, "MB", "no growth"),
    ("bench_program", "BM_MemoryOfLongRun/100000", "  decoded textures (pictures)", "decoded_texture_mb",
     "pictures", None, "MB", ""),
]


def load(results):
    runs = {}
    for name in sorted(os.listdir(results)):
        if not name.endswith(".json"):
            continue
        try:
            with open(os.path.join(results, name)) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" or b.get("error_occurred"):
                continue
            run = re.sub(r"/iterations:\d+", "", b.get("run_name", b["name"]))
            key = (name[:-5], run)
            runs.setdefault(key, []).append(b)
    return runs


def spread(values):
    return statistics.median(values), min(values), max(values)


def fmt(v):
    if v is None:
        return "-"
    if abs(v) >= 100:
        return f"{v:.0f}"
    if abs(v) >= 10:
        return f"{v:.1f}"
    return f"{v:.3g}" if v != int(v) else f"{int(v)}"


def cell(values):
    if not values:
        return "-"
    med, lo, hi = spread(values)
    if len(values) == 1 or lo == hi:
        return fmt(med)
    return f"{fmt(med)} [{fmt(lo)}-{fmt(hi)}]"


def main():
    results, frames = sys.argv[1], int(sys.argv[2])
    runs = load(results)
    table = [("figure", "measured", "baseline", "ratio", "goal")]
    shown = set()
    for program, bench, figure, measured, baseline, ratio, unit, goal in ROWS:
        reps = runs.get((program, bench))
        if not reps:
            continue
        shown.add((program, bench))
        pick = lambda c: [r[c] for r in reps if c and c in r]
        m = cell(pick(measured))
        table.append((figure, m + (" " + unit if unit and m != "-" else ""), cell(pick(baseline)),
                      cell(pick(ratio)), goal))
    draw = {"draw": [], "plain": []}
    path = os.path.join(results, "draw.txt")
    if os.path.exists(path):
        for line in open(path):
            mode, us = line.split()
            draw[mode].append(int(us))
    if draw["draw"] and len(draw["draw"]) == len(draw["plain"]):
        per_frame = [(d - p) / 1000.0 / frames for d, p in zip(draw["draw"], draw["plain"])]
        table.append((f"Whole game drawn, --draw-every-frame ({frames} frames)", cell(per_frame) + " ms/frame",
                      cell([p / 1000.0 / frames for p in draw["plain"]]) + " ms step",
                      cell([d / p for d, p in zip(draw["draw"], draw["plain"])]), "(drawn / not drawn)"))
    for (program, bench), reps in sorted(runs.items()):
        if (program, bench) in shown:
            continue
        table.append((f"{program} {bench}", cell([r["real_time"] for r in reps]) + " " + reps[0]["time_unit"],
                      "-", "-", ""))
    widths = [max(len(row[i]) for row in table) for i in range(5)]
    for n, row in enumerate(table):
        print(" | ".join(text.ljust(widths[i]) for i, text in enumerate(row)).rstrip())
        if n == 0:
            print("-+-".join("-" * w for w in widths))


if __name__ == "__main__":
    main()
