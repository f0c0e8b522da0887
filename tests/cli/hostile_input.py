#!/usr/bin/env python3
"""Runs selvane-host as a process on bad input of every kind and checks how it ends.

Each row of CASES builds its input files in a scratch folder, runs the program once and checks the
exit status, the number of lines on standard error and the shape of the first one. No bad input may
crash the program, print more than one error line, or take time or memory beyond its size.
"""
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

PROGRAM = pathlib.Path(sys.argv[1]).resolve()
SCRATCH = pathlib.Path(sys.argv[2]).resolve()
MODULE = PROGRAM.parent / "selvane.so"
SHAPES = pathlib.Path(__file__).resolve().parent / "documents" / "shapes.json"

DOCUMENT = "{scratch}/doc.json"
SCRIPT = "{scratch}/script.txt"


def document_with(**top):
    return json.dumps({"arts": [{"name": "A"}], **top}).encode()


def stroke_width(width_text):
    return ('{"arts": [{"name": "A", "appearance": {"paints": [{"stroke": "none", "width": %s}]}}]}'
            % width_text).encode()


def chain(depth):
    """A chain of groups, each inside the one before."""
    arts = [{"name": "g0"}] + [{"name": f"g{i}", "parent": f"g{i - 1}"} for i in range(1, depth)]
    return json.dumps({"arts": arts}).encode()


LONG = "a" * 100_000
DEEP_CHAIN = 30_000

