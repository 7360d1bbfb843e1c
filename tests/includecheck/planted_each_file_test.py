#!/usr/bin/env python3
"""Runs the check that compiles each file alone on a small made-up tree.

    planted_each_file_test.py CHECK_EACH_FILE COMPILER WORK_FOLDER

The tree's compile commands name a source that uses a header it does not include (as a unity
batch or a precompiled header would let it): the check must fail and name that file only. Once
the source includes it, the check passes; run again, it compiles nothing, as every file is
remembered; a header changed under two sources has both compiled again, and a header that
stops including what its sources use has them named. A tree built in unity batches is refused.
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
MISSING_INCLUDE = "src/lib/Count.cpp"


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    check, compiler, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    repository = os.path.join(work, "repository")
    tree = os.path.join(work, "tree")
    unity_tree = os.path.join(work, "unity-tree")
    os.makedirs(tree)
    os.makedirs(unity_tree)
    for relative, text in FILES.items():
        write(repository, relative, text)

    def commands(sources):
        return [{"directory": tree, "file": os.path.join(repository, s),
                 "command": f"{compiler} -I{repository}/src -std=c++20 -o {s}.o -c "
                            f"{os.path.join(repository, s)}"} for s in sources]
    with open(os.path.join(tree, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(commands([s for s in FILES if s.endswith(".cpp")]), f)
    write(unity_tree, "compile_commands.json",
          json.dumps(commands(["src/lib/Unity/unity_0_cxx.cxx"])))

    environment = dict(os.environ, QV_COMPILES_ALONE_CACHE=os.path.join(work, "cache"))
    failures = []

    def run(name, expected_status, named, output_holds, *arguments):
        result = subprocess.run([sys.executable, check, "--jobs", "2", "--repository", repository,
                                 *arguments], env=environment, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, check=False)
        lines = [l for l in result.stdout.splitlines() if l.endswith("(it misses an include)")]
        said = sorted(l.split(":")[0] for l in lines)
        if result.returncode != expected_status or said != sorted(named) \
                or output_holds not in result.stdout:
            failures.append(f"{name}: exit {result.returncode} (expected {expected_status}), "
                            f"named {said} (expected {sorted(named)}), expected the output to "
                            f"hold '{output_holds}':\n{result.stdout}")

    run("a source that misses an include", 1, [MISSING_INCLUDE], "4 compiled", tree)
    write(repository, MISSING_INCLUDE, "#include <string>\n" + FILES[MISSING_INCLUDE])
    run("every source includes what it uses", 0, [], "1 compiled, 3 unchanged", tree)
    run("nothing changed", 0, [], "0 compiled, 4 unchanged", tree)
    write(repository, "src/lib/Names.h", FILES["src/lib/Names.h"] + "// changed\n")
    run("a header changed under two sources", 0, [], "2 compiled, 2 unchanged", tree)
    write(repository, "src/lib/Names.h", "#pragma once\n\nstd::string Name();\n")
    run("a header that stops including what is used", 1,
        ["src/lib/Names.cpp", "tests/lib/NamesTest.cpp"], "2 compiled, 2 unchanged", tree)
    run("only the files asked for", 1, ["tests/lib/NamesTest.cpp"], "1 compiled", tree,
        os.path.join(repository, "tests"))
    run("a tree built in unity batches", 2, [], "", unity_tree)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
