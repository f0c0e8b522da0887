"""Wall-clock timing of whole selvane-host runs, shared by the benchmark scripts beside this file."""

import subprocess
import sys
import time


def run_time(argv):
    """Runs argv once with its output discarded; returns its wall-clock seconds, or exits on failure."""
    start = time.perf_counter()
    result = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"{' '.join(map(str, argv))} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return elapsed


def best_time(argv, repetitions):
    """The fastest of `repetitions` runs of argv: the run least disturbed by the rest of the machine."""
    return min(run_time(argv) for _ in range(repetitions))
