#!/usr/bin/env python3
"""Runs selvane-host once and compares what it printed with golden files.

expected/NAME.out holds standard output, expected/NAME.err standard error
(no file: nothing may be printed there), expected/NAME.saved.json the
document written to {scratch}/saved.json when the case saves one (--seed
puts a file there first).
With SELVANE_UPDATE_GOLDEN=1 the golden files are rewritten instead.
"""
import argparse
import difflib
import os
import pathlib
import shutil
import subprocess
import sys


def compare(label, golden, actual, update):
    if update:
        if actual:
            golden.write_bytes(actual)
        elif golden.exists():
            golden.unlink()
        return True
    expected = golden.read_bytes() if golden.exists() else b""
    if expected == actual:
        return True
    print(f"{label} differs from {golden}:")
    diff = difflib.unified_diff(
        expected.decode("utf-8", "replace").splitlines(keepends=True),
        actual.decode("utf-8", "replace").splitlines(keepends=True),
        "expected", "actual")
    sys.stdout.writelines(line.replace("\r", "\\r") for line in diff)
    print()
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", help="runs the program (a Windows program on another system)")
    parser.add_argument("--expected", required=True, help="golden files without their suffix")
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--status", type=int, default=0)
    parser.add_argument("--saved-golden", help="compare the saved document with this file (never rewritten)")
    parser.add_argument("--stdin", help="file fed to standard input (default: empty)")
    parser.add_argument("--seed", help="copied to {scratch}/saved.json first, for a case that saves over a file")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args()

    scratch = pathlib.Path(options.scratch)
    scratch.mkdir(parents=True, exist_ok=True)
    saved = scratch / "saved.json"
    if saved.exists():
        saved.unlink()
    if options.seed:
        shutil.copyfile(options.seed, saved)
    # The "--" that ends this driver's options; a later one is the program's own.
    arguments = options.arguments[1:] if options.arguments[:1] == ["--"] else options.arguments
    arguments = [a.replace("{scratch}", str(scratch)) for a in arguments]

    stdin = open(options.stdin, "rb") if options.stdin else subprocess.DEVNULL
    command = [options.emulator, options.program] if options.emulator else [options.program]
    environment = None
    if options.emulator:
        # The emulator reads file names and arguments in the locale's encoding; ours are UTF-8.
        environment = {**os.environ, "LC_ALL": "C.UTF-8"}
    result = subprocess.run([*command, *arguments], stdin=stdin, capture_output=True, timeout=120,
                            env=environment)
    if options.emulator:
        # A Windows console program ends its lines with CR LF; the golden files are shared.
        result.stdout = result.stdout.replace(b"\r\n", b"\n")
        result.stderr = result.stderr.replace(b"\r\n", b"\n")

    # The scratch folder lies in the build tree; golden files name it {scratch}.
    for stream in ("stdout", "stderr"):
        setattr(result, stream, getattr(result, stream).replace(bytes(scratch), b"{scratch}"))
    update = os.environ.get("SELVANE_UPDATE_GOLDEN") == "1"
    golden = pathlib.Path(options.expected)
    ok = compare("standard output", golden.with_suffix(".out"), result.stdout, update)
    ok &= compare("standard error", golden.with_suffix(".err"), result.stderr, update)
    saved_golden = pathlib.Path(options.saved_golden or golden.with_suffix(".saved.json"))
    if saved.exists() or saved_golden.exists():
        if not saved.exists():
            print(f"the case wrote no {saved}")
            ok = False
        else:
            rewrite = update and not options.saved_golden
            ok &= compare("saved document", saved_golden, saved.read_bytes(), rewrite)
    if result.returncode != options.status:
        print(f"exit status {result.returncode}, expected {options.status}")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
