#!/usr/bin/env python3
"""The test runner against one process per program, side by side in one run.

Writes N small test programs (each sends a few commands to the sample document's Disc and checks the
answers with assert), then times, alternating, best of --repetitions wall-clock runs each:
  - `selvane-host test FOLDER`: one process runs all N, each on a fresh host and document;
  - N separate `selvane-host FILE.js` runs, one after another, as a shell loop or a CI step would start them.
Both run every program to its end; standard output is thrown away. Prints one table row and the ratio
(goal: the runner takes at most a third of the separate runs' time).

  python3 bench/runner_vs_processes.py ./build/bench/selvane-host [--programs 1000] [--repetitions 3]
"""
import argparse
import pathlib
import sys
import tempfile
import time

from timing import run_time

PROGRAM = """// program {index}: a small check of the sample document's Disc
var disc = document.art("Disc");
var before = disc.appearance.paints.length;
send("addFill", "", disc);
assert(disc.appearance.paints.length === before + 1, "addFill added no paint");
send("movePaintUp", "{index_mod}", disc);
assert(send("getArtType", "", disc) === "2", "Disc is not a path");
"""


def timed(argv_list):
    """Runs each argv in turn; returns the wall-clock seconds of all of them."""
    return sum(run_time(argv) for argv in argv_list)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the selvane-host to measure")
    parser.add_argument("--programs", type=int, default=1000)
    parser.add_argument("--repetitions", type=int, default=3)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        files = []
        for index in range(options.programs):
            path = folder / f"check_{index:05}.test.js"
            path.write_text(PROGRAM.format(index=index, index_mod=index % 4))
            files.append(str(path))
        runner = [[options.program, "test", str(folder)]]
        separate = [[options.program, path] for path in files]
        runner_time = separate_time = float("inf")
        # Alternating runs share whatever the machine is doing at the time.
        for _ in range(options.repetitions):
            runner_time = min(runner_time, timed(runner))
            separate_time = min(separate_time, timed(separate))

    n = options.programs
    print(f"| programs | one `test` run | {n} separate runs | test run / separate runs |")
    print("|---|---|---|---|")
    print(f"| {n} | {runner_time:.2f} s ({runner_time / n * 1e3:.2f} ms/program) "
          f"| {separate_time:.2f} s ({separate_time / n * 1e3:.2f} ms/program) "
          f"| {runner_time / separate_time:.2f} |")
    ratio = runner_time / separate_time
    print(f"\nratio {ratio:.2f} (goal: at most 0.33)")
    return 0 if ratio <= 1 / 3 else 1


if __name__ == "__main__":
    sys.exit(main())
