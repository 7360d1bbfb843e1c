#!/usr/bin/env python3
"""Checks that every CTest test of the build tree stops after a timeout of its own.

    every_test_has_a_timeout.py CTEST BUILD_TREE

A test without one waits as long as its command does: a check that hangs would hold up the whole
run with nothing to say why. Lists the tests as CTest reads them and names each that has no
TIMEOUT property; exits 1 when there is any.
"""

import json
import subprocess
import sys


def main(ctest, tree):
    listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", tree],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             timeout=120, check=False)
    if listing.returncode != 0:
        print(f"ctest could not list the tests:\n{listing.stderr}")
        return 1
    tests = json.loads(listing.stdout).get("tests", [])
    if not tests:
        print(f"ctest lists no tests in {tree}")
        return 1
    without = []
    for test in tests:
        timeouts = [p for p in test.get("properties", []) if p.get("name") == "TIMEOUT"]
        if not timeouts or float(timeouts[0].get("value", 0)) <= 0:
            without.append(test["name"])
    for name in without:
        print(f"{name} has no timeout")
    return 1 if without else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
