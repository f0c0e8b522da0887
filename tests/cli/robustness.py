#!/usr/bin/env python3
"""The edges of a run, case by case: time limits, Ctrl-C, lost output, what a program sends, error
lines, deep recursion of every kind, command-file line ends and saving through links.

Each case asserts the exit status; the error line on standard error (one, or none for a reader that
went away; a program's may be followed by the frames of its functions), each line valid UTF-8 and
short; when the module started, that it was shut down (the trace's
"-- Shutdown answered 0"); and, for a run that fails, that --save wrote nothing and said so.

    robustness.py PROGRAM SCRATCH [--emulator COMMAND]

With an emulator (the Windows program under Wine) the cases that need POSIX means (signals, /dev/full,
closed pipes, symbolic links, pipe sizes) are left out.
"""
import argparse
import fcntl
import json
import os
import pathlib
import re
import select
import shutil
import signal
import subprocess
import sys
from dataclasses import dataclass, field

HERE = pathlib.Path(__file__).resolve().parent
MAX_LINE = 400
SHUT_DOWN = b"-- Shutdown answered 0"
NOT_WRITTEN = re.compile(r"^selvane-host: .*saved\.json not written: ")
ARTS_10K = json.dumps({"arts": [{"name": f"a{i}"} for i in range(10_000)]}).encode()
F_SETPIPE_SZ = 1031


@dataclass
class Case:
    name: str
    status: int
    line: str | None  # the error line (regex searched in it), None for no error line
    files: dict = field(default_factory=dict)  # name -> bytes, or ("link", target)
    args: list = field(default_factory=list)
    save: bool = True  # --save {scratch}/saved.json, which must not be written unless status is 0
    shutdown: bool = True  # the module started and must have been shut down (seen with --trace)
    posix: bool = False  # needs what only the POSIX program meets
    output: str = "pipe"  # standard output: "pipe", "closed" (a reader that went away) or "full"
    check: object = None  # a further check on (result, scratch)


def program(name, text):
    return {f"{name}.js": text.encode()}


DEEP = {
    "native call in map": "function f() { [1].map(f); } f();",
    "recursive toString": 'var o = { toString: function () { return "" + o; } }; "" + o;',
    "plain recursion": "function f() { return f() + 1; } f();",
    "recursive getter": 'var o = {}; Object.defineProperty(o, "x", { get: function () { return o.x; } }); o.x;',
    "sort comparator": "var a = [3, 2, 1]; function c(x, y) { a.slice().sort(c); return x - y; } a.sort(c);",
    "replace callback": 'function f() { return "a".replace(/a/, f); } f();',
    "JSON.stringify": "var a = []; for (var i = 0; i < 100000; i++) a = [a]; JSON.stringify(a);",
    "JSON.parse": 'JSON.parse(new Array(100001).join("[") + new Array(100001).join("]"));',
    "compiler": 'eval(new Array(100001).join("(") + "1" + new Array(100001).join(")"));',
    "regular expression": 'new RegExp(new Array(100001).join("(") + new Array(100001).join(")"));',
}

