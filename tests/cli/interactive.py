#!/usr/bin/env python3
"""Types at selvane-host through a terminal, waiting for each prompt like a person.

A person's session goes on after a failed line, and the end of input closes it.
"""
import os
import pty
import select
import sys

PROMPT = b"selvane> "


def read_until(fd, marker, transcript, start):
    """Reads until marker appears after start; returns the transcript and the end of the marker."""
    while marker not in transcript[start:]:
        ready, _, _ = select.select([fd], [], [], 60)
        if not ready:
            raise SystemExit(f"no {marker!r} within a minute; got {transcript!r}")
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            chunk = b""
        if not chunk:
            raise SystemExit(f"the program ended before {marker!r}; got {transcript!r}")
        transcript += chunk
    return transcript, transcript.index(marker, start) + len(marker)


def main():
    program, document = sys.argv[1], sys.argv[2]
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(program, [program, "-d", document])

    transcript, position = read_until(fd, PROMPT, b"", 0)
    for line in [b"getArtType @Square", b"getArtType @Nobody", b"getGraphicStyleName @Square"]:
        os.write(fd, line + b"\n")
        transcript, position = read_until(fd, PROMPT, transcript, position)
    os.write(fd, b"\x04")  # end of input at an empty prompt
    while True:
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        transcript += chunk
    _, status = os.waitpid(pid, 0)

    text = transcript.decode("utf-8", "replace").replace("\r\n", "\n")
    failures = [f"missing {expected!r}" for expected in [
        "'help' lists the commands",
        "getArtType @Square\n2\n",
        "unknown art 'Nobody'",
        "getGraphicStyleName @Square\nPlain\n",
    ] if expected not in text]
    if os.waitstatus_to_exitcode(status) != 0:
        failures.append(f"exit status {os.waitstatus_to_exitcode(status)}")
    for failure in failures:
        print(failure)
    if failures:
        print("transcript:\n" + text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
