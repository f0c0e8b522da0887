#!/usr/bin/env python3
"""The release check's own judgements: what a package's pages may name, and what counts as the Windows
program's output when an emulator runs it."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_release  # noqa: E402

FOLDERS = {"build", "cli", "docs", "examples", "tests"}
PRESENT = {"README.txt", "selvane-host.exe", "docs/commands.md", "docs/scripting.md", "examples/tour.txt",
           "examples/remove_hidden_fills.js"}
TEXTS = {"docs/commands.md": "# Manual\n\n## Running it\n\n### The sample document\n",
         "docs/scripting.md": "# Programs\n\n## `send(command, argument, art)`\n"}


def problems(name, text):
    return check_release.page_problems(name, text, PRESENT, TEXTS, FOLDERS)


class PagesOfAPackage(unittest.TestCase):
    maxDiff = None

    def test_sound_pages_pass(self):
        for name, text in [
            ("README.txt", "selvane-host.exe examples\\tour.txt\nexamples\\*.js three programs\n"),
            ("README.txt", "-d \"C:\\Users\\Zoë\\My drawings\\logo.json\" and /dev/zero, docs/ and fill/stroke"),
            ("docs/scripting.md", "[manual](commands.md#the-sample-document), [tour](../examples/tour.txt)"),
            ("docs/commands.md", "[send](scripting.md#sendcommand-argument-art) and [up](#running-it)"),
            ("docs/commands.md", "see [the web](https://example.org/a/b) and `examples/tour.txt`."),
            ("examples/tour.txt", "# Run it with:  selvane-host examples/tour.txt\n"),
            ("docs/scripting.md", "tsc -p examples  # writes examples/compiled/*.js"),
        ]:
            with self.subTest(text=text):
                self.assertEqual(problems(name, text), [])

    def test_faults_are_named(self):
        for name, text, expected in [
            ("examples/tour.txt", "# Run it with:  ./build/default/selvane-host examples/tour.txt",
             "names a build folder"),
            ("README.txt", "build\\windows\\selvane-host.exe", "names a build folder"),
            ("docs/commands.md", "the same text as `cli/sample_document.json`", "names cli/sample_document.json"),
            ("docs/scripting.md", "run on `tests/cli/documents/program.json`", "does not hold"),
            ("README.txt", "examples\\*.py", "does not hold"),
            ("docs/commands.md", "[README](../README.md#script-commands)", "links to ../README.md"),
            ("docs/commands.md", "[perf](performance.md)", "links to performance.md"),
            ("docs/scripting.md", "[manual](commands.md#saving)", "has no such heading"),
            ("docs/commands.md", "[here](#nowhere)", "has no such heading"),
        ]:
            with self.subTest(text=text):
                found = problems(name, text)
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])

    def test_the_pages_a_package_ships_pass(self):
        """The pages as they are in the source tree, as the Linux package holds them."""
        source = check_release.SOURCE
        pages = {"README.md": source / "release" / "linux" / "README.md"}
        pages.update({f"docs/{p.name}": p for p in (source / "docs").glob("*.md")})
        pages.update({f"examples/{p.name}": p for p in (source / "examples").iterdir() if p.is_file()})
        present = check_release.expected_files("selvane.so", "selvane-host", "README.md")
        self.assertTrue(set(pages) <= present, sorted(set(pages) - present))
        texts = {name: path.read_text(encoding="utf-8") for name, path in pages.items()}
        windows_readme = (source / "release" / "windows" / "README.txt").read_text(encoding="utf-8")
        windows_present = check_release.expected_files("selvane.dll", "selvane-host.exe", "README.txt")
        found = [problem for name in pages for problem in check_release.page_problems(
            name, texts[name], present, texts, check_release.source_folders())]
        found += check_release.page_problems("README.txt", windows_readme, windows_present, texts,
                                             check_release.source_folders())
        self.assertEqual(found, [])


class OutputOfTheWindowsProgram(unittest.TestCase):
    EXPECTED = b"> list\ncolour model 2\n"
    WINE_HINT = (b"it looks like wine32 is missing, you should install it.\n"
                 b"multiarch needs to be enabled first.  as root, please\n")

    def test_judges_the_program_not_the_emulator(self):
        for status, stdout, stderr, expected in [
            (0, b"> list\r\ncolour model 2\r\n", b"", []),
            (0, b"> list\r\ncolour model 2\r\n", self.WINE_HINT, []),
            (0, b"> list\ncolour model 2\n", self.WINE_HINT + b"selvane-host: warning: 1 host string left\n",
             ["it reported selvane-host: warning: 1 host string left"]),
            (3, b"", self.WINE_HINT + b"selvane-host: selvane.dll: cannot load\n",
             ["exit status 3", "it reported selvane-host: selvane.dll: cannot load",
              "its output differs from the tour's expected output"]),
            (0, b"> list\ncolour model 1\n", b"", ["its output differs from the tour's expected output"]),
        ]:
            with self.subTest(stdout=stdout, stderr=stderr):
                self.assertEqual(check_release.tour_problems(status, stdout, stderr, self.EXPECTED), expected)
        self.assertEqual(check_release.emulator_noise(self.WINE_HINT + b"selvane-host: x\r\n"),
                         self.WINE_HINT.decode().splitlines())


if __name__ == "__main__":
    unittest.main()
