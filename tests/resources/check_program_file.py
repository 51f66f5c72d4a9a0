#!/usr/bin/env python3
"""Checks a built program file as a user gets it.

usage: check_program_file.py OBJDUMP EXE imports|stripped

imports:  it imports only DLLs that come with Windows. The build links the
          compiler's runtime statically; a libgcc, libstdc++ or libwinpthread
          import means the file would not start on a plain Windows.
stripped: it holds no debug information, which Windows would map into the
          process with the program.
"""
import re
import subprocess
import sys

SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll", "advapi32.dll",
    "shell32.dll", "ole32.dll", "oleaut32.dll", "comdlg32.dll", "uxtheme.dll", "ntdll.dll",
    "shlwapi.dll", "version.dll", "ws2_32.dll",
}


def import_problems(objdump):
    dlls = re.findall(r"^\s*DLL Name:\s*(\S+)", objdump("-p"), re.M)
    problems = []
    if not dlls:
        problems.append("no imported DLL found in the objdump output")
    for dll in dlls:
        low = dll.lower()
        if low.startswith(("libgcc", "libstdc++", "libwinpthread")):
            problems.append(f"{dll}: the compiler's runtime, which must be linked statically")
        elif low not in SYSTEM_DLLS:
            problems.append(f"{dll}: not a DLL of Windows itself")
    return problems, f"imports {', '.join(dlls)}"


def debug_info_problems(objdump):
    sections = re.findall(r"^\s*\d+\s+(\S+)\s+[0-9a-f]+\s", objdump("-h"), re.M)
    problems = []
    if ".text" not in sections:
        problems.append("no .text section found in the objdump output")
    problems += [f"{s}: debug information inside the file" for s in sections if s.startswith(".debug")]
    return problems, f"has no debug sections among {', '.join(sections)}"


ASPECTS = {"imports": import_problems, "stripped": debug_info_problems}


def main(argv):
    if len(argv) != 4 or argv[3] not in ASPECTS:
        print(__doc__, file=sys.stderr)
        return 2
    objdump_path, exe, aspect = argv[1:]

    def objdump(option):
        p = subprocess.run([objdump_path, option, exe], capture_output=True, text=True)
        if p.returncode != 0:
            sys.exit(f"FAIL: {objdump_path} {option} {exe} failed:\n{p.stderr}")
        return p.stdout

    problems, summary = ASPECTS[aspect](objdump)
    if problems:
        print(f"FAIL: {exe} is not fit to ship ({aspect}):", file=sys.stderr)
        for m in problems:
            print("  - " + m, file=sys.stderr)
        return 1
    print(f"ok: {exe} {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
