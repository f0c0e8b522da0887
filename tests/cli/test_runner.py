#!/usr/bin/env python3
"""`selvane-host test` run as a user's CI runs it: a folder of passing, failing, erroring, timing-out and
skipped programs gives the right line per program, the closing line, the exit status and a JUnit report
that the common JUnit schema accepts (checked with xmllint, a validator we did not write) and that says
per program what happened. Then the runner's refusals, each a table row.

  test_runner.py SELVANE_HOST SCRATCH_FOLDER [XMLLINT]   (run in tests/cli)
"""
import pathlib
import re
import select
import shutil
import signal
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from interrupt import catches_sigint

SCHEMA = pathlib.Path(__file__).resolve().parent / "junit" / "junit.xsd"
LIMITS = ["--timeout", "0.3", "--memory-limit", "16"]
XMLLINT = sys.argv[3] if len(sys.argv) > 3 else "xmllint"

# What the whole fixture folder prints, in path order.
SUITE_LINES = [
    "FAIL suite/endless_output.test.js:2: stopped: the script was still running after 0.3 s (--timeout)",
    *["    line"] * 10,
    "    [13099 more lines in the program's output]",
    "FAIL suite/failed_assert.test.js:4: AssertionError: Badge has 0 paints",
    "    checking the Badge",
    "PASS suite/fresh_copy_1.test.js",
    "PASS suite/fresh_copy_2.test.js",
    "FAIL suite/hostile_output.test.js:4: AssertionError: message with <markup> & ? control",
    "    <system-out>]]> & \"quoted\" 'single'",
    "    bell \x07 and half \udcff and emoji \U0001f3a8",
    "FAIL suite/misspelt_art.test.js:2: Error: unknown art 'Dsic'; did you mean 'Disc'?",
    "FAIL suite/misspelt_command.test.js:3: Error: send: unknown command 'movePaintUP'; did you mean 'movePaintUp'?",
    "PASS suite/nested/in_sub_folder.test.js",
    "PASS suite/own_document.test.js",
    "PASS suite/passes.test.js",
    "FAIL suite/runaway_loop.test.js:2: stopped: the script was still running after 0.3 s (--timeout)",
    "SKIP suite/skipped.test.js:2: the document has no second layer",
    "FAIL suite/syntax_error.test.js:2: SyntaxError: invalid array literal",
    "FAIL suite/thrown_exception.test.js:3: TypeError: cannot read property 'appearance' of null",
    "    reading a missing art",
    "FAIL suite/unbounded_allocation.test.js:3: out of memory: the script needed more than 16 MiB (--memory-limit)",
    "5 passed, 9 failed, 1 skipped",
]

# Per program of the folder: the element its <testcase> holds (None: passed), and that element's type.
SUITE_VERDICTS = {
    "endless_output.test.js": ("error", "timeout"),
    "failed_assert.test.js": ("failure", "AssertionError"),
    "fresh_copy_1.test.js": (None, None),
    "fresh_copy_2.test.js": (None, None),
    "hostile_output.test.js": ("failure", "AssertionError"),
    "misspelt_art.test.js": ("error", "error"),
    "misspelt_command.test.js": ("error", "error"),
    "in_sub_folder.test.js": (None, None),
    "own_document.test.js": (None, None),
    "passes.test.js": (None, None),
    "runaway_loop.test.js": ("error", "timeout"),
    "skipped.test.js": ("skipped", None),
    "syntax_error.test.js": ("error", "error"),
    "thrown_exception.test.js": ("error", "error"),
    "unbounded_allocation.test.js": ("error", "memory limit"),
}


def text(data):
    # The lone surrogate half the hostile program prints is not UTF-8; surrogateescape keeps its bytes
    # apart (it reads as \udcxx), so the comparison stays exact.
    return data.decode("utf-8", "surrogateescape")


def run(program, arguments):
    return subprocess.run([program, *arguments], capture_output=True, timeout=120)


