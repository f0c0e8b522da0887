#!/usr/bin/env python3
"""Loading a document: selvane-host against Python's json.load of the same file, side by side.

For each size the same file is read by both, each in a fresh process, alternately, several times; the
table shows the median wall time and the highest resident set of each, and their ratio. selvane-host
loads the document, checks it, starts the module on it and answers one query about the last art;
Python only parses the file into its objects.

Shapes: "arts" are small arts with a parent and a fill (as a drawing has them), up to the largest
document the size limit allows; "keys" is one object with many keys, which must be refused in time
that grows with their number, not with its square.

    python3 bench/document_loading.py ./build/default/selvane-host [--repetitions 3] [--folder /tmp/x]
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

LIMIT = 128 << 20  # the program's document size limit


def art(index):
    return ('{"name": "art%07d", "parent": "Layer", "appearance": {"paints": [{"fill": "none"}]}}' % index)


def write_arts(path, count=None):
    """Arts until `count`, or until the file would pass the size limit."""
    with open(path, "w") as out:
        out.write('{"arts": [\n{"name": "Layer", "layerGroup": true}')
        size, index = 0, 0
        while count is None or index < count:
            text = ",\n" + art(index)
            if count is None and size + len(text) + 64 > LIMIT:
                break
            out.write(text)
            size += len(text)
            index += 1
        out.write('\n], "keyObject": "art%07d"}\n' % (index - 1))
    return index


def write_keys(path, count):
    with open(path, "w") as out:
        out.write("{" + ", ".join('"k%07d": %d' % (i, i) for i in range(count)) + "}\n")


def measure(command):
    """Wall seconds, processor seconds and peak resident set (MiB) of one run of `command`, in a process
    of its own."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    error = process.stderr.read().decode("utf-8", "replace")
    process.stderr.close()
    process.returncode = os.waitstatus_to_exitcode(status)
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, process.returncode, error


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--folder")
    parser.add_argument("--sizes", default="10000,100000,limit,keys")
    options = parser.parse_args()
    folder = pathlib.Path(options.folder or tempfile.mkdtemp(prefix="selvane-loading-"))
    folder.mkdir(parents=True, exist_ok=True)

    print("| document | file | selvane-host wall | json.load wall | ratio | selvane-host CPU | json.load CPU | ratio "
          "| selvane-host peak | json.load peak | ratio |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for size in options.sizes.split(","):
        path = folder / f"document-{size}.json"
        if size == "keys":
            count = 1_000_000
            if not path.exists():
                write_keys(path, count)
            label, query, expected = f"one object, {count:,} keys", [], 3
        else:
            count = write_arts(path, None if size == "limit" else int(size))
            label, query, expected = f"{count:,} arts", ["-c", "getArtType"], 0
        ours = [str(pathlib.Path(options.program).resolve()), "--quiet", "-d", str(path), *query]
        python = [sys.executable, "-c", "import json, sys; json.load(open(sys.argv[1], 'rb'))", str(path)]
        runs = {"ours": [], "python": []}
        for _ in range(options.repetitions):
            for name, command in (("ours", ours), ("python", python)):
                seconds, cpu, peak, status, error = measure(command)
                wanted = expected if name == "ours" else 0
                if status != wanted:
                    sys.exit(f"{' '.join(command)}: status {status}, expected {wanted}: {error.strip()[:300]}")
                runs[name].append((seconds, cpu, peak))
        ours_time = statistics.median(s for s, _, _ in runs["ours"])
        python_time = statistics.median(s for s, _, _ in runs["python"])
        ours_cpu = statistics.median(c for _, c, _ in runs["ours"])
        python_cpu = statistics.median(c for _, c, _ in runs["python"])
        ours_peak = max(p for _, _, p in runs["ours"])
        python_peak = max(p for _, _, p in runs["python"])
        megabytes = path.stat().st_size / (1 << 20)
        print(f"| {label} | {megabytes:.1f} MiB | {ours_time:.2f} s | {python_time:.2f} s | "
              f"{ours_time / python_time:.2f}x | {ours_cpu:.2f} s | {python_cpu:.2f} s | {ours_cpu / python_cpu:.2f}x | "
              f"{ours_peak:,.0f} MiB | {python_peak:,.0f} MiB | "
              f"{ours_peak / python_peak:.2f}x |", flush=True)


if __name__ == "__main__":
    main()
