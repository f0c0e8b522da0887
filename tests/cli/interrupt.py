#!/usr/bin/env python3
"""Ctrl-C ends a session properly: the module gets the shut-down notification and "Shutdown",
nothing is saved, and the exit status is 130 — at the prompt (the second Ctrl-C in a row on an empty
line) and in a run fed from a pipe.
"""
import os
import pathlib
import pty
import select
import signal
import subprocess
import sys

from interactive import read_to_end, read_until, wait_for_line_editor, PROMPT

SHUT_DOWN = ["-- application shutdown", "-- Shutdown answered 0", "selvane-host: interrupted"]


def check(label, status, text, save, expected_lines=SHUT_DOWN):
    failures = [f"{label}: missing {expected!r}" for expected in expected_lines if expected not in text]
    if status != 130:
        failures.append(f"{label}: exit status {status}, expected 130")
    if save.exists():
        failures.append(f"{label}: {save} was written")
    if failures:
        print(f"{label}: transcript:\n{text}")
    return failures


def at_the_prompt(program, document, line_editor, save):
    """At the prompt one Ctrl-C on an empty line gives a new prompt; a second in a row ends the session."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(program, [program, "--trace", "-d", document, "--save", str(save)],
                  {**os.environ, "SELVANE_HISTORY": ""})
    transcript, position = read_until(fd, PROMPT, b"", 0)
    os.write(fd, b"getArtType @Square\n")
    transcript, position = read_until(fd, PROMPT, transcript, position)
    if line_editor:
        wait_for_line_editor(fd)
    os.write(fd, b"\x03")  # the terminal turns it into SIGINT for the program
    transcript, position = read_until(fd, PROMPT, transcript, position)
    if line_editor:
        wait_for_line_editor(fd)
    os.write(fd, b"\x03")
    transcript, ended = read_to_end(fd, transcript, 60)
    if not ended:
        os.kill(pid, signal.SIGKILL)
    _, status = os.waitpid(pid, 0)
    text = transcript.decode("utf-8", "replace").replace("\r\n", "\n")
    return check("at the prompt", os.waitstatus_to_exitcode(status), text, save)


def during_a_run(program, document, save):
    process = subprocess.Popen([program, "--trace", "-d", document, "--save", str(save)], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    process.stdin.write(b"getArtType @Square\n")
    process.stdin.flush()
    transcript, _ = read_until(process.stdout.fileno(), b"\n2\n", b"", 0)
    # The program now waits for the next line of a pipe that stays open.
    process.send_signal(signal.SIGINT)
    transcript, _ = read_to_end(process.stdout.fileno(), transcript, 60)
    status = process.wait(timeout=60)
    process.stdin.close()
    process.stdout.close()
    return check("during a run", status, transcript.decode("utf-8", "replace"), save)


def catches_sigint(pid):
    """Whether the process has its SIGINT handler installed (Linux's view of it)."""
    try:
        status = pathlib.Path(f"/proc/{pid}/status").read_text()
    except OSError:
        return False
    caught = next((line.split()[1] for line in status.splitlines() if line.startswith("SigCgt:")), "0")
    return int(caught, 16) & (1 << (signal.SIGINT - 1)) != 0


def during_a_program(program, document, script, save):
    """A .js program in an endless loop: Ctrl-C stops it as the time limit would, with its own word."""
    process = subprocess.Popen([program, "--trace", "--timeout", "600", "-d", document, script, "--save", str(save)],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    # Nothing is printed before the loop (output is buffered), so wait for the handler to be in place:
    # a SIGINT before that would end the program the system's way. Bounded: a minute at most.
    for _ in range(6000):
        if catches_sigint(process.pid) or process.poll() is not None:
            break
        select.select([], [], [], 0.01)
    process.send_signal(signal.SIGINT)
    transcript, _ = read_to_end(process.stdout.fileno(), b"", 60)
    status = process.wait(timeout=60)
    process.stdout.close()
    # A program's failure line names the file and line: "scripts/runaway_loop.js:5: interrupted".
    expected = [line for line in SHUT_DOWN if line != "selvane-host: interrupted"] + [": interrupted"]
    return check("a program", status, transcript.decode("utf-8", "replace"), save, expected)


def main():
    program, document, kind, scratch = sys.argv[1], sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
    scratch.mkdir(parents=True, exist_ok=True)
    save = scratch / "interrupted.json"
    if save.exists():
        save.unlink()
    failures = at_the_prompt(program, document, kind == "line-editor", save)
    failures += during_a_run(program, document, save)
    failures += during_a_program(program, "documents/program.json", "scripts/runaway_loop.js", save)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
