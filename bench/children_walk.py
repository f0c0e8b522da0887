#!/usr/bin/env python3
"""A .js program's walk of every art's children, at three document sizes side by side.

Writes documents of 3,000, 10,000 and 30,000 arts (layers of groups of shapes, as a drawing is built)
and a .js program that reads `art.children` of every art of `document.arts`, several rounds. The walk's
cost is the CPU time (user and system, from the system's account of the child process) of the program
minus that of a program that only reads `document.arts` on the same document: loading the document
and starting the module are taken out. CPU time, unlike the wall clock, stays put on a shared,
loaded machine. Runs the sizes in turn, --repetitions times, keeps the least time of each program,
and prints one table row per size with the time per art visited and its ratio to the smallest size.
With --compare, a second selvane-host (an older build, say) walks each document once in the same run.

  python3 bench/children_walk.py ./build/bench/selvane-host [--repetitions 3] [--compare OTHER]
"""
import argparse
import json
import pathlib
import resource
import subprocess
import sys
import tempfile

SIZES = [3000, 10000, 30000]
VISITS = 1_200_000  # art visits per timed run, whatever the size: the walk outweighs the start
SHAPES_PER_GROUP = 9
GROUPS_PER_LAYER = 100

# `args` names the rounds; a program without args (an older build has none) walks once.
PROGRAM = """
var rounds = typeof args !== "undefined" && args.length > 0 ? Number(args[0]) : 1;
var arts = document.arts, listed = 0;
var start = Date.now();
for (var round = 0; round < rounds; round++) {
  for (var i = 0; i < arts.length; i++) listed += arts[i].children.length;
}
print(JSON.stringify({ milliseconds: Date.now() - start, visits: rounds * arts.length, listed: listed }));
"""
# The same start as PROGRAM, without the walk.
NO_WALK = """
var arts = document.arts;
print(JSON.stringify({ milliseconds: 0, visits: 0, listed: 0 }));
"""


def document(size):
    """Layers of GROUPS_PER_LAYER groups of SHAPES_PER_GROUP shapes, cut off at `size` arts."""
    arts = []
    groups = shapes = 0
    layer = group = None
    while len(arts) < size:
        if layer is None or (groups == GROUPS_PER_LAYER and shapes == SHAPES_PER_GROUP):
            layer, groups, shapes = f"Layer {len(arts)}", 0, SHAPES_PER_GROUP
            arts.append({"name": layer, "layerGroup": True})
        elif shapes == SHAPES_PER_GROUP:
            group, groups, shapes = f"Group {len(arts)}", groups + 1, 0
            arts.append({"name": group, "parent": layer})
        else:
            arts.append({"name": f"Shape {len(arts)}", "type": 2, "parent": group,
                         "appearance": {"paints": [{"fill": {"kind": 1, "channels": [0, 0, 0, 50]}}]}})
            shapes += 1
    return {"colourModel": 2, "arts": arts}


def run(program, document_path, script, rounds=None):
    """The program's report and the CPU seconds the process used."""
    argv = [program, "--timeout", "600", "-d", str(document_path), str(script)]
    if rounds is not None:
        argv += ["--", str(rounds)]
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run(argv, capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if result.returncode != 0:
        sys.exit(f"{' '.join(argv)} failed: {result.stderr}")
    seconds = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return json.loads(result.stdout), seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the selvane-host to measure")
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--compare", help="another selvane-host, run once per size (one walk)")
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        script, no_walk = folder / "walk.js", folder / "no_walk.js"
        script.write_text(PROGRAM)
        no_walk.write_text(NO_WALK)
        documents = {}
        for size in SIZES:
            documents[size] = folder / f"arts{size}.json"
            documents[size].write_text(json.dumps(document(size)))

        # Least CPU time of each program on each size, the runs alternating.
        walked, started, reports = {}, {}, {}
        for _ in range(options.repetitions):
            for size in SIZES:
                reports[size], seconds = run(options.program, documents[size], script, max(1, VISITS // size))
                walked[size] = min(walked.get(size, seconds), seconds)
                _, seconds = run(options.program, documents[size], no_walk)
                started[size] = min(started.get(size, seconds), seconds)

        compared = {}
        if options.compare:
            for size in SIZES:
                _, walking = run(options.compare, documents[size], script)
                _, starting = run(options.compare, documents[size], no_walk)
                compared[size] = walking - starting

        per_art = {size: (walked[size] - started[size]) * 1e6 / reports[size]["visits"] for size in SIZES}
        smallest = per_art[SIZES[0]]
        header = "| arts | children listed per walk | walks | CPU time of the walks | per art | per art / at 3,000 |"
        rule = "|---:|---:|---:|---:|---:|---:|"
        if options.compare:
            header += " other program, one walk | its time per art |"
            rule += "---:|---:|"
        print(header)
        print(rule)
        worst = 1.0
        for size in SIZES:
            report = reports[size]
            walks = report["visits"] // size
            worst = max(worst, per_art[size] / smallest, smallest / per_art[size])
            row = (f"| {size:,} | {report['listed'] // walks:,} | {walks} | {walked[size] - started[size]:.3f} s "
                   f"| {per_art[size]:.2f} µs | {per_art[size] / smallest:.2f} |")
            if options.compare:
                row += f" {compared[size]:.2f} s | {compared[size] * 1e6 / size:.1f} µs |"
            print(row)
        print(f"\nlargest spread of time per art {worst:.2f} (goal: at most 1.5)")


if __name__ == "__main__":
    main()
