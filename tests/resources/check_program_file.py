#!/usr/bin/env python3
"""Checks that a program file imports only DLLs that come with Windows.

usage: check_imports.py OBJDUMP EXE

The build links the compiler's runtime statically; a libgcc, libstdc++ or
libwinpthread import means the file would not start on a plain Windows.
"""
import re
import subprocess
import sys

SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll", "advapi32.dll",
    "shell32.dll", "ole32.dll", "oleaut32.dll", "comdlg32.dll", "uxtheme.dll", "ntdll.dll",
    "shlwapi.dll", "version.dll", "ws2_32.dll",
}


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    objdump, exe = argv[1:]
    p = subprocess.run([objdump, "-p", exe], capture_output=True, text=True)
    if p.returncode != 0:
        print(f"FAIL: {objdump} -p {exe} failed:\n{p.stderr}", file=sys.stderr)
        return 1
    dlls = re.findall(r"^\s*DLL Name:\s*(\S+)", p.stdout, re.M)
    problems = []
    if not dlls:
        problems.append("no imported DLL found in the objdump output")
    for dll in dlls:
        low = dll.lower()
        if low.startswith(("libgcc", "libstdc++", "libwinpthread")):
            problems.append(f"{dll}: the compiler's runtime, which must be linked statically")
        elif low not in SYSTEM_DLLS:
            problems.append(f"{dll}: not a DLL of Windows itself")
    if problems:
        print(f"FAIL: {exe} imports DLLs that a plain Windows does not have:", file=sys.stderr)
        for m in problems:
            print("  - " + m, file=sys.stderr)
        print(f"  (all imports: {', '.join(dlls)})", file=sys.stderr)
        return 1
    print(f"ok: {exe} imports {', '.join(dlls)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
