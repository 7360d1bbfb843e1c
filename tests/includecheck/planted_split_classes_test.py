#!/usr/bin/env python3
"""Runs the check of split classes' headers on a small made-up tree.

    planted_split_classes_test.py SPLIT_CLASSES WORK_FOLDER

A grid is defined over three files and its header names two of them; a list is defined in one
file. The check must name the grid's third file alone, and pass once the header names it.
"""

import os
import sys

from planted import expect, finish, run, write_tree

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


def main():
    check, work = sys.argv[1], sys.argv[2]
    write_tree(work, FILES)
    failures = []
    expect(failures, run(check, work), 1,
           ["src/kit/Grid.h: Grid: src/kit/GridLayout.cpp not named"], "with a file not named")
    with open(os.path.join(work, "src/kit/Grid.h"), "w", encoding="utf-8") as f:
        f.write(HEADER.replace("and GridInput.cpp", ", GridInput.cpp and GridLayout.cpp"))
    expect(failures, run(check, work), 0, [], "with every file named")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
