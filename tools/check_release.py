#!/usr/bin/python3
"""Checks the release packages with readers this project did not write.

  check_release.py [--run-with EMULATOR] PACKAGE_FOLDER...

Each folder holds the two packages one build makes: selvane-VERSION-SYSTEM.zip or .tar.gz and its
-debug twin. The version comes from the project's CMakeLists.txt, the expected file list from the
source tree, so neither is taken from the build being checked. Windows binaries are read with
pefile; the ELF debug link is read with the system's objcopy. With --run-with, the unpacked Windows
program is run (under that emulator) from the package folder, loading the module beside it.

Prints one line per failed check and ends with a summary line; the exit status is 0 only if all pass.
"""
import argparse
import hashlib
import pathlib
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile
import zlib

import pefile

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


def expected_files(module, host):
    files = {module, host, "README.md", "LICENSE", "THIRD-PARTY-NOTICES.txt", "SHA256SUMS"}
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


def run_windows_program(c, folder, emulator):
    def run(*arguments):
        return subprocess.run([emulator, "selvane-host.exe", *arguments], cwd=folder, capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=120)
    version = run("--version")
    c.check("unpacked selvane-host.exe --version", version.returncode == 0 and
            version.stdout.decode().strip() == f"selvane-host {project_version()}", repr(version.stdout))
    tour = run("examples\\tour.txt")
    c.check("unpacked selvane-host.exe runs the tour with its module", tour.returncode == 0 and
            b"getStyleString @Frame" in tour.stdout and not tour.stderr, tour.stderr.decode(errors="replace"))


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
    with tempfile.TemporaryDirectory() as scratch:
        into = pathlib.Path(scratch)
        check_file_list(c, package.name, unpack(package, into), top, expected_files(module, host))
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
