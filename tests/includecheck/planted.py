"""What the tests that run a check on a small made-up tree share: the tree written, the check
run, and its exit status and output compared with what it should give."""

import os
import shutil
import subprocess
import sys


def write_tree(work, files):
    """WORK emptied, then each path of FILES written under it with its text."""
    shutil.rmtree(work, ignore_errors=True)
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(work, path)), exist_ok=True)
        with open(os.path.join(work, path), "w", encoding="utf-8") as f:
            f.write(text)


def run(check, *args):
    return subprocess.run([sys.executable, check, *args], capture_output=True, text=True)


def expect(failures, result, status, lines, what):
    """Adds to FAILURES what differs when RESULT did not exit STATUS printing LINES."""
    got = result.stdout.splitlines()
    if result.returncode != status or got != lines:
        failures.append(f"{what}: expected exit {status} and {lines}, got exit "
                        f"{result.returncode} and {got}\n{result.stderr}")


def finish(failures):
    for failure in failures:
        print(failure)
    return 1 if failures else 0
