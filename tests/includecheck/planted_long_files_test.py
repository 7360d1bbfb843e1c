#!/usr/bin/env python3
"""Runs the check of the sources' lengths on a small made-up tree.

    planted_long_files_test.py LONG_FILES WORK_FOLDER

The tree holds a source one line over the limit, one at the limit, the assembler's alignment far
over it and a long header: the check must name the first alone, and pass once it is gone.
"""

import os
import shutil
import subprocess
import sys

FILES = {
    "src/kit/Over.cpp": 901,
    "src/kit/AtLimit.cpp": 900,
    "src/sequencing/assembly/CapAlign.cpp": 1500,
    "src/kit/Long.h": 1500,
}


def run(check, root):
    return subprocess.run([sys.executable, check, root], capture_output=True, text=True)


def main():
    check, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    for path, lines in FILES.items():
        os.makedirs(os.path.dirname(os.path.join(work, path)), exist_ok=True)
        with open(os.path.join(work, path), "w", encoding="utf-8") as f:
            f.write("int x;\n" * lines)

    failures = []
    result = run(check, work)
    if result.returncode != 1 or result.stdout.splitlines() != [
            "src/kit/Over.cpp: 901 lines, over 900"]:
        failures.append(f"with a long source: exit {result.returncode}, {result.stdout!r}")
    os.remove(os.path.join(work, "src/kit/Over.cpp"))
    result = run(check, work)
    if result.returncode != 0 or result.stdout:
        failures.append(f"without one: exit {result.returncode}, {result.stdout!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
