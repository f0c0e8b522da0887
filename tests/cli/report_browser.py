#!/usr/bin/env python3
"""--report, checked in a browser we did not write: headless Chromium opens each page.

The page must load without a single console message (it forbids itself every outside resource, so
anything it tried to fetch would be reported), show each command of the run with its answer and
each edit's panel before and after with the changed rows marked, end a failed run at its failure,
and give a screenshot that is not blank. A run of 10,000 commands must give a page that stays small
and that the browser opens.
"""
import os
import pathlib
import pty
import re
import select
import subprocess
import sys

from picture_tools import require, require_pil, scratch

PROGRAM = pathlib.Path(sys.argv[1]).resolve()
SCRATCH = scratch(sys.argv[2])
HERE = pathlib.Path(__file__).resolve().parent
CHROMIUM = require("chromium")
require_pil()
from PIL import Image, ImageChops  # noqa: E402

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*arguments, status=0, stdin=None):
    done = subprocess.run([str(PROGRAM), *map(str, arguments)], capture_output=True, text=True, timeout=300,
                          input=stdin, cwd=SCRATCH)
    check(done.returncode == status,
          f"{arguments[:6]}: exit status {done.returncode}, expected {status}; stderr: {done.stderr[-500:]}")
    return done


def browse(page, *options):
    """Chromium's output for the page, and its log: every message the page's console got."""
    done = subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                           "--hide-scrollbars", f"--user-data-dir={SCRATCH / 'profile'}", "--enable-logging=stderr",
                           "--v=0", *options, page.as_uri()], capture_output=True, text=True, timeout=300)
    check(done.returncode == 0, f"{page.name}: chromium ended with {done.returncode}: {done.stderr[-500:]}")
    console = [line for line in done.stderr.splitlines() if ":CONSOLE" in line]
    check(console == [], f"{page.name}: the page's console got messages: {console[:3]}")
    return done.stdout


# A run with queries, edits that change something and one that does not, a show, and a failure.
commands = ["getStyleString @Disc", "movePaintDown 0 @Disc", "removePaint 9 @Disc", "show @Frame",
            "moveContentsBottom @Disc", "getArtType @Nobody", "getArtType @Disc"]
small = SCRATCH / "small.html"
done = run(*[part for line in commands for part in ("-c", line)], "--report", small, status=1)
dom = browse(small, "--dump-dom")
for line in commands[:5]:
    check(f"<code>{line}</code>" in dom, f"small: the page does not show the command {line!r}")
check("getArtType @Disc" not in dom, "small: the page shows a command after the failure")
check("Failed: -c #6: unknown art 'Nobody'" in dom, "small: the failure is not marked at the end")
check("The run failed" in dom, "small: the summary does not say the run failed")
check(dom.count("<figcaption>before</figcaption>") == 2, "small: not two edits drawn before and after")
check("unchanged" in dom, "small: the edit that changed nothing is not said to be unchanged")
check(dom.count('class="m"') >= 2, "small: no changed rows are marked")
check("+Drop Shadow" in dom, "small: the query's answer is not on the page")
screenshot = SCRATCH / "small.png"
browse(small, "--window-size=1000,1200", f"--screenshot={screenshot}")
if screenshot.exists():
    image = Image.open(screenshot).convert("RGB")
    drawn = ImageChops.difference(image, Image.new("RGB", image.size, "white")).getbbox()
    colours = len(image.getcolors(1 << 20) or [])
    check(drawn is not None and drawn[3] - drawn[1] > 400 and colours > 16,
          f"small: the screenshot looks blank ({colours} colours, drawn box {drawn})")
else:
    check(False, "small: chromium made no screenshot")

# Names that are markup: the page shows them as text and runs nothing.
hostile = SCRATCH / "hostile.html"
run("-d", HERE / "documents" / "hostile_names.json", "-c",
    "addFill @\"</text><script>alert(1)</script> & \\\"Co\\\" 'x'\"", "--report", hostile)
dom = browse(hostile, "--dump-dom")
check("<script" not in dom, "hostile: a name became an element of the page")
check("&lt;/text&gt;&lt;script&gt;alert(1)&lt;/script&gt; &amp; \"Co\" 'x'" in dom,
      "hostile: the art's name is not shown as text")