CASES = [
    # 1. The time limit is seen inside and between the world's calls, and in a finalizer at the end.
    Case("timeout around a slow world call", 6, r"loop\.js:1: stopped: .* \(--timeout\)$",
         {"doc.json": ARTS_10K, **program("loop", "while (true) { var n = document.arts.length; }")},
         ["-d", "{scratch}/doc.json", "--timeout", "0.3", "{scratch}/loop.js"]),
    Case("timeout caught around a world call", 6, r"catch\.js:1: stopped: .* \(--timeout\)$",
         {"doc.json": ARTS_10K,
          **program("catch", "while (true) { try { document.arts; } catch (e) { print(e); } }")},
         ["-d", "{scratch}/doc.json", "--timeout", "0.3", "{scratch}/catch.js"]),
    Case("timeout around a slow built-in function", 6, r"slow\.js:2: stopped: .* \(--timeout\)$",
         program("slow", "var a = [];\nfor (var i = 0; i < 100000; i++) a.push({ x: i }); while (true) JSON.stringify(a);"),
         ["--timeout", "0.3", "{scratch}/slow.js"]),
    Case("finalizer still running at the limit", 6, r"fin\.js: stopped: .* \(--timeout\)$",
         program("fin", "var kept = {};\nDuktape.fin(kept, function () { while (true) {} });\nprint('done');\n"),
         ["--timeout", "0.3", "{scratch}/fin.js"]),
    # 3. The first failed write ends the run at once, whatever the time limit.
    Case("print to a closed pipe", 141, None, program("out", "while (true) print('x');"),
         ["--timeout", "60", "{scratch}/out.js"], posix=True, output="closed", shutdown=False),
    Case("print to a full device", 4, r"^selvane-host: cannot write the output: No space left on device$",
         program("out", "while (true) print('x');"), ["--timeout", "60", "{scratch}/out.js"], posix=True,
         output="full", shutdown=False),
    # 4. What a program sends is what it names: a NUL is refused, never cut at. (The files are not named
    # "nul.js": on Windows that name is a device.)
    Case("NUL in a command name", 1, r"zero\.js:1: Error: send: the command name contains a NUL character",
         program("zero", 'send("getArtType\\u0000removePaint");'), ["{scratch}/zero.js"]),
    Case("NUL in an argument", 1, r"zero\.js:1: Error: send: the argument contains a NUL character",
         program("zero", 'send("removePaint", "0\\u00001");'), ["{scratch}/zero.js"]),
    Case("NUL in an art name", 1, r"zero\.js:2: Error: the art's name contains a NUL character",
         program("zero", '\nsend("getArtType", "", "Disc\\u0000");'), ["{scratch}/zero.js"]),
    Case("NUL in a document.art name", 1, r"zero\.js:1: Error: document\.art: the name contains a NUL",
         program("zero", 'document.art("Disc\\u0000x");'), ["{scratch}/zero.js"]),
    # 9. An argument reaches the host with one copy, and that copy counts toward --memory-limit: 32 MiB
    # fit in 50 MiB on their own, not twice.
    Case("argument of 32 MiB copied beyond the memory limit", 6,
         r"big\.js:2: out of memory: the script needed more than 50 MiB \(--memory-limit\)$",
         program("big", 'var s = "x";\nfor (var i = 0; i < 25; i++) s += s; send("getArtType", s);'),
         ["--memory-limit", "50", "{scratch}/big.js"]),
    # 5. Error lines are short and valid UTF-8, whatever the input held.
    Case("unknown art of 1 MiB from a program", 1, r"long\.js:1: Error: unknown art 'x{40,60}\.\.\.'$",
         program("long", 'var s = "x"; for (var i = 0; i < 20; i++) s += s; send("getArtType", "", s);'),
         ["{scratch}/long.js"]),
    Case("lone surrogate thrown", 1, r"sur\.js:1: Error: \\uD800 and \\uDC00x+\.\.\.$",
         program("sur", 'var s = "x"; for (var i = 0; i < 20; i++) s += s; throw new Error("\\uD800 and \\uDC00" + s);'),
         ["{scratch}/sur.js"]),
    Case("line break in a thrown message", 1, r"break\.js:1: Error: one\?two$",
         program("break", 'throw new Error("one\\ntwo");'), ["{scratch}/break.js"]),
    Case("unknown option of 100 kB", 2, r"^selvane-host: unknown option --x{40,240}\.\.\. \(see selvane-host --help\)$",
         {}, ["--" + "x" * 100_000], save=False, shutdown=False, posix=True),
    Case("Latin-1 art name in a document", 3, r"doc\.json:1:\d+: .*last read: '\"Caf\\xE9\"'$",
         {"doc.json": '{"arts": [{"name": "Café"}]}'.encode("latin-1")}, ["-d", "{scratch}/doc.json"],
         shutdown=False),
    Case("NUL byte in a document", 3, r"doc\.json:1:13: syntax error: a NUL byte is not allowed",
         {"doc.json": b'{"arts": []}\0{"no": "t JSON"'}, ["-d", "{scratch}/doc.json"], shutdown=False),
    # 8. Command files: a lone CR ends a line; neither the CR of CR LF nor a byte-order mark counts
    # toward the 1 MiB a line may hold.
    Case("lines ending in CR only", 0, None, {"cr.txt": b"getArtType\raddFill\r"}, ["{scratch}/cr.txt"],
         check=lambda result, scratch: result.stdout.count(b"> getArtType") == 1
         and result.stdout.count(b"> addFill") == 1),
    Case("1 MiB line with CR LF after a byte-order mark", 0, None,
         {"big.txt": b"\xef\xbb\xbfgetArtType " + b"x" * ((1 << 20) - 11) + b"\r\n"}, ["{scratch}/big.txt"]),
    # 7. Saving through links.
    Case("save through a dangling link", 0, None, {"saved.json": ("link", "target.json")}, ["-c", "getArtType"],
         posix=True, check=lambda result, scratch: (scratch / "saved.json").is_symlink()
         and (scratch / "target.json").is_file()),
    Case("save through a loop of links", 3, r"saved\.json: cannot write the file: Too many levels of symbolic",
         {"saved.json": ("link", "other.json"), "other.json": ("link", "saved.json")}, ["-c", "getArtType"],
         posix=True, check=lambda result, scratch: (scratch / "saved.json").is_symlink()),
    Case("save under a name of 250 bytes", 0, None, {}, ["-c", "getArtType", "--save", "{scratch}/" + "n" * 245 + ".json"],
         posix=True, check=lambda result, scratch: (scratch / ("n" * 245 + ".json")).is_file()),
]
# 9. Deep recursion of every kind fails as an error of the program, on every build and system.
CASES += [Case(f"deep recursion: {name}", 1, r"deep\.js:1: RangeError: ", program("deep", text), ["{scratch}/deep.js"])
          for name, text in DEEP.items()]


