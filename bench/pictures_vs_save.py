#!/usr/bin/env python3
"""The picture and the report against --save, side by side in one run.

Makes a document of N arts (each with two fills, a stroke and effects, in groups of ten) and a
command file of N edits, then runs selvane-host on them (alternating, best of --repetitions
wall-clock runs, output thrown away) and prints, for each file written, the time of the whole run,
the time beyond the same run writing nothing, and the file's size, against the same run with --save.
The goal: a picture or a report costs at most three times what --save costs.

  python3 bench/pictures_vs_save.py ./build/default/selvane-host [--arts 10000] [--commands 10000]
"""
import argparse
import json
import pathlib
import tempfile

from timing import best_time


def document(arts):
    items = []
    for i in range(arts):
        if i % 10 == 0:
            items.append({"name": f"Group {i // 10}", "type": 1})
            continue
        items.append({
            "name": f"Art {i}", "type": 2, "parent": f"Group {i // 10}",
            "appearance": {
                "styleName": f"Style {i % 37}", "pre": ["Drop Shadow"],
                "paints": [
                    {"fill": {"kind": 1, "channels": [i % 100, 20, 90, 0]}, "effects": [{"name": "Grain", "visible": False}]},
                    {"stroke": {"kind": 5, "channels": [0.2, 0.2, 0.2]}, "width": 2},
                    {"fill": {"kind": 1, "channels": [0, 0, 0, 10]}, "visible": False},
                ],
                "contents": 1, "focusFill": 0, "focusStroke": 1, "post": ["Outer Glow"],
            },
        })
    return {"colourModel": 2, "arts": items}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the selvane-host to measure")
    parser.add_argument("--arts", type=int, default=10_000)
    parser.add_argument("--commands", type=int, default=10_000)
    parser.add_argument("--repetitions", type=int, default=5)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        doc = folder / "arts.json"
        doc.write_text(json.dumps(document(options.arts)))
        one_command = folder / "one.txt"
        one_command.write_text("getArtType @\"Art 1\"\n")
        edits = folder / "edits.txt"
        edits.write_text("".join(("movePaintUp 1 @Disc\n", "movePaintDown 0 @Disc\n")[i % 2]
                                 for i in range(options.commands)))
        program = str(pathlib.Path(options.program).resolve())
        runs = {
            f"{options.arts} arts": (["-q", "-d", doc, one_command], "--picture", "picture.svg"),
            f"{options.commands} commands": (["-q", edits], "--report", "report.html"),
        }
        print(f"| Run | Writes | Whole run (s) | Beyond the bare run (s) | File size (bytes) | Against --save |")
        print("|---|---|---|---|---|---|")
        for name, (arguments, option, output) in runs.items():
            base = [program, *map(str, arguments)]
            times = {"bare": 0.0, "save": 0.0, option: 0.0}
            for label in times:
                times[label] = float("inf")
            # Alternating, so that a slower moment of the machine hits each the same.
            for _ in range(options.repetitions):
                times["bare"] = min(times["bare"], best_time(base, 1))
                times["save"] = min(times["save"], best_time(base + ["--save", str(folder / "saved.json")], 1))
                times[option] = min(times[option], best_time(base + [option, str(folder / output)], 1))
            save_size = (folder / "saved.json").stat().st_size
            size = (folder / output).stat().st_size
            save_extra = max(times["save"] - times["bare"], 1e-9)
            extra = times[option] - times["bare"]
            print(f"| {name} | `--save` | {times['save']:.3f} | {save_extra:.3f} | {save_size} | 1 |")
            print(f"| {name} | `{option}` | {times[option]:.3f} | {extra:.3f} | {size} | "
                  f"{times[option] / times['save']:.2f}x whole run, {extra / save_extra:.2f}x beyond |")


if __name__ == "__main__":
    main()