# A JavaScript program gets a report too, its sends listed as commands.
program = SCRATCH / "program.html"
run(HERE.parent.parent / "examples" / "strokes_above_fills.js", "--report", program)
dom = browse(program, "--dump-dom")
check("<code>movePaintUp 1 @Disc</code>" in dom, "program: the program's send is not on the page")

# A program that fails: its report ends at the failure as it was printed.
failed_program = SCRATCH / "failed_program.html"
done = run("-d", HERE / "documents" / "program.json", HERE / "scripts" / "failed_assert.js", "--report",
           failed_program, status=5)  # a failed assert
failure_line = done.stderr.strip().splitlines()[-1] if done.stderr.strip() else ""
dom = browse(failed_program, "--dump-dom")
check("AssertionError" in failure_line and failure_line.replace("'", "&#39;").replace('"', "&quot;") in
      failed_program.read_text(encoding="utf-8"), f"failed program: the failure {failure_line!r} is not on the page")


def at_the_prompt(lines, *arguments):
    """Types each line at selvane-host's prompt through a terminal, after the prompt shows; then quit."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(SCRATCH)
        os.execv(str(PROGRAM), [str(PROGRAM), *map(str, arguments)])
    transcript = b""
    for index, line in enumerate([*lines, "quit"]):
        while transcript.count(b"selvane> ") <= index:
            ready, _, _ = select.select([fd], [], [], 60)
            if not ready:
                check(False, f"prompt: no prompt within a minute; got {transcript[-300:]!r}")
                break
            transcript += os.read(fd, 4096)
        os.write(fd, line.encode() + b"\n")
    while True:
        ready, _, _ = select.select([fd], [], [], 60)
        try:
            chunk = os.read(fd, 4096) if ready else b""
        except OSError:
            chunk = b""
        if not chunk:
            break
        transcript += chunk
    _, status = os.waitpid(pid, 0)
    check(os.waitstatus_to_exitcode(status) == 0, f"prompt: exit status {status}; got {transcript[-300:]!r}")


# At the prompt a failed line does not end the session: the report lists it in its place and goes on.
prompt_report = SCRATCH / "prompt.html"
at_the_prompt(["getArtType @Nobody", "movePaintDown 0 @Disc"], "--report", prompt_report)
dom = browse(prompt_report, "--dump-dom") if prompt_report.exists() else ""
check(re.search(r'<li class="fail">line 1: unknown art .Nobody.', dom) is not None,
      "prompt: the failed line is not listed in its place")
check("<code>movePaintDown 0 @Disc</code>" in dom and "The run succeeded" in dom,
      "prompt: the session's later command or its success is not on the page")

# The report changes nothing of what the run prints, quiet or not, text or JSON.
for flags in ([], ["-q"], ["--json"], ["-q", "--json"]):
    lines = ["getStyleString @Disc", "movePaintDown 0 @Disc", "removePaint 9 @Disc", "show @Disc"]
    arguments = [*flags, *[part for line in lines for part in ("-c", line)]]
    plain = run(*arguments).stdout
    reported = run(*arguments, "--report", SCRATCH / "same.html").stdout
    check(plain == reported, f"{flags}: --report changed the printed output")

# A report that cannot be written is an error of the run, which otherwise went well.
done = run("-c", "getArtType @Disc", "--report", "/nonexistent-folder/r.html", status=3)
check("/nonexistent-folder/r.html: cannot write the file" in done.stderr, f"unwritable report: {done.stderr!r}")

# 10,000 commands: the page keeps tiles for the first edits only, says so, and opens.
large = SCRATCH / "large.html"
lines = "".join("movePaintUp 1 @Disc\nmovePaintDown 0 @Disc\n" for _ in range(5000))
run("-q", "--report", large, stdin=lines)
size = large.stat().st_size
check(size < 4_000_000, f"large: the page is {size} bytes")
dom = browse(large, "--dump-dom")
check(len(re.findall(r"<li>", dom)) == 10000, "large: the page does not list all 10,000 commands")
check("later ones are listed without them" in dom, "large: no note says that later edits are not drawn")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
