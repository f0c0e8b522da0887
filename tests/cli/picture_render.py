#!/usr/bin/env python3
"""--picture and the 'picture' command, checked on the rendered picture.

Each picture is rendered by rsvg-convert and read back as pixels: what a person sees must be what the
appearance says: the top paint over the one below, hidden paints left out, a stroke's colour at the
shape's edge, the contents mark above or below a fill as the contents position says. Names full of
markup and text in any script must come out as text, in a file xmllint accepts.
"""
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from picture_tools import near, render, scratch, well_formed

PROGRAM = pathlib.Path(sys.argv[1]).resolve()
SCRATCH = scratch(sys.argv[2])
HERE = pathlib.Path(__file__).resolve().parent
PICTURES = HERE / "documents" / "pictures.json"
HOSTILE = HERE / "documents" / "hostile_names.json"

RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)
CONTENTS_MARK = (138, 138, 138)
# Places in a path's tile (its sample shape is a pentagon in a 100-unit square).
MIDDLE, EDGE, INSIDE_EDGE, MARK = (50, 50), (50, 92), (50, 86), (36, 38)
# Just above the pentagon's top corner (50, 6): a 16-wide stroke's miter join reaches it, a round
# join (radius 8) does not.
ABOVE_CORNER = (50, -3)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*arguments, status=0):
    done = subprocess.run([str(PROGRAM), *map(str, arguments)], capture_output=True, text=True, timeout=120,
                          cwd=SCRATCH)
    check(done.returncode == status,
          f"{arguments}: exit status {done.returncode}, expected {status}; stderr: {done.stderr.strip()}")
    return done


def tile_origins(svg_text):
    """Where each art's tile starts: the translation of each art's group, in order."""
    return [(int(x), int(y)) for x, y in re.findall(r'^<g transform="translate\((\d+) (\d+)\)">', svg_text, re.M)]


def picture_of(name, art, *commands):
    """Pixels of one art's tile after the commands: a function from a place in the tile to its colour."""
    svg = SCRATCH / f"{name}.svg"
    run("-q", "-d", PICTURES, *[part for line in commands for part in ("-c", line)] or ["-c", f"getArtType @{art}"],
        "--picture", svg, "--picture-art", art)
    complaint = well_formed(svg)
    check(complaint is None, f"{name}: xmllint refuses the picture: {complaint}")
    origins = tile_origins(svg.read_text(encoding="utf-8"))
    check(len(origins) == 1, f"{name}: {len(origins)} tiles, expected one for --picture-art {art}")
    image = render(svg, SCRATCH / f"{name}.png")
    x0, y0 = origins[0]
    return lambda place: image.getpixel((x0 + place[0], y0 + place[1]))


# (case, art, commands, place in the tile, colour expected there)
CASES = [
    ("red_over_blue", "RedOverBlue", [], MIDDLE, RED),
    ("moved_down", "RedOverBlue", ["movePaintDown 0 @RedOverBlue"], MIDDLE, BLUE),
    ("hidden_fill", "HiddenRed", [], MIDDLE, BLUE),
    ("only_hidden_paint", "HiddenRed", ["removePaint 1 @HiddenRed"], MIDDLE, WHITE),
    ("no_colour_fill", "NoColourOverBlue", [], MIDDLE, BLUE),
    ("wide_stroke_at_edge", "WideStroke", [], EDGE, GREEN),
    ("wide_stroke_inside", "WideStroke", [], INSIDE_EDGE, GREEN),
    ("wide_stroke_over_fill", "WideStroke", [], MIDDLE, BLUE),
    ("thin_stroke_inside", "ThinStroke", [], INSIDE_EDGE, BLUE),
    ("miter_join", "WideStroke", [], ABOVE_CORNER, GREEN),
    ("round_join", "RoundJoin", [], ABOVE_CORNER, WHITE),
    ("stroke_moved_under_fill", "WideStroke", ["movePaintBottom 0 @WideStroke"], INSIDE_EDGE, BLUE),
    ("contents_above", "ContentsAbove", [], MARK, CONTENTS_MARK),
    ("contents_below", "ContentsBelow", [], MARK, RED),
    ("contents_moved_down", "ContentsAbove", ["moveContentsBottom @ContentsAbove"], MARK, RED),
    ("contents_moved_up", "ContentsBelow", ["moveContentsTop @ContentsBelow"], MARK, CONTENTS_MARK),
    ("process_colour", "ProcessRed", [], MIDDLE, RED),
    ("outside_the_shape", "RedOverBlue", [], (3, 3), WHITE),
]
for case, art, commands, place, expected in CASES:
    pixel = picture_of(case, art, *commands)(place)
    check(near(pixel, expected), f"{case}: {place} of {art}'s tile is {pixel}, expected {expected}")