def validate(report, failures, label):
    result = subprocess.run([XMLLINT, "--noout", "--schema", str(SCHEMA), str(report)], capture_output=True)
    if result.returncode != 0:
        failures.append(f"{label}: the schema refuses the report: {text(result.stderr)}")


def check_suite(program, scratch, failures):
    report = scratch / "junit.xml"
    result = run(program, ["test", *LIMITS, "--junit", str(report), "suite"])
    lines = text(result.stdout).splitlines()
    # The lone half is printed as the engine keeps it: three bytes, each not UTF-8 on its own.
    expected = [line.replace("\udcff", "\udced\udca0\udc80") for line in SUITE_LINES]
    if lines != expected:
        failures.append("the folder's lines differ:\n  " + "\n  ".join(repr(line) for line in lines))
    if result.returncode != 1:
        failures.append(f"the folder: exit status {result.returncode}, expected 1 (an error is the worst)")
    if result.stderr:
        failures.append(f"the folder: standard error {text(result.stderr)!r}")
    if not report.exists():
        failures.append("the folder: no JUnit report")
        return
    validate(report, failures, "the folder")
    # The schema check must be able to fail: a test case without its name is refused.
    broken = scratch / "broken.xml"
    broken.write_text(report.read_text(encoding="utf-8").replace('<testcase name="passes.test.js"', "<testcase"),
                      encoding="utf-8")
    if subprocess.run([XMLLINT, "--noout", "--schema", str(SCHEMA), str(broken)],
                      capture_output=True).returncode == 0:
        failures.append("the schema accepts a test case without a name")

    root = ElementTree.parse(report).getroot()
    suite = root.find("testsuite")
    counts = {key: suite.get(key) for key in ("tests", "failures", "errors", "skipped")}
    if counts != {"tests": "15", "failures": "2", "errors": "7", "skipped": "1"}:
        failures.append(f"the report's counts: {counts}")
    cases = {case.get("name"): case for case in suite.findall("testcase")}
    if set(cases) != set(SUITE_VERDICTS):
        failures.append(f"the report's test cases: {sorted(cases)}")
        return
    for name, (element, kind) in SUITE_VERDICTS.items():
        case = cases[name]
        verdicts = [child for child in case if child.tag in ("failure", "error", "skipped")]
        found = (verdicts[0].tag, verdicts[0].get("type")) if verdicts else (None, None)
        if found != (element, kind) or len(verdicts) > 1:
            failures.append(f"{name}: {found}, expected {(element, kind)}")
        float(case.get("time"))
    if cases["in_sub_folder.test.js"].get("classname") != "suite.nested":
        failures.append(f"classname {cases['in_sub_folder.test.js'].get('classname')!r}")
    # The program's output, its failure's place and message, and text XML could not carry as it was.
    if cases["passes.test.js"].findtext("system-out") != "Disc has 4 paints\n":
        failures.append(f"passes.test.js output {cases['passes.test.js'].findtext('system-out')!r}")
    hostile = cases["hostile_output.test.js"]
    expected_out = "<system-out>]]> & \"quoted\" 'single'\nbell \ufffd and half \ufffd\ufffd\ufffd and emoji \U0001f3a8\n"
    if hostile.findtext("system-out") != expected_out:
        failures.append(f"hostile output {hostile.findtext('system-out')!r}")
    failure = hostile.find("failure")
    if failure.get("message") != "AssertionError: message with <markup> & \ufffd control" or \
            not failure.text.startswith("suite/hostile_output.test.js:4: "):
        failures.append(f"hostile failure {failure.get('message')!r} {failure.text!r}")
    # Output without end is kept to its first 64 KiB, then says how much more there was.
    endless = cases["endless_output.test.js"].findtext("system-out")
    if not re.fullmatch(r"(line\n){13107}l\n\[\d+ (bytes|KiB|MiB) more not kept\]\n", endless):
        failures.append(f"endless output kept as {endless[:40]!r}...{endless[-60:]!r}")
    skipped = cases["skipped.test.js"].find("skipped")
    if skipped.get("message") != "the document has no second layer":
        failures.append(f"skip message {skipped.get('message')!r}")


