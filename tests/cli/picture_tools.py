"""What the picture tests share: the renderer and readers we did not write, found or failed for clearly."""
import pathlib
import shutil
import subprocess
import sys

# Each tool and the Debian package that brings it (the README's package list and .ci/run install them).
PACKAGES = {"rsvg-convert": "librsvg2-bin", "xmllint": "libxml2-utils", "chromium": "chromium"}


def require(tool):
    """The tool's path; a missing tool fails the test with what to install, never passes it silently."""
    found = shutil.which(tool)
    if found is None:
        sys.exit(f"FAIL: {tool} is not installed (apt-get install {PACKAGES[tool]})")
    return found


def require_pil():
    try:
        from PIL import Image  # noqa: F401
    except ImportError:
        sys.exit("FAIL: the Python imaging library is not installed (apt-get install python3-pil)")


def render(svg, png):
    """Renders the SVG file to a PNG file with rsvg-convert and returns the image, in RGB."""
    require_pil()
    from PIL import Image
    subprocess.run([require("rsvg-convert"), "--background-color=white", "-o", str(png), str(svg)], check=True,
                   timeout=120)
    return Image.open(png).convert("RGB")


def well_formed(svg):
    """xmllint's complaint about the file, or None when it accepts it."""
    done = subprocess.run([require("xmllint"), "--noout", str(svg)], capture_output=True, text=True, timeout=120)
    return None if done.returncode == 0 else done.stderr.strip()


def near(pixel, colour, tolerance=10):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def scratch(path):
    folder = pathlib.Path(path).resolve()
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder
