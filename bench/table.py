#!/usr/bin/env python3
"""Turns the benchmarks' JSON output into one table: figure, ours, baseline, ratio, budget, within.

Every figure is a ratio to a baseline measured in the same run (the machines are shared and
noisy); only the memory budget is absolute. Usage: table.py RESULTS_DIR
"""
import json
import pathlib
import re
import sys


def load(folder):
    runs = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError):
            continue
        if not isinstance(data, dict):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" or b.get("error_occurred"):
                continue
            name = re.sub(r"/(iterations:\d+|manual_time|min_time:[^/]+)", "", b["name"])
            runs[name] = b
    return runs


def ms(value):
    if value is None:
        return "—"
    if value >= 100:
        return f"{value:.0f} ms"
    if value >= 1:
        return f"{value:.2f} ms"
    return f"{value * 1000:.0f} µs"


def real_ms(b):
    """Mean time of a run in milliseconds, whatever unit it was reported in."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


class Table:
    def __init__(self):
        self.rows = []
        self.missed = []

    def add(self, figure, ours, baseline, ratio, budget=None, within=None, budget_text=None):
        if budget is not None and within is None:
            within = ratio <= budget
        if within is False:
            self.missed.append(figure)
        self.rows.append((figure, ours, baseline, f"{ratio:.2f}×" if ratio is not None else "—",
                          budget_text or (f"≤ {budget:.2f}×" if budget is not None else "—"),
                          {True: "yes", False: "**no**", None: "—"}[within]))

    def render(self):
        head = ("figure", "ours", "baseline", "ratio", "budget", "within budget")
        lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
        lines += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(lines)


def main():
    runs = load(sys.argv[1] if len(sys.argv) > 1 else ".")
    t = Table()
    notes = []

    frames = sorted(n for n in runs if n.startswith("frame/"))
    for name in frames:
        b = runs[name]
        _, renderer, screen = name.split("/", 2)
        label = f"frame: {screen.replace('_', ' ')} ({b.get('label') or renderer})"
        t.add(label, ms(b["ours_ms"]), ms(b["baseline_ms"]), b["ratio"], budget=1.30)
        if b.get("mismatch", 0) > 0.001:
            notes.append(f"{label}: the plain loop's picture differs in "
                         f"{b['mismatch'] * 100:.1f}% of the pixels")
    for name in frames:
        b = runs[name]
        _, renderer, screen = name.split("/", 2)
        t.add(f"engine share: {screen.replace('_', ' ')} ({b.get('label') or renderer})",
              ms(b["share_ms"]), ms(b["ours_ms"]) + " frame", b["share_of_frame"])
    if frames and not any(n.startswith("frame/gl/") for n in frames):
        notes.append("no offscreen GL renderer on this machine: software frames only")
    if "BM_EngineFrame" in runs and "BM_PlainSdlFrame" in runs:
        o, p = real_ms(runs["BM_EngineFrame"]), real_ms(runs["BM_PlainSdlFrame"])
        t.add("frame: synthetic scene (software)", ms(o), ms(p), o / p, budget=1.30)

    if "start/title" in runs:
        b = runs["start/title"]
        t.add("start: process start to first title frame", ms(b["ours_ms"]),
              ms(b["baseline_ms"]) + " decode only", b["ratio"], budget=2.00)
        if "process_ms" in b:
            e = b["process_ms"]
            t.add("start: the same without the process start both pay",
                  ms(b["ours_ms"] - e), f"{ms(b['baseline_ms'] - e)} decode only "
                  f"(less {ms(e)})", b["net_ratio"])

    def cost(b):
        return b.get("median_ms") or real_ms(b)

    def growth(prefix, label, scales=(10, 100)):
        base = runs.get(prefix + "/1")
        if not base:
            return
        one = cost(base)
        for scale in scales:
            b = runs.get(f"{prefix}/{scale}")
            if not b:
                continue
            ours = cost(b)
            t.add(f"growth: {label} at {scale}× content", ms(ours),
                  f"{ms(one * scale)} ({scale} × {ms(one)})", ours / (one * scale))

    # Judged by the slope: the cost per unit of content at the largest scale against that at a
    # tenth of it. A cache that stops holding everything moves it a little; an algorithm worse
    # than linear, a lot. The stage data takes at most 1000 stages (20× the bundled ones), so
    # the list benchmarks go 2× to 20×.
    def slope(prefix, label, low, high):
        small, large = runs.get(f"{prefix}/{low}"), runs.get(f"{prefix}/{high}")
        if not small or not large:
            return
        per_small, per_large = cost(small) / low, cost(large) / high
        t.add(f"growth: {label}, cost per unit at {high}× content",
              f"{ms(per_large)} ({ms(cost(large))} / {high})",
              f"{ms(per_small)} at {low}× ({ms(cost(small))} / {low})", per_large / per_small,
              budget=1.50)

    for prefix, label in (("growth/stage_select", "stage select build"),
                          ("growth/section_setup", "section set-up")):
        slope(prefix, label, 2, 20)
        growth(prefix, label, (2, 20))
    # The content benchmark's own pieces of the same, for finding where growth comes from.
    growth("BM_LoadDocument", "stage document load")
    growth("BM_StageSelectQueries", "stage-select queries")

    for scale in (1, 10, 100):
        b = runs.get(f"save/settings_write/{scale}")
        if b:
            t.add(f"save: one settings write, {int(b['keys'])} keys, until on disk",
                  ms(b["ours_ms"]), ms(b["baseline_ms"]) + " plain", b["ratio"])
    for scale in (1, 10, 100):
        b = runs.get(f"save/settings_write/{scale}")
        if b and "game_thread_ms" in b:
            t.add(f"save: the game thread's part of it, {int(b['keys'])} keys",
                  ms(b["game_thread_ms"]), ms(b["ours_ms"]) + " until on disk",
                  b["game_thread_ms"] / b["ours_ms"] if b["ours_ms"] else None)

    paged, quarter = runs.get("paging/story/16/0"), runs.get("paging/story/4/0")
    if paged:
        t.add("paging: 16 KiB story without line feeds", ms(paged["ours_ms"]),
              ms(paged["baseline_ms"]) + " one layout", paged["ratio"],
              within=paged["ratio"] <= 2.00 and paged["ours_ms"] < 5,
              budget_text="≤ 2.00× and < 5 ms")
    if paged and quarter:
        o, q = paged["ours_ms"], quarter["ours_ms"]
        t.add("paging: 16 KiB story against 4 × 4 KiB", ms(o), f"{ms(4 * q)} (4 × {ms(q)})",
              o / (4 * q), budget=1.25)
    if "paging/story/16/30" in runs:
        b = runs["paging/story/16/30"]
        t.add(f"paging: 16 KiB story, {int(b['pages'])} pages", ms(b["ours_ms"]),
              ms(b["baseline_ms"]) + " each page laid out once", b["ratio"])

    if "memory/series_play" in runs:
        b = runs["memory/series_play"]
        t.add("memory: peak through the first series, every screen drawn",
              f"{b['ours_mib']:.0f} MiB", f"{b['baseline_mib']:.0f} MiB at the title",
              b["ratio"], within=b["ours_mib"] < 120, budget_text="< 120 MiB")
        if "late_mib" in b:
            late = int(b["late_stage"])
            ratio = b["late_mib"] / b["stage2_mib"]
            t.add(f"memory: after stage {late} against after stage 2",
                  f"{b['late_mib']:.0f} MiB ({b['late_anon_mib']:.0f} MiB anonymous)",
                  f"{b['stage2_mib']:.0f} MiB ({b['stage2_anon_mib']:.0f} MiB anonymous)",
                  ratio, budget=1.10)
        else:
            t.add("memory: after stage 20 against after stage 2", "—", "—", None,
                  within=False, budget_text="≤ 1.10×")

    windows = sorted(n for n in runs if n.startswith("window/series_play/"))
    for name in windows:
        b = runs[name]
        renderer = name.rsplit("/", 1)[1]
        t.add(f"window ({renderer}): peak memory through the first series",
              f"{b['peak_mib']:.0f} MiB", "—", None)
    for name in windows:
        b = runs[name]
        renderer = name.rsplit("/", 1)[1]
        frames = int(b["frames"])
        t.add(f"window ({renderer}): slowest frame of the first series",
              f"{b['max_ms']:.1f} ms", f"{frames} frames, {int(b['over_33ms'])} over 33 ms",
              None, within=b["max_ms"] <= 33 and frames > 0, budget_text="≤ 33 ms")
        t.add(f"window ({renderer}): 99th percentile frame",
              f"{b['p99_ms']:.1f} ms", f"median {b['p50_ms']:.1f} ms, "
              f"{int(b['over_17ms'])} over 17 ms", None,
              within=b["p99_ms"] < 17 and frames > 0, budget_text="< 17 ms")

    # The largest input accepted, against absolute budgets (bench/BoundsBench.cpp).
    if "bounds/worst_document_screens" in runs:
        b = runs["bounds/worst_document_screens"]
        t.add("bounds: slowest screen, worst accepted document", ms(b["ours_ms"]),
              ms(b["baseline_ms"]) + " bundled document", b["ratio"],
              within=b["ours_ms"] < 1000, budget_text="< 1 s")
    if "bounds/worst_document_memory" in runs:
        b = runs["bounds/worst_document_memory"]
        t.add("bounds: peak memory, worst accepted document", f"{b['ours_mib']:.0f} MiB",
              f"{b['baseline_mib']:.0f} MiB at the title", b["ratio"],
              within=b["ours_mib"] < 300, budget_text="< 300 MiB")
    if "bounds/largest_picture" in runs:
        b = runs["bounds/largest_picture"]
        side = int(b["side"])
        t.add(f"bounds: peak memory, {side} x {side} picture on the title",
              f"{b['ours_mib']:.0f} MiB", f"{b['baseline_mib']:.0f} MiB decode only", b["ratio"],
              within=b["ours_mib"] < 300, budget_text="< 300 MiB")

    for renderer in ("software", "opengl"):
        b = runs.get(f"idle/title/{renderer}")
        if b:
            ours, base = b["ours_percent"], b["baseline_percent"]
            t.add(f"idle: still title in a window, 10 s ({renderer})", f"{ours:.2f} % of a core",
                  f"{base:.2f} % sleeping on events", ours / base if base > 0 else None,
                  within=ours - base < 2.0, budget_text="< 2 % over the baseline")

    print(t.render())
    for note in notes:
        print(f"\nNote: {note}")
    if t.missed:
        print("\nOut of budget: " + ", ".join(t.missed))
    return 1 if t.missed else 0


if __name__ == "__main__":
    sys.exit(main())