def own_document_unusable(scratch):
    folder = scratch / "bad_own_document"
    folder.mkdir(exist_ok=True)
    (folder / "a.test.js").write_text('assert(true);\n')
    (folder / "a.test.json").write_text('{"arts": [{"name": "A", "parent": "B"}]}\n')
    return str(folder)


def arguments_folder(scratch):
    folder = scratch / "arguments"
    folder.mkdir(exist_ok=True)
    (folder / "a.test.js").write_text('assert(args.join(",") === "x,y", "args: " + args.join(","));\n')
    (folder / "b.test.js").write_text('console.log("out"); console.error("err"); assert(args[1] === "z", "b");\n')
    return str(folder)


def empty_folder(scratch):
    folder = scratch / "empty"
    folder.mkdir(exist_ok=True)
    return str(folder)


# label, arguments ({scratch} is the scratch folder), exit status, standard output, standard error:
# exact lines, or a callable that makes the arguments' folder first and a prefix for the error line.
CASES = [
    ("passing and skipped only", ["test", "suite/passes.test.js", "suite/skipped.test.js", "suite/own_document.test.js"],
     0, ["PASS suite/passes.test.js", "SKIP suite/skipped.test.js:2: the document has no second layer",
         "PASS suite/own_document.test.js", "2 passed, 0 failed, 1 skipped"], []),
    ("assertions are the worst", ["test", "suite/failed_assert.test.js", "suite/passes.test.js"],
     5, ["FAIL suite/failed_assert.test.js:4: AssertionError: Badge has 0 paints", "    checking the Badge",
         "PASS suite/passes.test.js", "1 passed, 1 failed"], []),
    ("a limit is worse than an assertion", ["test", "--timeout", "0.3", "suite/runaway_loop.test.js",
                                            "suite/failed_assert.test.js"],
     6, ["FAIL suite/runaway_loop.test.js:2: stopped: the script was still running after 0.3 s (--timeout)",
         "FAIL suite/failed_assert.test.js:4: AssertionError: Badge has 0 paints", "    checking the Badge",
         "0 passed, 2 failed"], []),
    ("a misspelt command fails the run", ["test", "suite/misspelt_command.test.js"],
     1, ["FAIL suite/misspelt_command.test.js:3: Error: send: unknown command 'movePaintUP'; "
         "did you mean 'movePaintUp'?", "0 passed, 1 failed"], []),
    # A program's own document wins over --document, which wins over the sample (which has a Frame).
    ("--document for the others", ["test", "-d", "documents/shapes.json", "suite/own_document.test.js",
                                   "suite/nested/in_sub_folder.test.js"],
     5, ["PASS suite/own_document.test.js",
         "FAIL suite/nested/in_sub_folder.test.js:2: AssertionError: the sample has a Frame", "1 passed, 1 failed"], []),
    ("a program given twice runs once", ["test", "suite/passes.test.js", "suite/./passes.test.js"],
     0, ["PASS suite/passes.test.js", "1 passed, 0 failed"], []),
    ("its own document cannot be used", ["test", own_document_unusable],
     3, ["FAIL {scratch}/bad_own_document/a.test.js: {scratch}/bad_own_document/a.test.json: "
         "/arts/0/parent: no art named 'B' is listed before this one", "0 passed, 1 failed"], []),
    # The words after -- are every program's args; what console.log and console.error write is shown.
    ("args for every program", ["test", arguments_folder, "--", "x", "y"],
     5, ["PASS {scratch}/arguments/a.test.js", "FAIL {scratch}/arguments/b.test.js:1: AssertionError: b",
         "    out", "    err", "1 passed, 1 failed"], []),
    ("a missing path", ["test", "suite/passes.test.js", "suite/nowhere"],
     3, [], ["selvane-host: suite/nowhere: no such test program or folder"]),
    ("no programs", ["test", empty_folder],
     3, [], ["selvane-host: no *.test.js programs in {scratch}/empty"]),
    ("not a program", ["test", "suite/own_document.test.json"],
     3, [], ["selvane-host: suite/own_document.test.json: not a .js program or a folder of *.test.js programs"]),
    ("a report that cannot be written", ["test", "--junit", "{scratch}", "suite/passes.test.js"],
     3, ["PASS suite/passes.test.js", "1 passed, 0 failed"],
     ["selvane-host: {scratch}: cannot write the file: Is a directory"]),
    ("no --save with test", ["test", "--save", "x.json", "suite"],
     2, [], ["selvane-host: --save cannot be used with test (see selvane-host --help)"]),
    ("no --junit without test", ["--junit", "x.xml", "suite/passes.test.js"],
     2, [], ["selvane-host: --junit is for test runs: selvane-host test --junit FILE PATH... (see selvane-host --help)"]),
    # --strict makes a single program fail at a misspelt command as a test run does.
    ("--strict with one program", ["--strict", "suite/misspelt_command.test.js"],
     1, [], ["suite/misspelt_command.test.js:3: Error: send: unknown command 'movePaintUP'; did you mean 'movePaintUp'?"]),
    # A single run of a program that skips itself ends well, saying so.
    ("skipped alone", ["suite/skipped.test.js"],
     0, [], ["suite/skipped.test.js:2: skipped: the document has no second layer"]),
    ("without --strict, a warning", ["suite/misspelt_command.test.js"],
     0, ["never printed"], ["selvane-host: suite/misspelt_command.test.js:3: warning: 'movePaintUP' is not one of "
                            "the module's commands; sent as it is; did you mean 'movePaintUp'?"]),
]