# name, arguments, files to write (name -> bytes), standard input, status, first error line (regex or
# None for no error output), error lines, extra check on the finished process.
CASES = [
    # Numbers the parser or the format cannot hold: at their JSON pointer, never an abort.
    ("number overflow", ["-d", DOCUMENT, "-c", "list"], {"doc.json": b'{"colourModel": 1e400}'}, None, 3,
     r"doc\.json: /colourModel: the number 1e400 is out of range$", 1, None),
    ("negative overflow", ["-d", DOCUMENT], {"doc.json": stroke_width("-1e400")}, None, 3,
     r"doc\.json: /arts/0/appearance/paints/0/width: the number -1e400 is out of range$", 1, None),
    ("beyond float", ["-d", DOCUMENT], {"doc.json": stroke_width("1e39")}, None, 3,
     r"/arts/0/appearance/paints/0/width: the number is too large for a 32-bit float$", 1, None),
    ("integer beyond 64 bits", ["-d", DOCUMENT], {"doc.json": b'{"colourModel": 123456789012345678901234567890}'},
     None, 3, r"doc\.json: /colourModel: expected an integer from -32768 to 32767$", 1, None),
    ("integer beyond type", ["-d", DOCUMENT],
     {"doc.json": b'{"arts": [{"name": "A", "type": 40000}]}'}, None, 3,
     r"/arts/0/type: expected an integer from -32768 to 32767$", 1, None),
    # Overlong tokens are quoted as a short excerpt only.
    ("unterminated long string", ["-d", DOCUMENT], {"doc.json": ('{"arts": "' + LONG).encode()}, None, 3,
     r"doc\.json:1:\d+: .*last read: '\"a{50,70}\.\.\.'$", 1, None),
    ("control character after long string", ["-d", DOCUMENT],
     {"doc.json": ('{"arts": [{"name": "' + LONG + '\x01"}]}').encode()}, None, 3,
     r"doc\.json:1:\d+: .*control character U\+0001.*\.\.\.'$", 1, None),
    ("long unknown key", ["-d", DOCUMENT], {"doc.json": ('{"' + LONG + '": 1}').encode()}, None, 3,
     r"doc\.json: /a{50,70}\.\.\.: unknown key", 1, None),
    ("long unknown parent", ["-d", DOCUMENT],
     {"doc.json": json.dumps({"arts": [{"name": "A", "parent": LONG}]}).encode()}, None, 3,
     r"/arts/0/parent: no art named 'a{50,70}\.\.\.' is listed before this one$", 1, None),
    ("NUL in a name", ["-d", DOCUMENT], {"doc.json": b'{"arts": [{"name": "A\\u0000B"}]}'}, None, 3,
     r"doc\.json: /arts/0/name: the text contains a NUL character", 1, None),
    ("repeated key", ["-d", DOCUMENT], {"doc.json": b'{"arts": [], "arts": []}'}, None, 3,
     r"doc\.json: /arts: the key is repeated$", 1, None),
    # Depth: bounded when parsing, iterative when printing, output proportional to the arts.
    ("deep brackets", ["-d", DOCUMENT], {"doc.json": b"[" * 1_000_000}, None, 3,
     r"doc\.json:1:65: values nested more than 64 levels deep$", 1, None),
    ("deep chain of groups", ["-d", DOCUMENT, "-c", "list"], {"doc.json": chain(DEEP_CHAIN)}, None, 0,
     None, 0, lambda result: len(result.stdout) < 80 * DEEP_CHAIN and b"(level 29999) g29999: type 1\n"
     in result.stdout),
    # Files that are not documents or scripts.
    ("document missing", ["-d", "{scratch}/nowhere.json"], {}, None, 3,
     r"nowhere\.json: cannot open the document file: No such file or directory$", 1, None),
    ("document is a folder", ["-d", "{scratch}"], {}, None, 3,
     r": cannot open the document file: Is a directory$", 1, None),
    ("document is a device", ["-d", "/dev/zero"], {}, None, 3,
     r"^selvane-host: /dev/zero: cannot open the document file: it is a device, not a file$", 1, None),
    ("document too large", ["-d", DOCUMENT], {"doc.json": 129 << 20}, None, 3,
     r"doc\.json: the document file is larger than 128 MiB$", 1, None),
    ("document from an endless stream", ["-d", "/dev/stdin", "-c", "list"], {}, b"[" * (130 << 20), 3,
     r"/dev/stdin: the document file is larger than 128 MiB$", 1, None),
    ("script is a folder", ["{scratch}"], {}, None, 3, r": cannot open the script file: Is a directory$", 1, None),
    ("script is a device", ["/dev/zero"], {}, None, 3, r"/dev/zero: cannot open the script file: it is a device", 1,
     None),
    # Script lines.
    ("NUL in a script line", ["-d", str(SHAPES), SCRIPT],
     {"script.txt": b"getArtType @Square\ngetArtType\0 @Square\ngetArtType @Square\n"}, None, 1,
     r"script\.txt:2: NUL byte at column 11$", 1, lambda result: result.stdout.count(b"> getArtType") == 1),
    ("NUL on standard input", ["-d", str(SHAPES)], {}, b"getArtType\0\n", 1, r"stdin:1: NUL byte at column 11$", 1,
     None),
    ("byte-order mark", ["-d", str(SHAPES), SCRIPT], {"script.txt": b"\xef\xbb\xbfgetArtType @Square\n"}, None, 0,
     None, 0, lambda result: result.stdout == b"> getArtType @Square\n2\n"),
    ("long unknown art and command", ["-d", str(SHAPES), SCRIPT],
     {"script.txt": ("x" + LONG + " @" + LONG + "\n").encode()}, None, 1,
     r"script\.txt:1: unknown art 'a{50,70}\.\.\.' \(the command 'list'", 1, None),
    ("long unknown command", ["-d", str(SHAPES), SCRIPT], {"script.txt": ("x" + LONG + "\n").encode()}, None, 0,
     r"script\.txt:1: warning: 'xa{50,70}\.\.\.' is not one of the module's commands", 1, None),
    ("overlong script line", ["-d", str(SHAPES), SCRIPT],
     {"script.txt": b"getArtType @Square\n" + b"x" * (3 << 20) + b"\n"}, None, 1,
     r"script\.txt:2: the line is longer than 1 MiB$", 1, None),
    ("overlong line on standard input", ["-d", str(SHAPES)], {}, b"y" * (3 << 20), 1,
     r"stdin:1: the line is longer than 1 MiB$", 1, None),
    # Options.
    ("unknown suite name", ["--refuse-suite", "AI Notifer Suite", "-c", "list"], {}, None, 2,
     r"^selvane-host: --refuse-suite: the host serves no suite named 'AI Notifer Suite'", 1, None),
    ("save into a folder", ["-c", "list", "--save", "{scratch}"], {}, None, 3,
     r": cannot write the file: Is a directory$", 1, None),
    # A pipe stands for every special file: renaming over it would replace it instead of writing to it.
    ("save over a pipe", ["-c", "list", "--save", "{scratch}/pipe"], {"pipe": "fifo"}, None, 3,
     r"pipe: cannot write the file: it is not a regular file$", 1,
     lambda result: (SCRATCH / "pipe").is_fifo() and os.listdir(SCRATCH) == ["pipe"]),
    # The input file is also the file saved: it is replaced only once the new text is complete.
    ("save over the document read", ["-d", DOCUMENT, "-c", "addFill @A", "--save", DOCUMENT],
     {"doc.json": b'{"arts": [{"name": "A"}]}'}, None, 0, None, 0,
     lambda result: b'"fill"' in (SCRATCH / "doc.json").read_bytes() and os.listdir(SCRATCH) == ["doc.json"]),
]

# Root reads every file, so the system's "Permission denied" can only be seen by another user.
if os.geteuid() != 0:
    CASES.append(("document not readable", ["-d", DOCUMENT], {"doc.json": "unreadable"}, None, 3,
                  r"doc\.json: cannot open the document file: Permission denied$", 1, None))


