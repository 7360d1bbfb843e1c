#!/usr/bin/env python3
"""Runs the finder of include circles on a small made-up tree.

    planted_circles_test.py INCLUDE_CIRCLES WORK_FOLDER

kit/Owner includes kit/Piece from src/ and Piece's source includes Owner from its own folder: a
circle of two units. kit/User includes Owner and nothing includes User back; a header and its
source include each other, which is one unit, not a circle. Once the piece stops including its
owner there is no circle left.
"""

import os
import sys

from planted import expect, finish, run, write_tree

FILES = {
    "src/kit/Owner.h": '#include "kit/Piece.h"\n',
    "src/kit/Owner.cpp": '#include "kit/Owner.h"\n',
    "src/kit/Piece.h": "struct Piece {};\n",
    "src/kit/Piece.cpp": '#include "kit/Piece.h"\n#include "Owner.h"\n',
    "src/kit/User.cpp": '#include "kit/Owner.h"\n#include <vector>\n',
}


def main():
    check, work = sys.argv[1], sys.argv[2]
    write_tree(work, FILES)
    failures = []
    expect(failures, run(check, work), 0, ["2 kit/Owner kit/Piece", "circles 1 units 2"],
           "with a piece that includes its owner")
    write_tree(work, {**FILES, "src/kit/Piece.cpp": '#include "kit/Piece.h"\n'})
    expect(failures, run(check, work), 0, ["circles 0 units 0"], "without")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
