#!/usr/bin/python3
"""Checks the release packages with readers this project did not write.

  check_release.py [--run-with EMULATOR] PACKAGE_FOLDER...

Each folder holds the two packages one build makes: selvane-VERSION-SYSTEM.zip or .tar.gz and its
-debug twin. The version comes from the project's CMakeLists.txt, the expected file list from the
source tree, so neither is taken from the build being checked. Windows binaries are read with
pefile; the ELF debug link is read with the system's objcopy. The pages and examples a package holds
must name no build folder and no file the package lacks. With --run-with, the unpacked Windows program
is run (under that emulator) from the package folder, whose path holds letters of several scripts,
loading the module beside it, and what it prints is compared with the tour's expected output.

Prints one line per failed check and ends with a summary line; the exit status is 0 only if all pass.
"""
import argparse
import fnmatch
import hashlib
import os
import pathlib
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile
import zlib

SOURCE = pathlib.Path(__file__).resolve().parent.parent

# DLLs every Windows installation has; the binaries carry their own C++ runtime.
WINDOWS_SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll", "ntdll.dll",
                       "shell32.dll", "ole32.dll", "bcrypt.dll", "ws2_32.dll"}

IMAGE_FILE_MACHINE_AMD64 = 0x8664
PE32_PLUS = 0x20B
DLL_FLAGS = {"address-space randomisation": 0x0040, "high-entropy addresses": 0x0020,
             "no-execute data": 0x0100}


def property_list_bytes():
    """The plug-in property list the application reads, built here field by field."""
    def prop(key, payload):
        padded = payload + b"\0" * (-len(payload) % 4)
        return b"EBDA" + key[::-1] + struct.pack("<ii", 0, len(padded)) + padded
    body = (prop(b"kind", b"AEPS") + prop(b"ivrs", struct.pack("<i", 2)) +
            prop(b"wx86", b"PluginMain\0\0") + prop(b"pinm", b"Norvelle\0\0\0\0"))
    return struct.pack("<hii", 1, 0, 4) + body


class Checker:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, what, ok, detail=""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAILED: {what}" + (f": {detail}" if detail else ""))
        return ok


def project_version():
    text = (SOURCE / "CMakeLists.txt").read_text()
    match = re.search(r"project\(\s*Selvane\s+VERSION\s+([0-9.]+)", text)
    if not match:
        sys.exit("check_release: no project version in CMakeLists.txt")
    return match.group(1)


def expected_files(module, host, readme):
    files = {module, host, readme, "LICENSE", "THIRD-PARTY-NOTICES.txt", "SHA256SUMS"}
    files |= {f"docs/{p.name}" for p in (SOURCE / "docs").glob("*.md")}
    files |= {f"docs/{p.name}" for p in (SOURCE / "docs").glob("*.json")}
    files |= {f"docs/pictures/{p.name}" for p in (SOURCE / "docs" / "pictures").glob("*.png")}
    files |= {f"examples/{p.relative_to(SOURCE / 'examples').as_posix()}"
              for p in (SOURCE / "examples").rglob("*") if p.is_file()}
    files |= {f"types/{p.name}" for p in (SOURCE / "types").glob("*.d.ts")}
    return files


def unpack(package, into):
    if package.suffix == ".zip":
        with zipfile.ZipFile(package) as archive:
            archive.extractall(into)
            names = [n for n in archive.namelist() if not n.endswith("/")]
    else:
        with tarfile.open(package) as archive:
            if hasattr(tarfile, "data_filter"):
                archive.extractall(into, filter="data")
            else:
                archive.extractall(into)
            names = [m.name for m in archive.getmembers() if m.isfile()]
    return names


def check_file_list(c, label, names, top, expected):
    outside = [n for n in names if not n.startswith(top + "/")]
    c.check(f"{label}: everything under {top}/", not outside, ", ".join(outside))
    found = {n[len(top) + 1:] for n in names}
    c.check(f"{label}: file list", found == expected,
            f"missing {sorted(expected - found)}, unexpected {sorted(found - expected)}")


def check_checksums(c, label, folder):
    sums = folder / "SHA256SUMS"
    if not c.check(f"{label}: SHA256SUMS present", sums.is_file()):
        return
    listed = {}
    for line in sums.read_text().splitlines():
        match = re.fullmatch(r"([0-9a-f]{64})  (.+)", line)
        if c.check(f"{label}: SHA256SUMS line form", match is not None, repr(line)):
            listed[match.group(2)] = match.group(1)
    present = {str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file()} - {"SHA256SUMS"}
    c.check(f"{label}: SHA256SUMS lists every other file", set(listed) == present,
            f"unlisted {sorted(present - set(listed))}, absent {sorted(set(listed) - present)}")
    for name, digest in listed.items():
        path = folder / name
        if path.is_file():
            actual = hashlib.sha256(path.read_bytes()).hexdigest()
            c.check(f"{label}: checksum of {name}", actual == digest)


