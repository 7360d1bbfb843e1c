#!/usr/bin/env python3
"""Checks that each library of a test main defines `main` and nothing else.

    mains_hold_only_main.py NM LIBRARY...

A linker that looks for any other symbol (a function of a header, a member of the standard
library's string that C++20 code compiles into each object using it) could take it from the
main's object and so bring a second `main` into a program that has one of its own. Lists the
symbols each library defines beyond `main`, and exits 1 when there is any or `main` is missing.
"""

import subprocess
import sys


def main(nm, libraries):
    failures = []
    for library in libraries:
        listing = subprocess.run([nm, "--extern-only", "--defined-only", library],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                 timeout=60, check=False)
        if listing.returncode != 0:
            failures.append(f"{library}: nm failed:\n{listing.stderr}")
            continue
        symbols = [line.split()[-1] for line in listing.stdout.splitlines()
                   if line.strip() and not line.endswith(":")]
        others = [symbol for symbol in symbols if symbol != "main"]
        if "main" not in symbols:
            failures.append(f"{library} defines no main")
        if others:
            failures.append(f"{library} defines more than main: {' '.join(sorted(others))}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