def run(case):
    name, arguments, files, stdin, status, first, error_lines, check = case
    if SCRATCH.exists():
        shutil.rmtree(SCRATCH)
    SCRATCH.mkdir(parents=True)
    for file_name, content in files.items():
        path = SCRATCH / file_name
        if content == "fifo":
            os.mkfifo(path)
        elif content == "unreadable":
            path.write_bytes(b"{}")
            os.chmod(path, 0)
        elif isinstance(content, int):  # a sparse file of that size
            with open(path, "wb") as file:
                file.truncate(content)
        else:
            path.write_bytes(content)
    arguments = [a.replace("{scratch}", str(SCRATCH)) for a in arguments]
    result = subprocess.run([str(PROGRAM), *arguments], input=stdin,
                            stdin=None if stdin is not None else subprocess.DEVNULL,
                            capture_output=True, timeout=300)
    failures = []
    if result.returncode != status:
        failures.append(f"exit status {result.returncode}, expected {status}")
    lines = result.stderr.decode("utf-8", "replace").splitlines()
    if len(lines) != error_lines:
        failures.append(f"{len(lines)} lines on standard error, expected {error_lines}")
    if first is not None and (not lines or not re.search(first, lines[0]) or not lines[0].startswith("selvane-host: ")):
        failures.append(f"first error line does not match {first!r}")
    if any(len(line) > 400 for line in lines):
        failures.append("an error line longer than 400 characters")
    if check is not None and not check(result):
        failures.append("the output or the files are not as expected")
    for failure in failures:
        print(f"{name}: {failure}")
    if failures:
        print(f"{name}: standard error: {result.stderr[:2000]!r}")
        print(f"{name}: standard output: {result.stdout[:500]!r}")
    return not failures


def bare_module_name():
    """A module named without a folder is the file in the current folder, never one found on the
    library path: here the file in the current folder is not a module, the one on the path is."""
    if SCRATCH.exists():
        shutil.rmtree(SCRATCH)
    SCRATCH.mkdir(parents=True)
    (SCRATCH / "selvane.so").write_bytes(b"not a module\n")
    environment = dict(os.environ, LD_LIBRARY_PATH=str(MODULE.parent))
    stranger = subprocess.run([str(PROGRAM), "--module", "selvane.so", "-c", "list"], cwd=SCRATCH,
                              env=environment, capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
    shutil.copy(MODULE, SCRATCH / "selvane.so")
    own = subprocess.run([str(PROGRAM), "--module", "selvane.so", "-c", "getArtType"], cwd=SCRATCH,
                         capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
    failures = []
    if stranger.returncode != 3 or not stranger.stderr.startswith(b"selvane-host: cannot load ./selvane.so: "):
        failures.append(f"a non-module file in the current folder: status {stranger.returncode}, {stranger.stderr!r}")
    if own.returncode != 0:
        failures.append(f"the module in the current folder: status {own.returncode}, {own.stderr!r}")
    for failure in failures:
        print(f"bare module name: {failure}")
    return not failures


def output_failures():
    """Standard output on a full device is an error and saves nothing; a reader that went away ends the
    run quietly. The same for command lines and for a .js program's print()."""
    failures = []
    save = SCRATCH / "output-saved.json"
    runs = {
        "command lines": ["-c", "list", "-c", "about", "--save", str(save)],
        "a program": ["-d", "documents/program.json", "../../examples/match_key_appearance.js", "--save", str(save)],
    }
    for label, arguments in runs.items():
        with open("/dev/full", "wb") as full:
            result = subprocess.run([str(PROGRAM), *arguments], stdout=full, stderr=subprocess.PIPE,
                                    stdin=subprocess.DEVNULL, timeout=120)
        lines = result.stderr.decode().splitlines()
        if result.returncode != 4 or lines[:1] != ["selvane-host: cannot write the output: No space left on device"]:
            failures.append(f"{label}, full device: status {result.returncode}, {result.stderr!r}")
        if save.exists():
            failures.append(f"{label}, full device: {save} was written")
            save.unlink()

        reader, writer = os.pipe()
        os.close(reader)  # nobody will read what the program writes
        result = subprocess.run([str(PROGRAM), *arguments], stdout=writer, stderr=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, timeout=120)
        os.close(writer)
        if result.returncode != 141 or result.stderr:
            failures.append(f"{label}, closed pipe: status {result.returncode}, {result.stderr!r}")
        if save.exists():
            failures.append(f"{label}, closed pipe: {save} was written")
            save.unlink()
    for failure in failures:
        print(f"output: {failure}")
    return not failures


def main():
    ok = True
    for case in CASES:
        ok &= run(case)
    ok &= bare_module_name()
    ok &= output_failures()
    shutil.rmtree(SCRATCH, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