def check_debug_link(c, label, link, debug_file):
    """A debug link is the debug file's name, NUL-padded to 4 bytes, then its CRC-32."""
    if not c.check(f"{label}: has a debug link", link is not None and len(link) >= 8):
        return
    name = link[:link.index(b"\0")].decode()
    (crc,) = struct.unpack("<I", link[-4:])
    c.check(f"{label}: debug link names {debug_file.name}", name == debug_file.name, name)
    if c.check(f"{label}: debug file {debug_file.name} in the debug package", debug_file.is_file()):
        c.check(f"{label}: debug link checksum matches", zlib.crc32(debug_file.read_bytes()) == crc)


def pe_section(pe, wanted):
    """Section by name; names longer than 8 bytes are '/offset' into the COFF string table."""
    strings = pe.FILE_HEADER.PointerToSymbolTable + 18 * pe.FILE_HEADER.NumberOfSymbols
    for section in pe.sections:
        name = section.Name.rstrip(b"\0")
        if name.startswith(b"/") and pe.FILE_HEADER.PointerToSymbolTable:
            start = strings + int(name[1:])
            name = bytes(pe.__data__[start:pe.__data__.find(b"\0", start)])
        if name == wanted:
            return section
    return None


def check_pe(c, path, version, kind, debug_file):
    import pefile  # only the Windows package needs it

    label = path.name
    pe = pefile.PE(str(path))
    c.check(f"{label}: 64-bit x86 machine", pe.FILE_HEADER.Machine == IMAGE_FILE_MACHINE_AMD64,
            hex(pe.FILE_HEADER.Machine))
    c.check(f"{label}: PE32+ image", pe.OPTIONAL_HEADER.Magic == PE32_PLUS)
    for what, bit in DLL_FLAGS.items():
        c.check(f"{label}: {what}", pe.OPTIONAL_HEADER.DllCharacteristics & bit,
                hex(pe.OPTIONAL_HEADER.DllCharacteristics))
    imports = {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}
    c.check(f"{label}: imports only Windows system DLLs", imports and imports <= WINDOWS_SYSTEM_DLLS,
            ", ".join(sorted(imports - WINDOWS_SYSTEM_DLLS)))
    c.check(f"{label}: stripped (no symbol table, no debug sections)",
            pe.FILE_HEADER.NumberOfSymbols == 0 and pe_section(pe, b".debug_info") is None)
    link = pe_section(pe, b".gnu_debuglink")
    check_debug_link(c, label, link.get_data()[:link.Misc_VirtualSize] if link else None, debug_file)

    exports = [s.name for s in pe.DIRECTORY_ENTRY_EXPORT.symbols] if hasattr(pe, "DIRECTORY_ENTRY_EXPORT") else []
    if kind == "dll":
        c.check(f"{label}: exactly one export, PluginMain", exports == [b"PluginMain"], str(exports))
        check_property_list(c, pe, label)
    else:
        c.check(f"{label}: no exports", exports == [], str(exports))
    check_version(c, pe, label, version, kind)


def check_property_list(c, pe, label):
    found = []
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.name is None or str(kind.name) != "PIPL":
            continue
        for entry in kind.directory.entries:
            for language in entry.directory.entries:
                data = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
                found.append((entry.id, language.id, data))
    c.check(f"{label}: one property list, PIPL 16000 in US English",
            [(i, lang) for i, lang, _ in found] == [(16000, 1033)], str([(i, lang) for i, lang, _ in found]))
    if found:
        c.check(f"{label}: property list bytes", found[0][2] == property_list_bytes(), found[0][2].hex())


def check_version(c, pe, label, version, kind):
    if not c.check(f"{label}: has version details", hasattr(pe, "VS_FIXEDFILEINFO") and hasattr(pe, "FileInfo")):
        return
    numbers = [int(n) for n in version.split(".")] + [0] * (4 - len(version.split(".")))
    fixed = pe.VS_FIXEDFILEINFO[0]
    binary = [fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
              fixed.FileVersionLS & 0xFFFF]
    c.check(f"{label}: binary file version {version}", binary == numbers, str(binary))
    c.check(f"{label}: binary product version {version}",
            [fixed.ProductVersionMS, fixed.ProductVersionLS] == [fixed.FileVersionMS, fixed.FileVersionLS])
    strings = {}
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    license_name = (SOURCE / "LICENSE").read_text().splitlines()[0].strip()
    wanted = {"FileVersion": version, "ProductVersion": version, "ProductName": "Selvane",
              "OriginalFilename": label}
    for key, value in wanted.items():
        c.check(f"{label}: {key} is {value}", strings.get(key) == value, strings.get(key))
    c.check(f"{label}: a file description", bool(strings.get("FileDescription")))
    c.check(f"{label}: copyright names the license ({license_name})",
            license_name in strings.get("LegalCopyright", ""), strings.get("LegalCopyright"))