# A colour kind the program cannot convert is painted with a grey hatch, never as some colour.
pixel = picture_of("unknown_kind", "UnknownKind")(MIDDLE)
check(pixel[0] == pixel[1] == pixel[2] and pixel[0] < 240, f"unknown_kind: the middle is {pixel}, not grey")

# Names full of markup and text in other scripts: the file is well-formed, renders, and each name is
# one text of the picture, exactly as in the document.
hostile_svg = SCRATCH / "hostile.svg"
run("-d", HOSTILE, "-c", "list", "--picture", hostile_svg)
complaint = well_formed(hostile_svg)
check(complaint is None, f"hostile names: xmllint refuses the picture: {complaint}")
render(hostile_svg, SCRATCH / "hostile.png")
texts = {"".join(element.itertext()) for element in ElementTree.parse(hostile_svg).iter()
         if element.tag.endswith("}text")}
for title in ["Layer <&\"'>  (type 1)", "</text><script>alert(1)</script> & \"Co\" 'x'  (type 2)",
              "style \"]]> <!-- Κύκλος 🎨 Café \ufffd\"", "fx <fx & \"a\">", "fx 'hidden' <b> (hidden)",
              "fx &amp; not an entity", "fx (null name)"]:
    check(title in texts, f"hostile names: no text {title!r} in the picture")
check(b"<script" not in hostile_svg.read_bytes(), "hostile names: a name's markup reached the file unescaped")

# The sample document: every art has a tile, groups indented under their group.
sample_svg = SCRATCH / "sample.svg"
run("-c", "list", "--picture", sample_svg)
check(well_formed(sample_svg) is None, "sample: xmllint refuses the picture")
check([x for x, _ in tile_origins(sample_svg.read_text())] == [10, 34, 58, 34, 34],
      f"sample: tiles at {tile_origins(sample_svg.read_text())}, expected Disc two groups deep")

# The picture is written after a successful run only, like --save; a bad --picture-art is refused first.
failed_svg = SCRATCH / "failed.svg"
done = run("-d", PICTURES, "-c", "getArtType @Nobody", "--picture", failed_svg, status=1)
check(not failed_svg.exists(), "failed run: the picture was written")
check(f"{failed_svg} not written: an error stopped the run" in done.stderr,
      f"failed run: stderr {done.stderr!r}")
done = run("-d", PICTURES, "-c", "list", "--picture", SCRATCH / "x.svg", "--picture-art", "Nobody", status=2)
check("--picture-art: no art named 'Nobody'" in done.stderr, f"unknown --picture-art: stderr {done.stderr!r}")
run("-c", "list", "--picture-art", "Disc", status=2)

# At the prompt (lines from standard input here): 'picture FILE @art' writes that art's picture now,
# after the edits before it, and the session goes on.
step = SCRATCH / "step.svg"
done = subprocess.run([str(PROGRAM), "-d", str(PICTURES)], input=f"movePaintDown 0 @RedOverBlue\npicture {step} "
                      "@RedOverBlue\nmovePaintUp 1 @RedOverBlue\n", capture_output=True, text=True, timeout=120)
check(done.returncode == 0, f"picture command: status {done.returncode}: {done.stderr}")
check(f"picture of 'RedOverBlue' written to {step}" in done.stdout, f"picture command: stdout {done.stdout!r}")
if step.exists():
    origins = tile_origins(step.read_text())
    image = render(step, SCRATCH / "step.png")
    check(len(origins) == 1 and near(image.getpixel((origins[0][0] + 50, origins[0][1] + 50)), BLUE),
          "picture command: not one tile showing the blue fill on top")
else:
    check(False, "picture command: no file written")
done = run("--json", "-c", f"picture {SCRATCH / 'json.svg'} @Disc")
check(f'{{"command":"picture","art":"Disc","file":"{SCRATCH / "json.svg"}"}}' in done.stdout,
      f"picture command with --json: stdout {done.stdout!r}")
done = run("-c", "show --picture @Disc", status=1)
check("(to write the art's picture: picture FILE @art)" in done.stderr, f"show with a file: {done.stderr!r}")
done = run("-c", "picture /nonexistent-folder/x.svg @Disc", status=1)
check("/nonexistent-folder/x.svg: cannot write the file" in done.stderr, f"unwritable picture: {done.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(CASES)} pixel cases, {len(failures)} failure(s)")
sys.exit(1 if failures else 0)
