#!/usr/bin/env python3
"""The typed route: the TypeScript example compiles with tsc against types/selvane-host.d.ts and the
examples' tsconfig.json, and what the typings exist to catch does not compile.

  typescript.py TSC SOURCE_DIR OUTPUT_DIR

Writes the example's JavaScript to OUTPUT_DIR (the test that runs it reads it there). Then compiles,
with the same tsconfig.json settings, one small program per case of BAD below and checks that tsc
refuses each with the message expected.
"""
import json
import pathlib
import shutil
import subprocess
import sys

# A program the typings must refuse, and a text tsc's error for it must contain.
BAD = {
    "misspelt_command": ('send("addfill", "", "Disc");', '"addfill"'),
    "unknown_property": ('print(document.arts[0].nmae);', "nmae"),
    "browser_document": ('document.createElement("p");', "createElement"),
    "later_library": ('print([1, 2].find((n) => n > 1));', "find"),
    "answer_is_text": ('const count: number = send("getArtType", "", "Disc");', "number"),
    "no_art_object": ('send("getArtType", "", 42);', "42"),
}


def tsc(command, arguments, folder):
    return subprocess.run([command, *arguments], cwd=folder, capture_output=True, text=True, timeout=300)


def main():
    command = sys.argv[1]
    source, output = pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3]).resolve()
    if shutil.which(command) is None:
        print(f"{command}: not found (install Debian's node-typescript)")
        return 1
    if output.exists():
        shutil.rmtree(output)
    examples = source / "examples"
    result = tsc(command, ["-p", str(examples), "--outDir", str(output)], examples)
    if result.returncode != 0:
        print("the TypeScript example does not compile:\n" + result.stdout + result.stderr)
        return 1
    written = sorted(p.name for p in output.glob("*.js"))
    print("compiled:", ", ".join(written))

    # The bad programs, each in its own file, with the example's compiler settings.
    bad = output / "bad"
    bad.mkdir()
    settings = json.loads((examples / "tsconfig.json").read_text())
    settings["compilerOptions"]["noEmit"] = True
    settings["files"] = [str(source / "types" / "selvane-host.d.ts")] + [f"{name}.ts" for name in BAD]
    (bad / "tsconfig.json").write_text(json.dumps(settings))
    for name, (program, _) in BAD.items():
        (bad / f"{name}.ts").write_text(program + "\n")
    result = tsc(command, ["-p", str(bad)], bad)
    failures = 0
    for name, (program, expected) in BAD.items():
        errors = [line for line in result.stdout.splitlines() if line.startswith(f"{name}.ts(")]
        if not any(expected in line for line in errors):
            print(f"FAILED {name}: {program!r} should be refused with {expected!r}; tsc said: {errors}")
            failures += 1
    print(f"{len(BAD) - failures} of {len(BAD)} bad programs refused as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
