#!/usr/bin/env python3
"""docs/document.schema.json against the documents we ship and against selvane-host's loader.

  document_schema.py SELVANE_HOST SOURCE_DIR SCRATCH_DIR

Checked with a validator this project did not write (Debian's python3-jsonschema):
- the schema is a valid JSON Schema (draft 2020-12);
- every document the project ships or tests with is valid: the built-in sample, the test documents,
  the saved documents of the golden files, the example of docs/document-format.md (and the
  appearance example of docs/scripting.md against the schema's appearance);
- each document of REFUSED_BY_BOTH is refused by the schema and by the loader, which names the place;
- each document of REFUSED_BY_THE_LOADER_ONLY is what a schema cannot say (names that must match,
  an order, indexes within a list): the schema accepts it and the loader refuses it.
"""
import copy
import json
import pathlib
import re
import subprocess
import sys

import jsonschema

# Refused by the loader before it is parsed, or not JSON at all: checked by the golden tests.
NOT_VALID = {"bad_syntax.json", "bad_parent.json"}

BASE = {
    "colourModel": 2,
    "arts": [
        {"name": "Layer", "layerGroup": True},
        {
            "name": "Disc",
            "type": 2,
            "parent": "Layer",
            "appearance": {
                "styleName": "Gold",
                "pre": ["Shadow"],
                "paints": [
                    {"fill": {"kind": 1, "channels": [0, 20, 90, 0]}},
                    {"stroke": {"kind": 1, "channels": [0, 0, 0, 100]}, "width": 2},
                ],
                "contents": 1,
                "focusFill": 0,
                "focusStroke": 1,
                "post": [{"name": "Glow", "visible": False}],
            },
        },
    ],
    "selection": ["Disc"],
    "keyObject": "Disc",
}

DISC = ("arts", 1)
LOOK = DISC + ("appearance",)
FILL = LOOK + ("paints", 0)


def at(document, path):
    for key in path:
        document = document[key]
    return document


def setting(path, key, value):
    def change(document):
        at(document, path)[key] = value
    return change


def removing(path, key):
    def change(document):
        del at(document, path)[key]
    return change


# (case, change to BASE, the place the loader's message names)
REFUSED_BY_BOTH = [
    ("unknown top-level key", setting((), "colour", 1), "/colour"),
    ("colour model beyond 16 bits", setting((), "colourModel", 40000), "/colourModel"),
    ("arts not a list", setting((), "arts", {"Disc": {}}), "/arts"),
    ("art without a name", removing(DISC, "name"), "/arts/1"),
    ("empty art name", setting(DISC, "name", ""), "/arts/1/name"),
    ("NUL in a name", setting(DISC, "name", "Di\u0000sc"), "/arts/1/name"),
    ("type as text", setting(DISC, "type", "2"), "/arts/1/type"),
    ("misspelt art key", setting(DISC, "parnet", "Layer"), "/arts/1/parnet"),
    ("attributes beyond 32 bits", setting(DISC, "attributes", 2**31), "/arts/1/attributes"),
    ("layerGroup not a boolean", setting(DISC, "layerGroup", "yes"), "/arts/1/layerGroup"),
    ("misspelt appearance key", setting(LOOK, "focus", 0), "/arts/1/appearance/focus"),
    ("style name with NUL", setting(LOOK, "styleName", "a\u0000b"), "/arts/1/appearance/styleName"),
    ("paint with fill and stroke", setting(FILL, "stroke", "none"), "/arts/1/appearance/paints/0"),
    ("paint with neither", removing(FILL, "fill"), "/arts/1/appearance/paints/0"),
    ("stroke key on a fill", setting(FILL, "width", 3), "/arts/1/appearance/paints/0/width"),
    ("five channels", setting(FILL + ("fill",), "channels", [1, 2, 3, 4, 5]),
     "/arts/1/appearance/paints/0/fill/channels"),
    ("channel beyond a 32-bit float", setting(FILL + ("fill", "channels"), 0, 1e39),
     "/arts/1/appearance/paints/0/fill/channels/0"),
    ("colour as a word", setting(FILL, "fill", "red"), "/arts/1/appearance/paints/0/fill"),
    ("colour without a kind", setting(FILL, "fill", {"channels": [1]}), "/arts/1/appearance/paints/0/fill"),
    ("seven params", setting(FILL, "params", [0] * 7), "/arts/1/appearance/paints/0/params"),
    ("visible as a number", setting(FILL, "visible", 1), "/arts/1/appearance/paints/0/visible"),
    ("negative contents", setting(LOOK, "contents", -1), "/arts/1/appearance/contents"),
    ("focus below -1", setting(LOOK, "focusFill", -2), "/arts/1/appearance/focusFill"),
    ("effect as a number", setting(LOOK + ("pre",), 0, 42), "/arts/1/appearance/pre/0"),
    ("effect without a name", setting(LOOK + ("post",), 0, {"visible": True}), "/arts/1/appearance/post/0"),
    ("misspelt effect key", setting(LOOK + ("post",), 0, {"name": "Glow", "shown": True}),
     "/arts/1/appearance/post/0/shown"),
    ("art selected twice", setting((), "selection", ["Disc", "Disc"]), "/selection/1"),
    ("selection not a list", setting((), "selection", "Disc"), "/selection"),
    ("key object not a name", setting((), "keyObject", 1), "/keyObject"),
]