def elf_debug_link(path):
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch) / "link"
        done = subprocess.run(["objcopy", f"--dump-section=.gnu_debuglink={out}", str(path),
                               str(pathlib.Path(scratch) / "copy")], capture_output=True)
        return out.read_bytes() if done.returncode == 0 and out.exists() else None


def check_elf(c, path, debug_file):
    label = path.name
    sections = subprocess.run(["readelf", "-S", "-W", str(path)], capture_output=True, text=True).stdout
    c.check(f"{label}: stripped (no .debug_info, no .symtab)",
            ".debug_info" not in sections and ".symtab" not in sections)
    check_debug_link(c, label, elf_debug_link(path), debug_file)


# A build folder named in a page: "build/default/selvane-host", "build\\windows".
BUILD_FOLDER = re.compile(r"(?<![\w.-])build[/\\]")
# A relative path with a folder: "examples/tour.txt", "docs\\commands.md", "examples/*.js".
PATH_WORD = re.compile(r"(?<![\w.:/\\-])(?:[\w.*-]+[/\\])+[\w.*-]*")
# Folders the pages have the user make, so the package cannot hold what they name there: tsc writes the
# compiled TypeScript example to examples/compiled/ (examples/tsconfig.json).
MADE_BY_THE_USER = ("examples/compiled/",)
MARKDOWN_LINK = re.compile(r"\]\(([^)\s]+)\)")
MARKDOWN_HEADING = re.compile(r"^#+\s+(.*?)\s*$", re.MULTILINE)


def source_folders():
    """The source tree's own folders: a path in a page that starts with one names a project file."""
    return {p.name for p in SOURCE.iterdir() if p.is_dir() and not p.name.startswith(".")} | {"build"}


def heading_anchors(text):
    """The anchors a Markdown renderer gives the headings: lower case, punctuation dropped, blanks as -."""
    anchors = set()
    for heading in MARKDOWN_HEADING.findall(text):
        words = re.sub(r"[^\w\- ]", "", heading.replace("`", "").lower())
        anchors.add(words.replace(" ", "-"))
    return anchors


def page_problems(name, text, present, texts, folders):
    """What is wrong in one page of a package: build folders named, and files named that it lacks.

    name is the page's path in the package, present every file the package holds, texts the text of
    its Markdown pages by path, folders the source tree's folder names.
    """
    problems = [f"{name} names a build folder: {line.strip()!r}"
                for line in text.splitlines() if BUILD_FOLDER.search(line)]

    def holds(path):
        path = path.rstrip(".,;:")
        if "*" in path:
            return any(fnmatch.fnmatch(p, path) for p in present)
        return path.rstrip("/") in present or any(p.startswith(path.rstrip("/") + "/") for p in present)

    for word in PATH_WORD.findall(text):
        path = word.replace("\\", "/").removeprefix("./")
        if path.startswith(MADE_BY_THE_USER):
            continue
        if path.split("/")[0] in folders and path.split("/")[0] != "build" and not holds(path):
            problems.append(f"{name} names {word}, which the package does not hold")
    if name.endswith(".md"):
        for target in MARKDOWN_LINK.findall(text):
            if re.match(r"[a-z]+:", target):
                continue  # a web address
            file, _, anchor = target.partition("#")
            path = os.path.normpath(os.path.join(os.path.dirname(name), file)) if file else name
            if not holds(path):
                problems.append(f"{name} links to {target}, which the package does not hold")
            elif anchor and path in texts and anchor not in heading_anchors(texts[path]):
                problems.append(f"{name} links to {target}: {path} has no such heading")
    return problems


def check_pages(c, label, unpacked, readme):
    """The README, the manual and the examples speak of the package they are in, not the source tree."""
    present = {str(p.relative_to(unpacked)) for p in unpacked.rglob("*") if p.is_file()}
    pages = [readme] + sorted(p for p in present if p.startswith(("docs/", "examples/")) and
                              pathlib.PurePath(p).suffix in {".md", ".txt", ".js", ".json"})
    texts = {p: (unpacked / p).read_text(encoding="utf-8") for p in pages}
    problems = [problem for page in pages
                for problem in page_problems(page, texts[page], present, texts, source_folders())]
    c.check(f"{label}: its pages name no build folder and only files it holds", not problems,
            "; ".join(problems))


