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

import os
import shutil
import subprocess
import sys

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


def run(scan, root, *folders):
    return subprocess.run([sys.executable, scan, "--root", root, *folders],
                          capture_output=True, text=True)


def main():
    scan, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    for path, text in FILES.items():
        os.makedirs(os.path.dirname(os.path.join(work, path)), exist_ok=True)
        with open(os.path.join(work, path), "w", encoding="utf-8") as f:
            f.write(text)

    failures = []

    def expect(result, status, lines, what):
        got = result.stdout.splitlines()
        if result.returncode != status or got != lines:
            failures.append(f"{what}: expected exit {status} and {lines}, got exit "
                            f"{result.returncode} and {got}\n{result.stderr}")

    expect(run(scan, work), 1,
           ["src/kit/Grid.h:8: Grid::Forgotten", "src/kit/Grid.h:9: Grid::Orphan",
            "src/kit/model/Store.h:4: Store::Size"],
           "the whole tree")
    expect(run(scan, work, "kit/model"), 1, ["src/kit/model/Store.h:4: Store::Size"],
           "one folder")
    expect(run(scan, work, "src/other"), 0, [], "a folder with none")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
