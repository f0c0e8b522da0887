#!/usr/bin/env python3
"""--save fails part-way through the write: the old file must stay as it was and no temporary file
may be left beside it.

The write is made to fail with a file size limit set in the child process, lower than the saved
document but above zero, so the program has already written part of the new text when it fails.
"""
import os
import pathlib
import resource
import shutil
import signal
import subprocess
import sys

PROGRAM = pathlib.Path(sys.argv[1]).resolve()
SCRATCH = pathlib.Path(sys.argv[2]).resolve()
OLD = b'{\n  "colourModel": 2,\n  "arts": [{ "name": "A" }],\n  "selection": []\n}\n'


def save(size_limit):
    if SCRATCH.exists():
        shutil.rmtree(SCRATCH)
    SCRATCH.mkdir(parents=True)
    target = SCRATCH / "doc.json"
    target.write_bytes(OLD)
    os.chmod(target, 0o640)

    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (size_limit, size_limit))
        # As a shell leaves it: exceeding the limit would otherwise kill the program on the spot.
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)

    commands = ["-c", "addFill @A", "-c", "addStroke @A", "-c", "addFill @A"]
    result = subprocess.run([str(PROGRAM), "-d", str(target), *commands, "--save", str(target)],
                            preexec_fn=limit, capture_output=True, stdin=subprocess.DEVNULL, timeout=120)
    return result, target


def main():
    failures = []

    # Part-way: the limit lets the first bytes through and stops the rest.
    result, target = save(len(OLD) // 2)
    lines = result.stderr.decode().splitlines()
    if result.returncode != 3:
        failures.append(f"exit status {result.returncode}, expected 3")
    if lines != [f"selvane-host: {target}: cannot write the file: File too large"]:
        failures.append(f"standard error {result.stderr!r}")
    if target.read_bytes() != OLD:
        failures.append(f"the old file changed: {target.read_bytes()[:200]!r}")
    if sorted(os.listdir(SCRATCH)) != ["doc.json"]:
        failures.append(f"the folder holds {sorted(os.listdir(SCRATCH))}")

    # The same run with room to write replaces the file, with its permissions: the failure above
    # came from the limit, not from the run.
    result, target = save(1 << 20)
    if result.returncode != 0 or target.read_bytes().count(b'"fill"') != 2:
        failures.append(f"with room to write: status {result.returncode}, {result.stderr!r}")
    if os.stat(target).st_mode & 0o777 != 0o640:
        failures.append(f"permissions {oct(os.stat(target).st_mode & 0o777)}, expected 0o640")
    if sorted(os.listdir(SCRATCH)) != ["doc.json"]:
        failures.append(f"after a good save the folder holds {sorted(os.listdir(SCRATCH))}")

    shutil.rmtree(SCRATCH, ignore_errors=True)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
