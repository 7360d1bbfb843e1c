#!/usr/bin/env python3
"""Runs the check of the sources' lengths on a small made-up tree.

    planted_long_files_test.py LONG_FILES WORK_FOLDER

The tree holds a source one line over the limit, one at the limit, the assembler's alignment far
over it and a long header: the check must name the first alone, and pass once it is gone.
"""

import os
import sys

from planted import expect, finish, run, write_tree

LINES = {
    "src/kit/Over.cpp": 901,
    "src/kit/AtLimit.cpp": 900,
    "src/sequencing/assembly/CapAlign.cpp": 1500,
    "src/kit/Long.h": 1500,
}


def main():
    check, work = sys.argv[1], sys.argv[2]
    write_tree(work, {path: "int x;\n" * lines for path, lines in LINES.items()})
    failures = []
    expect(failures, run(check, work), 1, ["src/kit/Over.cpp: 901 lines, over 900"],
           "with a long source")
    os.remove(os.path.join(work, "src/kit/Over.cpp"))
    expect(failures, run(check, work), 0, [], "without one")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
