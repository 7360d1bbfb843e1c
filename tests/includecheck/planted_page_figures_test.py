#!/usr/bin/env python3
"""Runs the check of the architecture page's figures on a small made-up tree.

    planted_page_figures_test.py PAGE_FIGURES WORK_FOLDER

The page gives one figure right, one wrong and one command without a figure: the check must
name the last two, and --write must put the right figure in so that the check passes with the
missing figure given.
"""

import os
import sys

from planted import expect, finish, run, write_tree

PAGE = """# Architecture

`grep -rl one src | wc -l` gives 1 file, and `grep -rl two src | wc -l` gives
7 files; `ls src | wc -l` is not a figure.
"""


def main():
    check, work = sys.argv[1], sys.argv[2]
    write_tree(work, {"src/a.h": "one two\n", "src/b.h": "two\n", "docs/architecture.md": PAGE})
    page = os.path.join(work, "docs", "architecture.md")
    failures = []
    expect(failures, run(check, "--check", work), 1,
           ["docs/architecture.md: `grep -rl two src | wc -l` gives 2, the page says 7",
            "docs/architecture.md: no \"gives N\" after `ls src | wc -l`"], "check")
    run(check, "--write", work)
    with open(page, encoding="utf-8") as f:
        written = f.read()
    if written != PAGE.replace("gives\n7", "gives\n2"):
        failures.append(f"write: {written!r}")
    with open(page, "w", encoding="utf-8") as f:
        f.write(written.replace("is not a figure", "gives 2"))
    expect(failures, run(check, "--check", work), 0, [], "check after write")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
