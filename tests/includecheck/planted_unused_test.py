#!/usr/bin/env python3
"""Runs the scan for members that nothing calls on a small made-up tree.

    planted_unused_test.py UNUSED_MEMBERS WORK_FOLDER

The tree holds members that something calls (from src/, from a test, from a benchmark, through a
member pointer), members that nothing calls (inline in a header, declared and defined apart),
and members the scan must leave out however seldom their name occurs (virtual, override, a Qt
event handler, a constructor, an operator, a class of a .cpp, an operation the architecture
page keeps). The scan must name exactly the members nothing calls, restrict itself to the
folders given, and pass on a folder that holds none.
"""

import sys

from planted import expect, finish, run, write_tree

FILES = {
    "src/kit/Grid.h": """#pragma once
// A grid. Comments that name a member do not call it: Forgotten, Orphan.
class Grid {
public:
    Grid();
    bool operator==(const Grid&) const;
    int Rows() const { return rows_; }
    int Forgotten() const { return 0; }
    void Orphan(int value);
    void Resize(int rows);
    void Tested();
    void Benched();
    void Pointed();
    virtual void Paint() {}
    void keyPressEvent(int key);
private:
    int rows_ = 0;
};
class Widget : public Grid {
public:
    void Paint() override;
};
""",
    "src/kit/Grid.cpp": """#include "kit/Grid.h"
/* Resize and Orphan are named in this comment only. */
Grid::Grid() { Resize(3); }
bool Grid::operator==(const Grid& other) const { return rows_ == other.rows_; }
void Grid::Orphan(int value) { rows_ = value; }
void Grid::Resize(int rows) { rows_ = rows; }
void Grid::Tested() {}
void Grid::Benched() {}
void Grid::Pointed() {}
void Grid::keyPressEvent(int) {}
void Widget::Paint() {}
namespace {
class Local {
public:
    void Unheard() {}
};
}  // namespace
""",
    "src/kit/model/Store.h": """#pragma once
class Store {
public:
    int Size() const { return 0; }
    void Kept();
};
""",
    "src/kit/model/Store.cpp": """#include "kit/model/Store.h"
void Store::Kept() {}
auto kPointer = &Grid::Pointed;
""",
    "src/other/Clean.h": """#pragma once
struct Clean {
    int Used() const { return 1; }
};
inline int UseClean(const Clean& clean) { return clean.Used(); }
""",
    "tests/kit/GridTest.cpp": "void Run(Grid& grid) { grid.Tested(); grid.Rows(); }\n",
    "bench/GridBench.cpp": "void Time(Grid& grid) { grid.Benched(); }\n",
    "docs/architecture.md": """# Architecture

## Operations kept without a caller

- `Store::Kept`: a caller is to come.

## Another section

- `Store::Size`: not a list of kept operations.
""",
}


def main():
    scan, work = sys.argv[1], sys.argv[2]
    write_tree(work, FILES)
    failures = []
    expect(failures, run(scan, "--root", work), 1,
           ["src/kit/Grid.h:8: Grid::Forgotten", "src/kit/Grid.h:9: Grid::Orphan",
            "src/kit/model/Store.h:4: Store::Size"],
           "the whole tree")
    expect(failures, run(scan, "--root", work, "kit/model"), 1,
           ["src/kit/model/Store.h:4: Store::Size"], "one folder")
    expect(failures, run(scan, "--root", work, "src/other"), 0, [], "a folder with none")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
