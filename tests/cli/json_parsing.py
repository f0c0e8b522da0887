#!/usr/bin/env python3
"""Every parsing case of JSONTestSuite (tests/cli/jsontestsuite/) through --document.

y_ files are JSON: they parse. Most are not documents (a list at the top level, say), so the program
may still refuse them, but then for what they hold, at a JSON pointer ("FILE: top level: ..."), never
as a syntax error ("FILE:LINE:COLUMN: ..."). n_ files are not JSON: they are refused as a syntax error
or as too deeply nested, at a line and column. i_ files may go either way. Every refusal is one line of
valid UTF-8, short, with status 3, and no file ever crashes the program.

    json_parsing.py PROGRAM [--emulator COMMAND]
"""
import argparse
import pathlib
import re
import subprocess
import sys

SUITE = pathlib.Path(__file__).resolve().parent / "jsontestsuite"
MAX_LINE = 400


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--emulator", nargs="*", default=[])
    options = parser.parse_args()
    failures = []
    counts = {"y": 0, "n": 0, "i": 0}
    for path in sorted(SUITE.glob("*.json")):
        kind = path.name[0]
        counts[kind] += 1
        result = subprocess.run([*options.emulator, options.program, "-d", str(path), "-c", "getArtType"],
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        place = re.escape(str(path))
        problems = []
        if result.returncode not in (0, 3):
            problems.append(f"exit status {result.returncode}")
        try:
            lines = result.stderr.decode("utf-8").splitlines()
        except UnicodeDecodeError:
            problems.append("standard error is not valid UTF-8")
            lines = result.stderr.decode("utf-8", "replace").splitlines()
        refused = result.returncode == 3
        if refused and len(lines) != 1:
            problems.append(f"{len(lines)} lines on standard error, expected 1")
        if any(len(line.encode()) > MAX_LINE for line in lines):
            problems.append(f"an error line longer than {MAX_LINE} bytes")
        first = lines[0] if lines else ""
        syntax = re.match(rf"selvane-host: {place}:\d+:\d+: ", first) is not None
        content = re.match(rf"selvane-host: {place}: (top level|/[^:]*): ", first) is not None
        if refused and not (syntax or content):
            problems.append("the refusal names neither a line and column nor a JSON pointer")
        if kind == "y" and refused and syntax:
            problems.append("JSON refused as a syntax error")
        if kind == "n" and not (refused and syntax):
            problems.append("not JSON, but not refused as a syntax error")
        for problem in problems:
            failures.append(f"{path.name}: {problem}: {result.stderr[:300]!r}")
    print(f"{counts['y']} y_, {counts['n']} n_, {counts['i']} i_ files")
    for failure in failures:
        print(failure)
    if sum(counts.values()) < 300:
        failures.append("the suite's files are missing")
        print(f"only {sum(counts.values())} files in {SUITE}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
