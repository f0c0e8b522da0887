#!/usr/bin/env python3
"""The example picture of docs/commands.md must show what the program draws today.

docs/pictures/sample.svg is the picture the program makes of its sample document, and
docs/pictures/sample.png is that SVG rendered by rsvg-convert. The test makes the picture again and
compares it with the SVG byte for byte, and renders the SVG and compares the pixels with the PNG.
Either differing means the page shows something the program no longer draws:

    python3 tests/cli/docs_picture.py build/default/selvane-host SCRATCH --update

writes both files anew (look at the PNG before committing it).
"""
import pathlib
import subprocess
import sys

from picture_tools import render, require_pil, scratch

PROGRAM = pathlib.Path(sys.argv[1]).resolve()
SCRATCH = scratch(sys.argv[2])
UPDATE = "--update" in sys.argv[3:]
DOCS = pathlib.Path(__file__).resolve().parents[2] / "docs" / "pictures"
SVG, PNG = DOCS / "sample.svg", DOCS / "sample.png"

made = SCRATCH / "sample.svg"
done = subprocess.run([str(PROGRAM), "-q", "-c", "list", "--picture", str(made)], capture_output=True, text=True,
                      timeout=120)
if done.returncode != 0:
    sys.exit(f"FAIL: selvane-host ended with {done.returncode}: {done.stderr}")
if UPDATE:
    DOCS.mkdir(exist_ok=True)
    SVG.write_bytes(made.read_bytes())
    render(SVG, PNG)
    print(f"wrote {SVG} and {PNG}")
    sys.exit(0)

failures = []
if made.read_bytes() != SVG.read_bytes():
    failures.append(f"{SVG} is not the picture the program makes now (regenerate: see {__file__})")
require_pil()
from PIL import Image, ImageChops  # noqa: E402

rendered = render(SVG, SCRATCH / "rendered.png")
shown = Image.open(PNG).convert("RGB")
if rendered.size != shown.size:
    failures.append(f"{PNG} is {shown.size}, the SVG renders at {rendered.size}")
else:
    # Text may be drawn a little differently by another version of the renderer or its fonts; shapes,
    # colours and rows may not: at most 2 % of the pixels may differ noticeably.
    difference = ImageChops.difference(rendered, shown).convert("L").point(lambda v: 255 if v > 48 else 0)
    differing = difference.histogram()[255]
    if differing > 0.02 * shown.size[0] * shown.size[1]:
        failures.append(f"{PNG} differs from the rendered SVG in {differing} pixels (regenerate: see {__file__})")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
