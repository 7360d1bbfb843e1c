#!/usr/bin/env python3
"""Runs the check of the architecture page's figures on a small made-up tree.

    planted_page_figures_test.py PAGE_FIGURES WORK_FOLDER

The page gives one figure right, one wrong and one command without a figure: the check must
name the last two, and --write must put the right figure in so that the check passes with the
missing figure given.
"""

import os
import shutil
import subprocess
import sys

PAGE = """# Architecture

`grep -rl one src | wc -l` gives 1 file, and `grep -rl two src | wc -l` gives
7 files; `ls src | wc -l` is not a figure.
"""


def run(check, root, *options):
    return subprocess.run([sys.executable, check, *options, root], capture_output=True, text=True)


def main():
    check, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "src"))
    os.makedirs(os.path.join(work, "docs"))
    for name, text in (("a.h", "one two\n"), ("b.h", "two\n")):
        with open(os.path.join(work, "src", name), "w", encoding="utf-8") as f:
            f.write(text)
    page = os.path.join(work, "docs", "architecture.md")
    with open(page, "w", encoding="utf-8") as f:
        f.write(PAGE)

    failures = []
    result = run(check, work, "--check")
    expected = ["docs/architecture.md: `grep -rl two src | wc -l` gives 2, the page says 7",
                "docs/architecture.md: no \"gives N\" after `ls src | wc -l`"]
    if result.returncode != 1 or result.stdout.splitlines() != expected:
        failures.append(f"check: exit {result.returncode}, {result.stdout!r}")
    run(check, work, "--write")
    with open(page, encoding="utf-8") as f:
        written = f.read()
    if written != PAGE.replace("gives\n7", "gives\n2"):
        failures.append(f"write: {written!r}")
    with open(page, "w", encoding="utf-8") as f:
        f.write(written.replace("is not a figure", "gives 2"))
    result = run(check, work, "--check")
    if result.returncode != 0 or result.stdout:
        failures.append(f"check after write: exit {result.returncode}, {result.stdout!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