def prepare(scratch, case):
    if scratch.exists():
        shutil.rmtree(scratch)
    scratch.mkdir(parents=True)
    for name, content in case.files.items():
        if isinstance(content, tuple):
            os.symlink(content[1], scratch / name)
        else:
            (scratch / name).write_bytes(content)


def run(program, emulator, scratch, case):
    prepare(scratch, case)
    arguments = [a.replace("{scratch}", str(scratch)) for a in case.args]
    if case.shutdown:
        arguments.insert(0, "--trace")
    if case.save and "--save" not in case.args:
        arguments += ["--save", str(scratch / "saved.json")]
    environment = {**os.environ, "LC_ALL": "C.UTF-8"} if emulator else None
    command = [*emulator, program, *arguments]
    if case.output == "pipe":
        result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=300,
                                env=environment)
    elif case.output == "full":
        with open("/dev/full", "wb") as full:
            result = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=full, stderr=subprocess.PIPE,
                                    timeout=300)
    else:
        reader, writer = os.pipe()
        os.close(reader)
        result = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=writer, stderr=subprocess.PIPE,
                                timeout=300)
        os.close(writer)
    return result


def judge(case, result, scratch):
    failures = []
    if result.returncode != case.status:
        failures.append(f"exit status {result.returncode}, expected {case.status}")
    stdout = (result.stdout or b"").replace(b"\r\n", b"\n")
    stderr = result.stderr.replace(b"\r\n", b"\n")
    try:
        lines = stderr.decode("utf-8").splitlines()
    except UnicodeDecodeError:
        failures.append("standard error is not valid UTF-8")
        lines = stderr.decode("utf-8", "replace").splitlines()
    long_lines = [line for line in lines if len(line.encode()) > MAX_LINE]
    if long_lines:
        failures.append(f"an error line of {len(long_lines[0].encode())} bytes")
    # A run that fails once the module started says that --save wrote nothing; before that (status 3:
    # the document, the file to save) or for a reader that went away, nothing is said.
    if case.save and case.status not in (0, 3) and case.output != "closed":
        if not lines or not NOT_WRITTEN.search(lines[-1]):
            failures.append("no 'not written' line at the end")
        else:
            lines = lines[:-1]
    if case.save and case.status != 0 and (scratch / "saved.json").exists() and not case.files.get("saved.json"):
        failures.append("--save wrote the file")
    # A program's error may be followed by the program's functions that were running ("    at f
    # (deep.js:1)"): part of the one report, each line held to the same bounds.
    lines = [line for line in lines if not re.match(r"    (at |\.\.\. \d+ more$)", line)]
    expected_lines = 0 if case.line is None else 1
    if len(lines) != expected_lines:
        failures.append(f"{len(lines)} error lines, expected {expected_lines}")
    elif case.line is not None and not re.search(case.line, lines[0]):
        failures.append(f"the error line does not match {case.line!r}")
    if case.shutdown and SHUT_DOWN not in stdout:
        failures.append("the module was not shut down")
    if case.check is not None and not case.check(result, scratch):
        failures.append("the output or the files are not as expected")
    return failures


