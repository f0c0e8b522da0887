#!/usr/bin/env python3
"""Types at selvane-host through a terminal, waiting for each prompt like a person.

A person's session goes on after a failed line, and the end of input closes it.
"""
import os
import pty
import select
import sys
import termios
import time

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


def read_to_end(fd, transcript, quiet):
    """Reads until the program closes the terminal (True) or is silent for quiet seconds (False)."""
    while True:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            return transcript, False
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            return transcript, True
        if not chunk:
            return transcript, True
        transcript += chunk


def wait_for_line_editor(fd):
    """Waits until the program reads the terminal character by character, as a line editor does."""
    deadline = time.monotonic() + 60
    while termios.tcgetattr(fd)[3] & termios.ICANON:
        if time.monotonic() > deadline:
            raise SystemExit("the line editor never took the terminal")
        select.select([], [], [], 0.01)


def main():
    program, document = sys.argv[1], sys.argv[2]
    line_editor = len(sys.argv) < 4 or sys.argv[3] == "line-editor"
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(program, [program, "-d", document])

    transcript, position = read_until(fd, PROMPT, b"", 0)
    for line in [b"getArtType @Square", b"getArtType @Nobody", b"getGraphicStyleName @Square",
                 b"getArtType @Sqaure", b"getArtTyp @Square"]:
        os.write(fd, line + b"\n")
        transcript, position = read_until(fd, PROMPT, transcript, position)
    # End of input at an empty prompt, typed once the line editor has the terminal: a ^D that arrives
    # while it is still switching the terminal's mode is taken as a plain character.
    if line_editor:
        wait_for_line_editor(fd)
    os.write(fd, b"\x04")
    transcript, ended = read_to_end(fd, transcript, 60)
    if not ended:
        os.kill(pid, 9)
        raise SystemExit(f"the program did not end at end of input; got {transcript!r}")
    _, status = os.waitpid(pid, 0)

    text = transcript.decode("utf-8", "replace").replace("\r\n", "\n")
    failures = [f"missing {expected!r}" for expected in [
        "'help' lists the commands",
        "getArtType @Square\n2\n",
        "unknown art 'Nobody'",
        "getGraphicStyleName @Square\nPlain\n",
        # A likely misspelling at the prompt names what was most likely meant.
        "line 4: unknown art 'Sqaure'; did you mean 'Square'?",
        "line 5: warning: 'getArtTyp' is not one of the module's commands; sent as it is; "
        "did you mean 'getArtType'?",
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
