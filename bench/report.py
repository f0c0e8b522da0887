#!/usr/bin/env python3
"""Markdown tables from a selvane_bench JSON run (--benchmark_format=json or --benchmark_out).

Usage: report.py RUN.json

Times are CPU time per message, which other work on the machine disturbs less than wall time. For an
editing command the run also put the style back after each message; that reset, timed on its own in
the same run, is taken out of both the module's and the floor's time.
"""
import json
import re
import sys

SIZES = ["typical", "10", "100", "1000", "10000"]


def load(path):
    with open(path) as run:
        data = json.load(run)
    results = {}
    for entry in data["benchmarks"]:
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        # Process runs are named with their fixed iteration count and manual timing; the table keys are without.
        name = re.sub(r"/iterations:\d+|/manual_time", "", entry.get("run_name", entry["name"]))
        unit = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[entry["time_unit"]]
        results[name] = {"cpu": entry["cpu_time"] * unit, "real": entry["real_time"] * unit,
                         "resets": entry.get("resets", 0), "peak": entry.get("peak_MB")}
    return data.get("context", {}), results


def message_time(results, name, size):
    entry = results.get(name)
    if entry is None:
        return None
    reset = results.get(f"reset/{size}")
    if entry["resets"] and reset is not None:
        return entry["cpu"] - reset["cpu"] / 2  # the reset benchmark makes two calls per iteration
    return entry["cpu"]


def commands(results):
    seen = []
    for name in results:
        if name.startswith("module/"):
            label = name.split("/")[1]
            if label not in seen:
                seen.append(label)
    return seen


def pretty(ns):
    return f"{ns / 1000:.2f} µs" if ns < 1e5 else f"{ns / 1e6:.2f} ms"


def main():
    context, results = load(sys.argv[1])
    labels = commands(results)
    print(f"Run: {context.get('date', '?')}, {context.get('num_cpus', '?')} CPUs, "
          f"load average {', '.join(f'{x:.1f}' for x in context.get('load_avg', []))}.\n")

    if not labels:  # a run of the scale benchmarks only
        scale_tables(results)
        return

    print("Typical style (2 paint fields, 3 effects):\n")
    print("| command | module, per message | messages/s | floor, per message | module/floor |")
    print("|---|---:|---:|---:|---:|")
    for label in labels:
        module = message_time(results, f"module/{label}/typical", "typical")
        floor = message_time(results, f"floor/{label}/typical", "typical")
        if module is None or floor is None:
            continue
        print(f"| {label} | {pretty(module)} | {1e9 / module:,.0f} | {pretty(floor)} | {module / floor:.2f} |")

    print("\nLarge styles, module time per message (module/floor):\n")
    print("| command | " + " | ".join(f"{s} entries" for s in SIZES[1:]) + " |")
    print("|---|" + "---:|" * (len(SIZES) - 1))
    for label in labels:
        cells = []
        for size in SIZES[1:]:
            module = message_time(results, f"module/{label}/{size}", size)
            floor = message_time(results, f"floor/{label}/{size}", size)
            cells.append("" if module is None or floor is None else f"{pretty(module)} ({module / floor:.2f})")
        print(f"| {label} | " + " | ".join(cells) + " |")

    print("\ngetStyleString by style size:\n")
    print("| entries | module | floor | module per entry | module growth | floor growth |")
    print("|---:|---:|---:|---:|---:|---:|")
    previous = None
    for size in SIZES[1:]:
        module = message_time(results, f"module/getStyleString/{size}", size)
        floor = message_time(results, f"floor/getStyleString/{size}", size)
        if module is None or floor is None:
            continue
        growth = ("", "") if previous is None else (f"{module / previous[0]:.1f}x", f"{floor / previous[1]:.1f}x")
        print(f"| {size} | {pretty(module)} | {pretty(floor)} | {module / int(size):.0f} ns | {growth[0]} | {growth[1]} |")
        previous = (module, floor)

    scale_tables(results)


def scale_tables(results):
    """The program at scale; process runs report the child's CPU time as their (manual) real time."""
    sizes = sorted({int(n.split("/")[2]) for n in results if n.startswith("load/parse/")})
    if sizes:
        print("\nLoading a generated document (CPU time):\n")
        print("| arts | plain parse | loader | loader/parse | loader per art | loader and host document |")
        print("|---:|---:|---:|---:|---:|---:|")
        for size in sizes:
            parse, check, build = (results.get(f"load/{k}/{size}") for k in ("parse", "check", "build"))
            if not (parse and check and build):
                continue
            print(f"| {size:,} | {pretty(parse['cpu'])} | {pretty(check['cpu'])} | {check['cpu'] / parse['cpu']:.2f} "
                  f"| {check['cpu'] / size / 1000:.2f} µs | {pretty(build['cpu'])} |")
    first, last = results.get("address/first"), results.get("address/last")
    if first and last:
        print("\nOne query line naming an art of a 100,000-art document:\n")
        print("| art | per line | last/first |")
        print("|---|---:|---:|")
        print(f"| first (art1) | {pretty(first['cpu'])} | |")
        print(f"| last (art99999) | {pretty(last['cpu'])} | {last['cpu'] / first['cpu']:.2f} |")
    queries = sorted({n.split("/")[2] for n in results if n.startswith("lines/module/")})
    if queries:
        print("\nQuery lines with --quiet, the program as a process against PluginMain straight:\n")
        print("| query | PluginMain, per message | 100,000 lines | 1,000,000 lines | per line | per line/PluginMain "
              "| peak, 100,000 | peak, 1,000,000 |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|")
        for query in queries:
            module = results[f"lines/module/{query}"]
            small, large = results.get(f"lines/program/{query}/100000"), results.get(f"lines/program/{query}/1000000")
            if not (small and large):
                continue
            per_line = (large["real"] - small["real"]) / 900000  # start-up and document taken out
            print(f"| {query} | {pretty(module['cpu'])} | {pretty(small['real'])} | {pretty(large['real'])} "
                  f"| {pretty(per_line)} | {per_line / module['cpu']:.2f} | {small['peak']:.1f} MB "
                  f"| {large['peak']:.1f} MB |")
    one, many = results.get("memory/addFill/1"), results.get("memory/addFill/10000")
    if one and many:
        print("\naddFill lines on one art, --quiet, the program as a process:\n")
        print("| lines | CPU time | peak resident |")
        print("|---:|---:|---:|")
        print(f"| 1 | {pretty(one['real'])} | {one['peak']:.1f} MB |")
        print(f"| 10,000 | {pretty(many['real'])} | {many['peak']:.1f} MB |")


if __name__ == "__main__":
    main()
