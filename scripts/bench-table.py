#!/usr/bin/env python3
"""Prints scripts/bench's table from the benchmarks' JSON output: for each figure the median over
the repetitions with the spread (lowest to highest), its baseline, their ratio, how far the
baseline's pixels are from ours where it draws, and the goal with whether it is met (a goal that
cannot be met here says why below the table)."""
import json
import re
import os
import statistics
import sys

# Each row: program, benchmark, figure, measured counter, baseline counter, ratio counter, unit,
# and optionally: pixels (counter of the largest channel difference from ours), goal (the ratio's,
# or the measured value's when there is no ratio: "<= x" or "0"), first (report only the first
# repetition, the one a new process plays), reason (why the goal cannot be met here).
ROWS = [
    dict(program="bench_render", bench="BM_GameFramesOrdinary", figure="Ordinary drawn frame (SDL), ours / honest cheapest SDL",
         measured="ours_ms", baseline="cheapest_ms", ratio="ours_over_cheapest", unit="ms",
         pixels="difference_from_cheapest", goal="<= 1.1"),
    dict(program="bench_render", bench="BM_GameFramesOrdinary", figure="  plain SDL as drawn, knowing no picture / ours",
         measured="as_drawn_ms", baseline="ours_ms", ratio="as_drawn_over_ours", unit="ms",
         pixels="difference_from_as_drawn"),
    dict(program="bench_render", bench="BM_GameFramesFever", figure="Fever drawn frame (SDL), ours / honest cheapest SDL",
         measured="ours_ms", baseline="cheapest_ms", ratio="ours_over_cheapest", unit="ms",
         pixels="difference_from_cheapest", goal="<= 1.1"),
    dict(program="bench_render", bench="BM_GameFramesFever", figure="  plain SDL as drawn, knowing no picture / ours",
         measured="as_drawn_ms", baseline="ours_ms", ratio="as_drawn_over_ours", unit="ms",
         pixels="difference_from_as_drawn"),
    dict(program="bench_render", bench="BM_GlesBusiestFrame",
         figure="ES 2 busiest frame (llvmpipe, one thread), ours / today's calls (plain)",
         measured="ours_ms", baseline="before_ms", ratio="ours_over_before", unit="ms",
         pixels="difference_from_before", goal="<= 0.65"),
    dict(program="bench_render", bench="BM_GlesBusiestFrame", figure="ES 2 busiest frame, ours / cheapest plain ES 2",
         measured="ours_ms", baseline="cheapest_ms", ratio="ours_over_cheapest", unit="ms",
         pixels="difference_from_cheapest", goal="<= 1.1"),
    dict(program="bench_render", bench="BM_GlesBusiestSceneFrame",
         figure="  drawn whole from the scene, as the web page draws it (tests/web/figures.mjs)",
         measured="frame_ms", unit="ms"),
    dict(program="bench_program", bench="BM_MemoryOfDrawnRun/3000", figure="Peak RSS, 3000 drawn headless frames, gles / sdl",
         measured="gles_peak_rss_mb", baseline="sdl_peak_rss_mb", ratio="gles_over_sdl", unit="MB", goal="<= 1.5",
         reason="llvmpipe maps its own compiler: libLLVM and the Mesa driver hold about 60 MB of code "
                "resident that a phone's GPU driver does not; the row below leaves file-backed memory out"),
    dict(program="bench_program", bench="BM_MemoryOfDrawnRun/3000", figure="  memory not backed by files, gles / sdl",
         measured="gles_anonymous_mb", baseline="sdl_anonymous_mb", ratio="gles_over_sdl_anonymous", unit="MB"),
    dict(program="bench_program", bench="BM_MemoryOfDrawnRun/3000", figure="Peak RSS, drawn run / undrawn run (sdl)",
         measured="sdl_peak_rss_mb", baseline="undrawn_peak_rss_mb", ratio="sdl_over_undrawn", unit="MB",
         goal="<= 1.3"),
    dict(program="bench_world", bench="BM_WorldStepAllocations", figure="Allocations a steady step, new process",
         measured="steady_allocations_per_step", unit="", goal="0", first=True),
    dict(program="bench_world", bench="BM_WorldStepAllocations", figure="  steady steps that allocate, new process",
         measured="steady_steps_allocating", baseline="steady_steps", unit="", goal="0", first=True),
    dict(program="bench_world", bench="BM_WorldStepAllocations", figure="  the most in one steady step, new process",
         measured="steady_allocations_most", unit="", goal="0", first=True),
    dict(program="bench_world", bench="BM_WorldStepAllocations", figure="  steady steps that allocate, any game",
         measured="steady_steps_allocating", baseline="steady_steps", unit="", goal="0"),
    dict(program="bench_program", bench="BM_StartUpToGameScene", figure="Start-up to the game scene / loading alone",
         measured="game_ms", baseline="baseline_ms", ratio="game_over_baseline", unit="ms", goal="<= 1.1"),
    dict(program="bench_program", bench="BM_MemoryOfLongRun/100000", figure="Peak RSS, 100 000 frames vs 10 000",
         measured="peak_rss_mb", baseline="peak_rss_mb_tenth", unit="MB", goal="no growth"),
    dict(program="bench_program", bench="BM_MemoryOfLongRun/100000", figure="  decoded textures (pictures)",
         measured="decoded_texture_mb", baseline="pictures", unit="MB"),
    dict(program="bench_tiled", bench="BM_ChunkMapsReader", figure="TMX, the thirty chunk maps / bare expat",
         measured="ours_us", baseline="expat_us", ratio="ours_over_expat", unit="us", goal="<= 0.5"),
    dict(program="bench_tiled", bench="BM_ChunkMapsSaxLayer", figure="  our XML layer alone (nothing built)",
         measured="ours_us", baseline="expat_us", ratio="ours_over_expat", unit="us"),
    dict(program="bench_tiled", bench="BM_TiledExamplesReader", figure="TMX, Tiled's example maps / bare expat",
         measured="ours_us", baseline="expat_us", ratio="ours_over_expat", unit="us", goal="<= 2.3"),
    dict(program="bench_foundation", bench="BM_SpriteAnimationUpdate500", figure="Sprite animation, 500 nodes / plain loop",
         measured="subject_us_per_frame", baseline="baseline_us_per_frame", ratio="ratio", unit="us"),
    dict(program="bench_foundation", bench="BM_SelVectorTenWeights", figure="Weighted selection, ten weights",
         measured="subject_ns", baseline="baseline_ns", ratio="ratio", unit="ns"),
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
            run = re.sub(r"/(iterations|repeats):\d+", "", b.get("run_name", b["name"]))
            key = (name[:-5], run)
            runs.setdefault(key, []).append(b)
    return runs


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
    med, lo, hi = statistics.median(values), min(values), max(values)
    if len(values) == 1 or lo == hi:
        return fmt(med)
    return f"{fmt(med)} [{fmt(lo)}-{fmt(hi)}]"


def met(goal, values):
    """Whether the median meets goal ("<= x", "0"); None when the goal is not a number to check."""
    if not goal or not values:
        return None
    value = statistics.median(values)
    if goal == "0":
        return value == 0
    m = re.fullmatch(r"<= ([0-9.]+)", goal)
    return value <= float(m.group(1)) if m else None


def main():
    results, frames = sys.argv[1], int(sys.argv[2])
    runs = load(results)
    table = [("figure", "measured", "baseline", "ratio", "pixels", "goal")]
    reasons = []
    shown = set()
    for row in ROWS:
        reps = runs.get((row["program"], row["bench"]))
        if not reps:
            continue
        shown.add((row["program"], row["bench"]))
        if row.get("first"):
            reps = reps[:1]
        pick = lambda c: [r[c] for r in reps if c and c in r]
        m = cell(pick(row["measured"]))
        ratio = pick(row.get("ratio"))
        goal = row.get("goal", "")
        verdict = met(goal, ratio if row.get("ratio") else pick(row["measured"]))
        if verdict is not None:
            goal += " met" if verdict else " NOT MET"
            if not verdict and row.get("reason"):
                goal += f" ({len(reasons) + 1})"
                reasons.append(row["reason"])
        unit = row["unit"]
        table.append((row["figure"], m + (" " + unit if unit and m != "-" else ""), cell(pick(row.get("baseline"))),
                      cell(ratio), cell(pick(row.get("pixels"))), goal))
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
                      cell([d / p for d, p in zip(draw["draw"], draw["plain"])]), "-", "(drawn / not drawn)"))
    for (program, bench), reps in sorted(runs.items()):
        if (program, bench) in shown:
            continue
        table.append((f"{program} {bench}", cell([r["real_time"] for r in reps]) + " " + reps[0]["time_unit"],
                      "-", "-", "-", ""))
    widths = [max(len(row[i]) for row in table) for i in range(len(table[0]))]
    for n, row in enumerate(table):
        print(" | ".join(text.ljust(widths[i]) for i, text in enumerate(row)).rstrip())
        if n == 0:
            print("-+-".join("-" * w for w in widths))
    for n, reason in enumerate(reasons):
        print(f"({n + 1}) {reason}")
    print("pixels: the largest difference of one colour channel between the baseline's frames and ours")


if __name__ == "__main__":
    main()
