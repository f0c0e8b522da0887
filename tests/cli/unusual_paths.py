#!/usr/bin/env python3
"""Every path selvane-host takes or makes, in folders and files whose names hold accents, CJK letters,
an emoji and spaces, and in a folder whose path is longer than 260 characters.

In each folder the program and its module are copied side by side (the program must find the module
beside itself), and two runs use every kind of path there: a document, a script file, a save target
(with its temporary file), a picture and a report with the module found beside the program; then a
named module file, a .js program and a second save target. The saved documents must hold the edits and no temporary file may be
left. On Windows the long folder is reached with the system's long-path form; a program there must
either work as anywhere else or say clearly why not (which this test then shows).
"""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys

# Letters outside every Windows code page but UTF-8's, and blanks; none that Windows forbids.
NAMES = {
    "accents": ("Zoë Ångström", "dokumént ñ"),
    "CJK": ("文書 フォルダ", "図形 문서"),
    "emoji": ("🎨 drawings", "palette 🖌️"),
    "spaces": ("my  drawings", "a document"),
}
LONG_SEGMENT = "Zoë 文書 🎨 a folder with a long name"


def run(options, program, arguments, cwd):
    command = [program, *arguments]
    environment = dict(os.environ)
    if options.emulator:
        command = [options.emulator, *command]
        # The emulator reads file names and arguments in the locale's encoding; ours are UTF-8.
        environment["LC_ALL"] = "C.UTF-8"
    result = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=300,
                            env=environment)
    text = lambda data: data.decode("utf-8", "replace").replace("\r\n", "\n")
    return result.returncode, text(result.stdout), text(result.stderr)


def paint_count(saved, art):
    content = json.loads(saved.read_text(encoding="utf-8"))
    return len(next(a for a in content["arts"] if a["name"] == art)["appearance"]["paints"])


def check_folder(options, label, folder, stem, inside=True):
    """Both runs in one folder; returns the failures. With inside, the first run works from the folder
    with relative names; otherwise from outside it with absolute ones (Windows allows no current folder
    of MAX_PATH characters or more)."""
    failures = []
    folder.mkdir(parents=True, exist_ok=True)
    program = folder / pathlib.Path(options.program).name
    shutil.copyfile(options.program, program)
    program.chmod(0o755)
    shutil.copyfile(options.module, folder / pathlib.Path(options.module).name)
    module = folder / f"{stem} module{pathlib.Path(options.module).suffix}"
    shutil.copyfile(options.module, module)
    document = folder / f"{stem}.json"
    shutil.copyfile(options.document, document)
    script = folder / f"{stem} script.txt"
    script.write_text("getArtType @Disc\naddFill @Disc\n", encoding="utf-8")
    js = folder / f"{stem} program.js"
    js.write_text('print("type " + send("getArtType", "", "Disc"));\nsend("addStroke", "", "Disc");\n',
                  encoding="utf-8")
    saved_lines = folder / f"{stem} saved.json"
    picture = folder / f"{stem} picture.svg"
    report = folder / f"{stem} report.html"
    saved_program = folder / f"{stem} saved by the program.json"

    # Relative names from inside the folder, absolute ones from outside it: both must reach the files.
    name = (lambda path: path.name) if inside else str
    for what, program_run, arguments, cwd, saved, expected_out, art_paints in [
        ("document, script, save, module beside the program", program,
         ["-q", "-d", name(document), name(script), "--save", name(saved_lines), "--picture", name(picture),
          "--report", name(report)], folder if inside else options.scratch, saved_lines, "2\n", 4),
        ("named module, .js program, save", pathlib.Path(options.program),
         ["--module", str(module), "-d", str(document), str(js), "--save", str(saved_program)], options.scratch,
         saved_program, "type 2\n", 4),
    ]:
        status, out, err = run(options, str(program_run), arguments, cwd)
        place = f"{label}: {what}"
        if status != 0 or out != expected_out or err:
            failures.append(f"{place}: status {status}, output {out!r}, errors {err!r}")
            continue
        if not saved.is_file():
            failures.append(f"{place}: {saved.name} was not written")
        elif paint_count(saved, "Disc") != art_paints:
            failures.append(f"{place}: {saved.name} does not hold the edit")
    for written in (picture, report):
        if not written.is_file() or written.stat().st_size == 0:
            failures.append(f"{label}: {written.name} was not written")
    leftovers = [p.name for p in folder.iterdir() if ".saving-" in p.name]
    if leftovers:
        failures.append(f"{label}: temporary files left: {leftovers}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--document", required=True, help="a document with an art 'Disc' of three paints")
    parser.add_argument("--scratch", required=True, type=pathlib.Path)
    parser.add_argument("--emulator")
    options = parser.parse_args()
    options.scratch = options.scratch.resolve()
    shutil.rmtree(options.scratch, ignore_errors=True)
    options.scratch.mkdir(parents=True)

    failures = []
    for label, (folder, stem) in NAMES.items():
        failures += check_folder(options, label, options.scratch / folder, stem)

    # Deep enough that the folder's own path passes 260 characters, as Windows counts them (a character
    # beyond the first 65536 is two there).
    long_folder = options.scratch / "long"
    while len(str(long_folder).encode("utf-16-le")) // 2 < 280:
        long_folder /= LONG_SEGMENT
    failures += check_folder(options, "a path longer than 260 characters", long_folder, "Zoë 文書 🎨", inside=False)

    for failure in failures:
        print(failure)
    print(f"{len(NAMES) + 1} folders, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