def interrupted_after_the_program(program, scratch):
    """Ctrl-C once the program has ended, while its output is still being written: status 130, the
    module shut down, the "not written" line, nothing saved. The program's output (under the buffer's
    size) goes out only after the program; a pipe of one page holds it back until SIGINT is sent."""
    prepare(scratch, Case("", 0, None))
    script = scratch / "done.js"
    script.write_text('print(new Array(6000).join("x"));\n')
    save = scratch / "saved.json"
    reader, writer = os.pipe()
    fcntl.fcntl(writer, F_SETPIPE_SZ, 4096)
    process = subprocess.Popen([program, "--trace", str(script), "--save", str(save)], stdin=subprocess.DEVNULL,
                               stdout=writer, stderr=subprocess.PIPE)
    os.close(writer)
    blocked = False
    for _ in range(6000):  # bounded: a minute at most
        try:
            blocked = pathlib.Path(f"/proc/{process.pid}/wchan").read_text().endswith("pipe_write")
        except OSError:
            break
        if blocked or process.poll() is not None:
            break
        select.select([], [], [], 0.01)
    process.send_signal(signal.SIGINT)
    output = b""
    while chunk := os.read(reader, 1 << 16):
        output += chunk
    os.close(reader)
    stderr = process.stderr.read().decode("utf-8")
    process.stderr.close()
    status = process.wait(timeout=60)
    failures = []
    if not blocked:
        failures.append("the program never waited on its output")
    if status != 130:
        failures.append(f"exit status {status}, expected 130")
    if save.exists():
        failures.append("--save wrote the file")
    lines = stderr.splitlines()
    if lines != [f"{script}: interrupted", f"selvane-host: {save} not written: the run was interrupted"]:
        failures.append(f"standard error {stderr!r}")
    if SHUT_DOWN not in output:
        failures.append("the module was not shut down")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("scratch")
    parser.add_argument("--emulator", nargs="*", default=[])
    options = parser.parse_args()
    scratch = pathlib.Path(options.scratch).resolve()
    ok = True
    for case in CASES:
        if case.posix and options.emulator:
            continue
        result = run(options.program, options.emulator, scratch, case)
        failures = judge(case, result, scratch)
        for failure in failures:
            print(f"{case.name}: {failure}")
        if failures:
            print(f"{case.name}: standard error: {result.stderr[:600]!r}")
            ok = False
    if not options.emulator:
        failures = interrupted_after_the_program(options.program, scratch)
        for failure in failures:
            print(f"Ctrl-C after the program: {failure}")
        ok &= not failures
    shutil.rmtree(scratch, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
