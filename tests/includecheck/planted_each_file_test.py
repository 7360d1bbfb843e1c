#!/usr/bin/env python3
"""Runs the check that compiles each file alone on a small made-up repository and tree.

    planted_each_file_test.py CHECK_EACH_FILE COMPILER WORK_FOLDER

The tree's compile commands name a source that uses a header it does not include (as a unity
batch or a precompiled header would let it): --record must name that file only and leave the
record unwritten, and the check (as CI runs it, compiling nothing) must fail while the record
holds no keys, naming the command that writes it. Once the source includes it, --record writes
the record; the check then passes, and so does a fresh machine (an empty local cache) with that
record, in another clone. A changed header, other flags, another compiler version and another
Qt version each leave the compiles they touch out of the record (the day the tree was
configured, named in its flags, does not): the check names those and only those, without the
record changing, until --record refreshes it. A header that stops
including what its sources use has them named by --record and --all. A tree built in unity
batches and a damaged record are refused.
"""

import json
import os
import shutil
import stat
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
QT_SOURCE = "tests/lib/PlainTest.cpp"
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
    # Qt's headers, as far as the check reads them, for the one source that uses Qt.
    qt = os.path.join(work, "qt")
    write(qt, "QtCore/qconfig.h", '#define QT_VERSION_STR "6.4.2"\n')

    # The compiler, behind a script at a path of its own that says which version it is.
    cxx = os.path.join(work, "c++")

    def compiler_version(version):
        write(work, "c++", f'#!/bin/sh\n[ "$1" = --version ] && echo "c++ {version}" && exit 0\n'
                           f'exec {compiler} "$@"\n')
        os.chmod(cxx, os.stat(cxx).st_mode | stat.S_IXUSR)

    compiler_version("12.2")

    def tree(name, root, sources, flags=""):
        """A tree of compile commands for the sources of the repository at root."""
        folder = os.path.join(work, name)
        write(folder, "compile_commands.json", json.dumps([
            {"directory": folder, "file": os.path.join(root, s),
             "command": f"{cxx} -I{root}/src -std=c++20 {flags}"
                        f"{f'-isystem {qt}/QtCore ' if s == QT_SOURCE else ''}-o {s}.o -c "
                        f"{os.path.join(root, s)}"} for s in sources]))
        return folder

    main_tree = tree("tree", repository, SOURCES)
    failures = []

    def run(name, expected_status, output_holds, arguments, named=(), missing=(),
            cache="cache", root=repository):
        """Runs the check; `named`: the files it must name as not compiling alone, `missing`:
        those whose keys it must name as not in the record."""
        environment = dict(os.environ, QV_COMPILES_ALONE_CACHE=os.path.join(work, cache))
        result = subprocess.run([sys.executable, check, "--jobs", "2", "--repository", root,
                                 *arguments], env=environment, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, check=False)

        def said(ending):
            return sorted(l.split(":")[0] for l in result.stdout.splitlines() if l.endswith(ending))

        not_alone = said("(it misses an include)")
        not_recorded = said("is not in .ci/compiles-alone.txt")
        if result.returncode != expected_status or not_alone != sorted(named) \
                or not_recorded != sorted(missing) or output_holds not in result.stdout:
            failures.append(f"{name}: exit {result.returncode} (expected {expected_status}), "
                            f"named {not_alone} (expected {sorted(named)}), not recorded "
                            f"{not_recorded} (expected {sorted(missing)}), expected the output "
                            f"to hold '{output_holds}':\n{result.stdout}")

    def expect_record(name, expected):
        text = read(os.path.join(repository, RECORD))
        if text != expected:
            failures.append(f"{name}: the record holds\n{text}\nexpected\n{expected}")

    refresh = "Run scripts/test --each-file --record and commit .ci/compiles-alone.txt"
    run("no record yet", 1, refresh, [main_tree], missing=SOURCES)
    run("recording while a source misses an include", 1,
        "4 compiled, 0 in the record, 0 in the local cache", ["--record", main_tree],
        named=[MISSING_INCLUDE])
    expect_record("recording while a source misses an include", None)
    run("recording again, the files that passed from the local cache", 1,
        "1 compiled, 0 in the record, 3 in the local cache",
        ["--record", main_tree], named=[MISSING_INCLUDE])

    write(repository, MISSING_INCLUDE, "#include <string>\n" + FILES[MISSING_INCLUDE])
    run("recording once every source includes what it uses", 0,
        "1 compiled, 0 in the record, 3 in the local cache", ["--record", main_tree])
    recorded = read(os.path.join(repository, RECORD)) or ""
    lines = recorded.splitlines()
    if not lines or not lines[0].startswith("#") or "--record" not in lines[0] \
            or sorted(l.split()[0] for l in lines[1:]) != sorted(SOURCES) or lines[1:] != sorted(lines[1:]):
        failures.append(f"the record should say how it is refreshed and list each source once, "
                        f"sorted:\n{recorded}")
    run("recording again", 0, "is up to date", ["--record", main_tree])
    expect_record("recording again", recorded)
    run("the check once recorded", 0, "4 compiles, each in", [main_tree])

    # Another clone, at another path, on a fresh machine: its keys are those of the record.
    shutil.copytree(repository, clone)
    run("a clone on a fresh machine", 0, "4 compiles, each in",
        [tree("clone-tree", clone, SOURCES)], cache="fresh-cache", root=clone)
    run("a file compiled with other flags", 1, refresh,
        [tree("flags-tree", repository, ["tests/lib/PlainTest.cpp"], "-DOTHER ")],
        missing=["tests/lib/PlainTest.cpp"])
    run("a file removed from the tree", 0, "3 compiles, each in",
        [tree("fewer-tree", repository, SOURCES[1:])])

    # Another version of the compiler, or of Qt, in the same place.
    compiler_version("13.1")
    run("another compiler version", 1, refresh, [main_tree], missing=SOURCES)
    compiler_version("12.2")
    write(qt, "QtCore/qconfig.h", '#define QT_VERSION_STR "6.5.0"\n')
    run("another Qt version", 1, refresh, [main_tree], missing=[QT_SOURCE])
    write(qt, "QtCore/qconfig.h", '#define QT_VERSION_STR "6.4.2"\n')
    run("the Qt version recorded", 0, "4 compiles, each in", [main_tree])

    # A tree whose flags name the day it was configured keeps its record on the next day.
    def dated_tree(day):
        return tree(f"tree-{day.replace(' ', '-')}", repository, SOURCES,
                    f"'-DQV_BUILD_DATE=\"{day}\"' ")

    run("recording a tree that names its day", 0, "", ["--record", dated_tree("June 1 2030")])
    run("the same tree configured a day later", 0, "4 compiles, each in",
        [dated_tree("June 2 2030")])
    run("recording the undated tree again", 0, "", ["--record", main_tree])
    expect_record("recording the undated tree again", recorded)

    write(repository, "src/lib/Names.h", FILES["src/lib/Names.h"] + "// changed\n")
    run("a header changed under two sources", 1, refresh, [main_tree],
        missing=["src/lib/Names.cpp", "tests/lib/NamesTest.cpp"])
    expect_record("a header changed under two sources, before --record", recorded)
    run("recording a header changed under two sources", 0, "2 compiled, 2 in the record",
        ["--record", main_tree], cache="fresh-cache-changed")
    changed = read(os.path.join(repository, RECORD))
    if changed == recorded:
        failures.append("recording a header changed under two sources left the record as it was")
    write(repository, "src/lib/Names.h", "#pragma once\n\nstd::string Name();\n")
    run("recording while a header misses an include", 1, "is left as it was",
        ["--record", main_tree], named=["src/lib/Names.cpp", "tests/lib/NamesTest.cpp"])
    expect_record("recording while a header misses an include", changed)
    run("only the files asked for", 1, "2 compiled",
        ["--all", main_tree, os.path.join(repository, "tests")], named=["tests/lib/NamesTest.cpp"])
    run("every file, whatever is recorded", 1, "4 compiled, 0 in the record", ["--all", main_tree],
        named=["src/lib/Names.cpp", "tests/lib/NamesTest.cpp"])

    run("recording only some files", 2, "give no PATH",
        ["--record", main_tree, os.path.join(repository, "tests")])
    run("a tree built in unity batches", 2, "unity",
        [tree("unity-tree", repository, ["src/lib/Unity/unity_0_cxx.cxx"])])
    write(repository, RECORD, (changed or "") + "src/lib/Names.cpp\n")
    run("a damaged record", 2, "expected a path and a key", [main_tree])

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