def check_case(program, scratch, case, failures):
    label, arguments, status, out, err = case
    arguments = [a(scratch) if callable(a) else a.replace("{scratch}", str(scratch)) for a in arguments]
    result = run(program, arguments)
    expected_out = [line.replace("{scratch}", str(scratch)) for line in out]
    expected_err = [line.replace("{scratch}", str(scratch)) for line in err]
    if text(result.stdout).splitlines() != expected_out:
        failures.append(f"{label}: standard output {text(result.stdout)!r}")
    if text(result.stderr).splitlines() != expected_err:
        failures.append(f"{label}: standard error {text(result.stderr)!r}")
    if result.returncode != status:
        failures.append(f"{label}: exit status {result.returncode}, expected {status}")



def check_interrupt(program, scratch, failures):
    """Ctrl-C stops the running program and the run: status 130, no report, the closing line all the same."""
    report = scratch / "interrupted.xml"
    # The endless program runs first: a Ctrl-C that comes while it runs, or even before it starts, stops it
    # (the engine looks at the interruption as it looks at the clock), and the run stops with it.
    process = subprocess.Popen([program, "test", "--timeout", "600", "--junit", str(report),
                                "suite/runaway_loop.test.js", "suite/passes.test.js"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    # A SIGINT before the handler is in place would end the process the system's way: wait for it (a
    # minute at most).
    for _ in range(6000):
        if catches_sigint(process.pid) or process.poll() is not None:
            break
        select.select([], [], [], 0.01)
    process.send_signal(signal.SIGINT)
    out, err = process.communicate(timeout=60)
    lines = text(out).splitlines()
    # A signal before the program's first line is run stops it with no line to name.
    if len(lines) != 2 or not re.fullmatch(r"FAIL suite/runaway_loop\.test\.js(:2)?: interrupted", lines[0]) or \
            lines[1] != "0 passed, 1 failed":
        failures.append(f"interrupted: standard output {lines}")
    expected_err = ["selvane-host: interrupted", f"selvane-host: {report} not written: the run was interrupted"]
    if text(err).splitlines() != expected_err:
        failures.append(f"interrupted: standard error {text(err)!r}")
    if process.returncode != 130 or report.exists():
        failures.append(f"interrupted: status {process.returncode}, report written: {report.exists()}")


def main():
    program, scratch = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    failures = []
    check_suite(program, scratch, failures)
    for case in CASES:
        check_case(program, scratch, case, failures)
    check_interrupt(program, scratch, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