# (case, change to BASE or the document's whole text, the place the loader's message names)
REFUSED_BY_THE_LOADER_ONLY = [
    ("two arts of one name", lambda d: d["arts"].append({"name": "Disc"}), "/arts/2/name"),
    ("parent listed later", lambda d: d["arts"].reverse(), "/arts/0/parent"),
    ("parent named nowhere", setting(DISC, "parent", "Nowhere"), "/arts/1/parent"),
    ("selection names no art", setting((), "selection", ["Nobody"]), "/selection/0"),
    ("key object names no art", setting((), "keyObject", "Nobody"), "/keyObject"),
    ("contents below every paint and one more", setting(LOOK, "contents", 3), "/arts/1/appearance/contents"),
    ("focusFill on a stroke", setting(LOOK, "focusFill", 1), "/arts/1/appearance/focusFill"),
    ("focusStroke past the paints", setting(LOOK, "focusStroke", 2), "/arts/1/appearance/focusStroke"),
    ("fullySelected false with attribute 8",
     lambda d: d["arts"][1].update(fullySelected=False, attributes=8), "/arts/1/fullySelected"),
    ("whole number written with a fraction", setting(DISC, "type", 2.0), "/arts/1/type"),
    ("key repeated in one object",
     '{"colourModel": 2, "arts": [{"name": "A", "type": 1, "type": 2}]}', "/arts/0/type"),
]


def load_results(program, scratch, name, text):
    path = scratch / f"{re.sub(r'[^a-z0-9]+', '_', name)}.json"
    path.write_text(text, encoding="utf-8")
    result = subprocess.run([program, "-d", str(path), "-c", "list"], capture_output=True, timeout=120)
    return result.returncode, result.stderr.decode("utf-8", "replace").strip(), path


def documented_examples(source):
    """The JSON blocks of the format's page (documents) and of the scripting page (an appearance)."""
    def blocks(page, key):  # the pages show other JSON too (a tsconfig.json): a document has "arts"
        texts = re.findall(r"```json\n(.*?)```", (source / "docs" / page).read_text(encoding="utf-8"), re.S)
        return [(f"docs/{page}", value) for value in map(json.loads, texts) if key in value]
    return blocks("document-format.md", "arts"), blocks("scripting.md", "paints")


def main():
    program, source, scratch = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    scratch.mkdir(parents=True, exist_ok=True)
    schema = json.loads((source / "docs" / "document.schema.json").read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = []

    shipped = [source / "examples" / "sample.json"]
    shipped += sorted(p for p in (source / "tests" / "cli" / "documents").glob("*.json") if p.name not in NOT_VALID)
    shipped += sorted((source / "tests" / "cli" / "expected").glob("*.saved.json"))
    documents = [(str(p.relative_to(source)), json.loads(p.read_text(encoding="utf-8-sig"))) for p in shipped]
    pages, appearances = documented_examples(source)
    if not pages or not appearances:
        failures.append("the documentation pages show no JSON example to check")
    documents += pages
    for label, document in documents:
        for error in validator.iter_errors(document):
            failures.append(f"{label}: not valid at {error.json_path}: {error.message}")
    appearance = jsonschema.Draft202012Validator({"$defs": schema["$defs"], "$ref": "#/$defs/appearance"})
    for label, value in appearances:
        for error in appearance.iter_errors(value):
            failures.append(f"{label} (appearance): not valid at {error.json_path}: {error.message}")
    if not validator.is_valid(BASE):
        failures.append("the base document of the tables is not valid")

    for table, schema_refuses in ((REFUSED_BY_BOTH, True), (REFUSED_BY_THE_LOADER_ONLY, False)):
        for name, change, place in table:
            if isinstance(change, str):
                text = change
                document = json.loads(text)  # a repeated key: the last one counts here, as in most readers
            else:
                document = copy.deepcopy(BASE)
                change(document)
                text = json.dumps(document, ensure_ascii=False)
            if validator.is_valid(document) == schema_refuses:
                failures.append(f"{name}: the schema {'accepts' if schema_refuses else 'refuses'} it")
            status, message, path = load_results(program, scratch, name, text)
            if status != 3 or f"{path}: {place}: " not in message:
                failures.append(f"{name}: the loader answered status {status} with {message!r}, "
                                f"expected status 3 naming {place}")

    for failure in failures:
        print("FAILED", failure)
    print(f"{len(documents) + len(appearances)} documents valid; {len(REFUSED_BY_BOTH)} refused by both, "
          f"{len(REFUSED_BY_THE_LOADER_ONLY)} by the loader only; {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