def emulator_noise(stderr):
    """The lines of standard error the program did not write: the emulator's notes about itself (a
    missing 32-bit part, a new configuration folder). The program's own begin with its name."""
    lines = stderr.decode("utf-8", "replace").replace("\r\n", "\n").splitlines()
    return [line for line in lines if line and not line.startswith("selvane-host")]


def tour_problems(returncode, stdout, stderr, expected):
    """Judges the program's own output of the tour: its status, standard output, and its own messages."""
    problems = []
    if returncode != 0:
        problems.append(f"exit status {returncode}")
    own_errors = [line for line in stderr.decode("utf-8", "replace").splitlines()
                  if line.startswith("selvane-host")]
    if own_errors:
        problems.append("it reported " + " / ".join(own_errors))
    if stdout.replace(b"\r\n", b"\n") != expected:
        problems.append("its output differs from the tour's expected output")
    return problems


def run_windows_program(c, folder, emulator):
    # The emulator takes file names in the locale's encoding; the package's folder may have any name.
    environment = {**os.environ, "LC_ALL": "C.UTF-8"}

    def run(*arguments):
        return subprocess.run([emulator, "selvane-host.exe", *arguments], cwd=folder, capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=120, env=environment)
    version = run("--version")
    c.check("unpacked selvane-host.exe --version", version.returncode == 0 and
            version.stdout.decode().strip() == f"selvane-host {project_version()}", repr(version.stdout))
    tour = run("examples\\tour.txt")
    expected = (SOURCE / "tests" / "cli" / "expected" / "tour.out").read_bytes()
    problems = tour_problems(tour.returncode, tour.stdout, tour.stderr, expected)
    c.check("unpacked selvane-host.exe runs the tour with its module", not problems, "; ".join(problems))
    noise = emulator_noise(tour.stderr)
    if noise:
        print(f"note: the emulator said (not judged): {' / '.join(noise)}")


def check_folder(c, folder, emulator):
    version = project_version()
    packages = sorted(folder.glob(f"selvane-{version}-*"))
    main = [p for p in packages if p.is_file() and "-debug." not in p.name]
    if not c.check(f"{folder}: one release package of version {version}", len(main) == 1,
                   ", ".join(p.name for p in packages)):
        return
    package = main[0]
    windows = package.suffix == ".zip"
    top = package.name.removesuffix(".zip").removesuffix(".tar.gz")
    debug_package = package.with_name(package.name.replace(top, top + "-debug"))
    c.check(f"{package.name}: named for its system", top == f"selvane-{version}-" +
            ("win64" if windows else "linux-x86_64"), top)
    module, host = ("selvane.dll", "selvane-host.exe") if windows else ("selvane.so", "selvane-host")
    readme = "README.txt" if windows else "README.md"
    # Unpacked where a user's profile folder may be: a name with letters of several scripts and blanks.
    with tempfile.TemporaryDirectory(prefix="release check Zoë 文書 🎨 ") as scratch:
        into = pathlib.Path(scratch)
        check_file_list(c, package.name, unpack(package, into), top, expected_files(module, host, readme))
        if c.check(f"{debug_package.name} present", debug_package.is_file()):
            check_file_list(c, debug_package.name, unpack(debug_package, into), top,
                            {module + ".debug", host + ".debug"})
        unpacked = into / top
        for name, kind in ((module, "dll"), (host, "exe")):
            path = unpacked / name
            if not c.check(f"{package.name}: {name} present", path.is_file()):
                continue
            debug_file = unpacked / (name + ".debug")
            if windows:
                check_pe(c, path, version, kind, debug_file)
            else:
                check_elf(c, path, debug_file)
        # The debug files were unpacked beside the binaries; the checksum list covers the release
        # package alone.
        for name in (module, host):
            (unpacked / (name + ".debug")).unlink(missing_ok=True)
        check_checksums(c, package.name, unpacked)
        check_pages(c, package.name, unpacked, readme)
        if windows and emulator:
            run_windows_program(c, unpacked, emulator)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--run-with", metavar="EMULATOR", help="run the unpacked Windows program with it")
    parser.add_argument("folders", nargs="+", type=pathlib.Path)
    options = parser.parse_args()
    c = Checker()
    for folder in options.folders:
        check_folder(c, folder, options.run_with)
    print(f"release check: {c.passed} passed, {c.failed} failed")
    return 0 if c.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
