#!/usr/bin/env python3
"""Runs the check that compiles each file alone on a small made-up repository and tree.

    planted_each_file_test.py CHECK_EACH_FILE COMPILER WORK_FOLDER

The tree's compile commands name a source that uses a header it does not include (as a unity
batch or a precompiled header would let it): the check must fail and name that file only, and
--record must then leave the record unwritten. Once the source includes it, --record writes the
record; a fresh machine (an empty local cache) with that record, in another clone, compiles
nothing; a header changed under two sources has both compiled, and a header that stops including
what its sources use has them named, without the record changing. A tree built in unity batches
and a damaged record are refused.
"""

import json
import os
import shutil
import subprocess
import sys

# The sources, by path in the made-up repository.
FILES = {
    "src/lib/Names.h": "#pragma once\n#include <string>\n\nstd::string Name();\n",
    "src/lib/Names.cpp": '#include "lib/Names.h"\n\nstd::string Name() { return "name"; }\n',
    "src/lib/Count.cpp": '#include <cstddef>\n\nstd::size_t Count(const std::string& s) { return s.size(); }\n',
    "tests/lib/NamesTest.cpp": '#include "lib/Names.h"\n\nbool Named() { return !Name().empty(); }\n',
    "tests/lib/PlainTest.cpp": "int Plain() { return 1; }\n",
}
SOURCES = [s for s in FILES if s.endswith(".cpp")]
MISSING_INCLUDE = "src/lib/Count.cpp"
RECORD = os.path.join(".ci", "compiles-alone.txt")


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return None


def main():
    check, compiler, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    repository = os.path.join(work, "repository")
    clone = os.path.join(work, "clone")
    for relative, text in FILES.items():
        write(repository, relative, text)

    def tree(name, root, sources, flags=""):
        """A tree of compile commands for the sources of the repository at root."""
        folder = os.path.join(work, name)
        write(folder, "compile_commands.json", json.dumps([
            {"directory": folder, "file": os.path.join(root, s),
             "command": f"{compiler} -I{root}/src -std=c++20 {flags}-o {s}.o -c "
                        f"{os.path.join(root, s)}"} for s in sources]))
        return folder

    main_tree = tree("tree", repository, SOURCES)
    failures = []

    def run(name, expected_status, named, output_holds, arguments, cache="cache",
            root=repository):
        environment = dict(os.environ, QV_COMPILES_ALONE_CACHE=os.path.join(work, cache))
        result = subprocess.run([sys.executable, check, "--jobs", "2", "--repository", root,
                                 *arguments], env=environment, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, check=False)
        lines = [l for l in result.stdout.splitlines() if l.endswith("(it misses an include)")]
        said = sorted(l.split(":")[0] for l in lines)
        if result.returncode != expected_status or said != sorted(named) \
                or output_holds not in result.stdout:
            failures.append(f"{name}: exit {result.returncode} (expected {expected_status}), "
                            f"named {said} (expected {sorted(named)}), expected the output to "
                            f"hold '{output_holds}':\n{result.stdout}")

    def expect_record(name, expected):
        text = read(os.path.join(repository, RECORD))
        if text != expected:
            failures.append(f"{name}: the record holds\n{text}\nexpected\n{expected}")

    run("a source that misses an include", 1, [MISSING_INCLUDE], "4 compiled", [main_tree])
    run("recording while a source misses an include", 1, [MISSING_INCLUDE],
        "1 compiled, 0 in the record, 3 in the local cache", ["--record", main_tree])
    expect_record("recording while a source misses an include", None)

    write(repository, MISSING_INCLUDE, "#include <string>\n" + FILES[MISSING_INCLUDE])
    run("recording once every source includes what it uses", 0, [],
        "1 compiled, 0 in the record, 3 in the local cache", ["--record", main_tree])
    recorded = read(os.path.join(repository, RECORD)) or ""
    lines = recorded.splitlines()
    if not lines or not lines[0].startswith("#") or "--record" not in lines[0] \
            or sorted(l.split()[0] for l in lines[1:]) != sorted(SOURCES) or lines[1:] != sorted(lines[1:]):
        failures.append(f"the record should say how it is refreshed and list each source once, "
                        f"sorted:\n{recorded}")
    run("recording again", 0, [], "is up to date", ["--record", main_tree])
    expect_record("recording again", recorded)

    # Another clone, at another path, on a fresh machine: its keys are those of the record.
    shutil.copytree(repository, clone)
    run("a clone on a fresh machine", 0, [], "0 compiled, 4 in the record, 0 in the local cache",
        [tree("clone-tree", clone, SOURCES)], cache="fresh-cache", root=clone)
    run("a file compiled with other flags", 0, [], "1 compiled, 0 in the record",
        [tree("flags-tree", repository, ["tests/lib/PlainTest.cpp"], "-DOTHER ")],
        cache="fresh-cache-flags")
    run("a file removed from the tree", 0, [], "0 compiled, 3 in the record",
        [tree("fewer-tree", repository, SOURCES[1:])], cache="fresh-cache-removed")

    write(repository, "src/lib/Names.h", FILES["src/lib/Names.h"] + "// changed\n")
    run("a header changed under two sources", 0, [], "2 compiled, 2 in the record", [main_tree],
        cache="fresh-cache-changed")
    expect_record("a header changed under two sources, without --record", recorded)
    write(repository, "src/lib/Names.h", "#pragma once\n\nstd::string Name();\n")
    run("a header that stops including what is used", 1,
        ["src/lib/Names.cpp", "tests/lib/NamesTest.cpp"], "2 compiled, 2 in the record",
        [main_tree])
    run("recording while a header misses an include", 1,
        ["src/lib/Names.cpp", "tests/lib/NamesTest.cpp"], "is left as it was",
        ["--record", main_tree])
    expect_record("recording while a header misses an include", recorded)
    run("only the files asked for", 1, ["tests/lib/NamesTest.cpp"], "1 compiled",
        [main_tree, os.path.join(repository, "tests")])
    run("every file, whatever is recorded", 1,
        ["src/lib/Names.cpp", "tests/lib/NamesTest.cpp"], "4 compiled, 0 in the record",
        ["--all", main_tree])

    run("recording only some files", 2, [], "give no PATH",
        ["--record", main_tree, os.path.join(repository, "tests")])
    run("a tree built in unity batches", 2, [], "unity",
        [tree("unity-tree", repository, ["src/lib/Unity/unity_0_cxx.cxx"])])
    write(repository, RECORD, recorded + "src/lib/Names.cpp\n")
    run("a damaged record", 2, [], "expected a path and a key", [main_tree])

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
