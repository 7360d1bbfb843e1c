#!/usr/bin/env python3
"""Runs the check of split classes' headers on a small made-up tree.

    planted_split_classes_test.py SPLIT_CLASSES WORK_FOLDER

A grid is defined over three files and its header names two of them; a list is defined in one
file. The check must name the grid's third file alone, and pass once the header names it.
"""

import os
import shutil
import subprocess
import sys

HEADER = """#pragma once
// A grid. Its members are defined in Grid.cpp and GridInput.cpp.
class Grid {
public:
    void Draw();
    void Press();
    void Scroll();
};
class List {
public:
    void Add();
    void Remove();
};
"""
FILES = {
    "src/kit/Grid.h": HEADER,
    "src/kit/Grid.cpp": '#include "kit/Grid.h"\nvoid Grid::Draw() {}\n',
    "src/kit/GridInput.cpp": '#include "kit/Grid.h"\nvoid Grid::Press() {}\n',
    "src/kit/GridLayout.cpp": '#include "kit/Grid.h"\nvoid Grid::Scroll() {}\n',
    "src/kit/List.cpp": '#include "kit/Grid.h"\nvoid List::Add() {}\nvoid List::Remove() {}\n',
}


def run(check, root):
    return subprocess.run([sys.executable, check, root], capture_output=True, text=True)


def main():
    check, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    for path, text in FILES.items():
        os.makedirs(os.path.dirname(os.path.join(work, path)), exist_ok=True)
        with open(os.path.join(work, path), "w", encoding="utf-8") as f:
            f.write(text)

    failures = []
    result = run(check, work)
    if result.returncode != 1 or result.stdout.splitlines() != [
            "src/kit/Grid.h: Grid: src/kit/GridLayout.cpp not named"]:
        failures.append(f"with a file not named: exit {result.returncode}, {result.stdout!r}")
    with open(os.path.join(work, "src/kit/Grid.h"), "w", encoding="utf-8") as f:
        f.write(HEADER.replace("and GridInput.cpp", ", GridInput.cpp and GridLayout.cpp"))
    result = run(check, work)
    if result.returncode != 0 or result.stdout:
        failures.append(f"with every file named: exit {result.returncode}, {result.stdout!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
