#!/usr/bin/env python3
"""The same script commands sent from a JavaScript loop and from a command file, side by side.

Writes, for each mix of commands, a command file with N command lines and a .js program whose loop
makes the same N send() calls on the same art, runs selvane-host on each (alternating, best of
--repetitions wall-clock runs, standard output thrown away) and prints one table row per mix with the
time per command of each and their ratio. Both runs load the module, build the built-in sample
document and shut the module down, so the start-up is measured too, on its own, and shown.

  python3 bench/script_vs_lines.py ./build/bench/selvane-host [--commands 100000] [--repetitions 5]
"""
import argparse
import pathlib
import tempfile
import time

from timing import best_time

# Each mix is a cycle of (command, argument) sent to the sample document's Disc; the cycle leaves the
# appearance as it found it, so every repetition of it does the same work.
MIXES = {
    "queries": [("getStyleString", ""), ("getArtType", ""), ("getGraphicStyleName", ""), ("getKeyObject", "")],
    "edits and queries": [("movePaintUp", "1"), ("getStyleString", ""), ("movePaintDown", "0"), ("getArtType", "")],
}
ART = "Disc"


def command_file(cycle, commands):
    lines = [f"{name} {argument} @{ART}".replace("  ", " ") for name, argument in cycle]
    return "\n".join(lines[i % len(lines)] for i in range(commands)) + "\n"


def program(cycle, commands):
    body = "\n".join(f'  send("{name}", "{argument}", art);' for name, argument in cycle)
    return (f'var art = document.art("{ART}");\n'
            f"for (var i = 0; i < {commands // len(cycle)}; i++) {{\n{body}\n}}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the selvane-host to measure")
    parser.add_argument("--commands", type=int, default=100_000)
    parser.add_argument("--repetitions", type=int, default=5)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        start_file, start_program = folder / "empty.txt", folder / "empty.js"
        start_file.write_text("about\n")
        start_program.write_text('send("getArtType", "", "Disc");\n')
        startup_file = best_time([options.program, str(start_file)], options.repetitions)
        startup_program = best_time([options.program, str(start_program)], options.repetitions)
        print(f"start-up and shut-down, one command: command file {startup_file * 1e3:.1f} ms, "
              f".js program {startup_program * 1e3:.1f} ms\n")

        print(f"| mix ({options.commands} commands) | command file | command file, --quiet | .js program "
              "| program / file | program / quiet file |")
        print("|---|---|---|---|---|---|")
        worst = 0.0
        for label, cycle in MIXES.items():
            commands = options.commands - options.commands % len(cycle)
            lines, js = folder / "commands.txt", folder / "program.js"
            lines.write_text(command_file(cycle, commands))
            js.write_text(program(cycle, commands))
            file_time = quiet_time = program_time = float("inf")
            # Alternating runs share whatever the machine is doing at the time. The quiet command file
            # prints only the answers, as a program does: the stricter comparison.
            for _ in range(options.repetitions):
                file_time = min(file_time, best_time([options.program, str(lines)], 1))
                quiet_time = min(quiet_time, best_time([options.program, "--quiet", str(lines)], 1))
                program_time = min(program_time, best_time([options.program, str(js)], 1))
            worst = max(worst, program_time / file_time, program_time / quiet_time)

            def cell(seconds):
                return f"{seconds:.3f} s ({seconds / commands * 1e6:.2f} µs/command)"

            print(f"| {label} | {cell(file_time)} | {cell(quiet_time)} | {cell(program_time)} "
                  f"| {program_time / file_time:.2f} | {program_time / quiet_time:.2f} |")
        print(f"\nworst ratio {worst:.2f} (goal: at most 2)")


if __name__ == "__main__":
    main()
