#!/usr/bin/env python3
"""Types at selvane-host through a terminal, waiting for each prompt like a person.

A person's session goes on after a failed line, and the end of input closes it on a new line. With
the line editor: Ctrl-C drops the line being typed and the session goes on, Tab completes command
and art names, and the history comes back in the next run from the file SELVANE_HISTORY names.
"""
import os
import pathlib
import pty
import shutil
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


def start(program, document, history):
    """The program at a terminal, with its history file in the test's scratch folder (or none)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(program, [program, "-d", document], {**os.environ, "SELVANE_HISTORY": history})
    transcript, position = read_until(fd, PROMPT, b"", 0)
    return pid, fd, transcript, position


def type_line(fd, line, transcript, position, line_editor):
    """Types a line once the prompt reads the terminal, and waits for the next prompt."""
    if line_editor:
        wait_for_line_editor(fd)
    os.write(fd, line + b"\n")
    return read_until(fd, PROMPT, transcript, position)


def finish(pid, fd, transcript, keys, line_editor):
    """Types keys that end the session; returns its text (line ends as LF) and exit status."""
    if line_editor:
        wait_for_line_editor(fd)
    os.write(fd, keys)
    transcript, ended = read_to_end(fd, transcript, 60)
    if not ended:
        os.kill(pid, 9)
    _, status = os.waitpid(pid, 0)
    return transcript.decode("utf-8", "replace").replace("\r\n", "\n"), os.waitstatus_to_exitcode(status)


def expect(label, text, status, wanted, unwanted=(), wanted_status=0):
    failures = [f"{label}: missing {w!r}" for w in wanted if w not in text]
    failures += [f"{label}: unexpected {u!r}" for u in unwanted if u in text]
    if status != wanted_status:
        failures.append(f"{label}: exit status {status}, expected {wanted_status}")
    if failures:
        print(f"{label}: transcript:\n{text!r}")
    return failures


def a_session(program, document, line_editor, history):
    """Lines run, a failed one does not end the session, and the end of input ends it on a new line."""
    pid, fd, transcript, position = start(program, document, history)
    for line in [b"getArtType @Square", b"getArtType @Nobody", b"getGraphicStyleName @Square",
                 b"getArtType @Sqaure", b"getArtTyp @Square"]:
        transcript, position = type_line(fd, line, transcript, position, line_editor)
    # End of input at an empty prompt, typed once the line editor has the terminal: a ^D that arrives
    # while it is still switching the terminal's mode is taken as a plain character.
    text, status = finish(pid, fd, transcript, b"\x04", line_editor)
    failures = expect("a session", text, status, [
        "'help' lists the commands", "getArtType @Square\n2\n", "unknown art 'Nobody'",
        "getGraphicStyleName @Square\nPlain\n",
        # A likely misspelling at the prompt names what was most likely meant.
        "line 4: unknown art 'Sqaure'; did you mean 'Square'?",
        "line 5: warning: 'getArtTyp' is not one of the module's commands; sent as it is; "
        "did you mean 'getArtType'?"])
    if not text.endswith("\n"):
        failures.append(f"a session: the end of input left no new line: {text[-30:]!r}")
    return failures


def ctrl_c_mid_line(program, document, history):
    """Ctrl-C drops the line being typed and gives a new prompt; the session goes on; quit ends it."""
    pid, fd, transcript, position = start(program, document, history)
    wait_for_line_editor(fd)
    os.write(fd, b"removePaint 0 @Squ")
    transcript, position = read_until(fd, b"@Squ", transcript, position)
    os.write(fd, b"\x03")
    transcript, position = read_until(fd, PROMPT, transcript, position)
    transcript, position = type_line(fd, b"getStyleString @Square", transcript, position, True)
    text, status = finish(pid, fd, transcript, b"quit\n", True)
    # The dropped line never ran: Square keeps its first fill, whose effect is Grain.
    return expect("Ctrl-C mid-line", text, status, ["@Squ^C\n", "-Grain"],
                  ["'Square' now", "unknown art 'Squ'"])


def completion(program, document, history):
    """Tab completes a command name, then an art name that needs quotes; several names are listed."""
    pid, fd, transcript, position = start(program, document, history)
    wait_for_line_editor(fd)
    os.write(fd, b"getStyleStr\t")
    transcript, position = read_until(fd, b"ing ", transcript, position)
    os.write(fd, b"@Te\t")
    transcript, position = read_until(fd, b'"Text Box" ', transcript, position)
    os.write(fd, b"\n")
    transcript, position = read_until(fd, PROMPT, transcript, position)
    wait_for_line_editor(fd)
    os.write(fd, b"movePaint\t")
    transcript, position = read_until(fd, b"movePaintUp", transcript, position)
    text, status = finish(pid, fd, transcript, b"\x15\x04", True)  # clears the line, then ends
    return expect("completion", text, status, [
        "+Blur\n",  # the answer for "Text Box": the completed line ran
        "movePaintBottom  movePaintDown  movePaintTop  movePaintUp\n"])


def history_across_runs(program, document, history):
    """A line typed in one run comes back with the up arrow in the next, from the history file."""
    pid, fd, transcript, position = start(program, document, history)
    transcript, position = type_line(fd, b"getGraphicStyleName @Square", transcript, position, True)
    finish(pid, fd, transcript, b"\x04", True)
    failures = []
    # The line editor writes blanks as \040 there.
    if "getGraphicStyleName\\040@Square" not in pathlib.Path(history).read_text(errors="replace"):
        failures.append(f"history: {history} does not hold the line typed")
    pid, fd, transcript, position = start(program, document, history)
    wait_for_line_editor(fd)
    os.write(fd, b"\x1b[A\n")  # the up arrow, then Enter
    transcript, position = read_until(fd, PROMPT, transcript, position)
    text, status = finish(pid, fd, transcript, b"\x04", True)
    return failures + expect("history across runs", text, status, ["Plain\n"])


def main():
    program, document, scratch = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[4])
    line_editor = sys.argv[3] == "line-editor"
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    failures = a_session(program, document, line_editor, str(scratch / "session" / "history"))
    if line_editor:
        failures += ctrl_c_mid_line(program, document, "")
        failures += completion(program, document, "")
        failures += history_across_runs(program, document, str(scratch / "history"))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
