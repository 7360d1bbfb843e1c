#!/usr/bin/env python3
"""Configures small made-up projects with the library declarations of cmake/QvLibrary.cmake.

    planted_cmake_test.py CMAKE GENERATOR MAKE_PROGRAM QV_LIBRARY_CMAKE WORK_FOLDER

First a project whose libraries use only what the table of layers allows: it must configure.
Then, one at a time, a library is added that declares a dependency the table forbids, or is
declared away from its folder: the configuration must fail and say why.
"""

import os
import shutil
import subprocess
import sys

# The libraries of the project that configures, lowest layer first: (folder, declaration). The
# libraries hold headers only, so nothing is compiled.
LIBRARIES = [
    ("platform", "qv_add_library(qv_platform LAYER 0 RANK 0 FOLDERS platform)"),
    ("platform/draw",
     "qv_add_library(qv_platform_draw LAYER 0 RANK 1 FOLDERS platform/draw DEPS qv_platform)"),
    ("moldata", "qv_add_library(qv_moldata LAYER 1 FOLDERS moldata/stream THEN moldata "
                "DEPS qv_platform)"),
    ("fragwin/records",
     "qv_add_library(qv_fragwin_records LAYER 2 FOLDERS fragwin/records DEPS qv_moldata)"),
    ("contigwin/records",
     "qv_add_library(qv_contigwin_records LAYER 2 FOLDERS contigwin/records DEPS qv_moldata)"),
    ("sequencing/util",
     "qv_add_library(qv_seq_util LAYER 3 RANK 0 FOLDERS sequencing/util DEPS qv_moldata)"),
    ("app/model",
     "qv_add_library(qv_app_model LAYER 4 RANK 0 FOLDERS app/model DEPS qv_fragwin_records)"),
    ("app/tools/model", "qv_add_library(qv_app_tools_model LAYER 4 RANK 1 FOLDERS "
                        "app/tools/model DEPS qv_app_model)"),
    ("uikit/model", "qv_add_library(qv_uikit_model LAYER 4 RANK 0 FOLDERS uikit/model)"),
    # Layer 4's ranks span the layer: a library of a lower rank of another subsystem.
    ("contigwin/model", "qv_add_library(qv_contigwin_model LAYER 4 RANK 1 "
                        "FOLDERS contigwin/model DEPS qv_uikit_model qv_app_model)"),
    # A library of its own layer in another subsystem, named by its MAY_USE.
    ("lanes/model", "qv_add_library(qv_lanes_model LAYER 4 MAY_USE 0 1 2 3 qv_uikit_model "
                    "FOLDERS lanes/model DEPS qv_uikit_model)"),
    ("platform/qt",
     "qv_add_library(qv_platform_qt LAYER 5 MAY_USE 0 FOLDERS platform/qt DEPS qv_platform)"),
    ("uikit", "qv_add_library(qv_uikit LAYER 6 MAY_USE 0 1 2 5 qv_uikit_model FOLDERS uikit "
              "DEPS qv_platform_qt qv_uikit_model)"),
]

# (folder, declaration, words of the error): one library added after the others.
REFUSED = [
    ("extra", "qv_add_library(qv_extra LAYER 1 FOLDERS extra DEPS qv_app_model)",
     "never uses a higher layer"),
    ("extra", "qv_add_library(qv_extra LAYER 2 FOLDERS extra DEPS qv_fragwin_records)",
     "libraries of one layer never use each other"),
    ("app/extra", "qv_add_library(qv_extra LAYER 4 RANK 0 FOLDERS app/extra "
                  "DEPS qv_app_tools_model)", "inner order of app never points upward (rank 1 "
                                              "above 0)"),
    # Ranked, but in another subsystem on a layer whose ranks do not span it.
    ("extra", "qv_add_library(qv_extra LAYER 3 RANK 2 FOLDERS extra DEPS qv_seq_util)",
     "libraries of one layer never use each other"),
    # Layer 4's ranks across subsystems: downward only, never to the same rank.
    ("extra", "qv_add_library(qv_extra LAYER 4 RANK 0 FOLDERS extra DEPS qv_app_tools_model)",
     "the ranks of layer 4 point downward only (rank 1 of app is not below 0)"),
    ("extra", "qv_add_library(qv_extra LAYER 4 RANK 1 FOLDERS extra DEPS qv_contigwin_model)",
     "the ranks of layer 4 point downward only"),
    ("extra", "qv_add_library(qv_extra LAYER 4 FOLDERS extra DEPS qv_uikit_model)",
     "libraries of one layer never use each other"),  # unranked
    ("extra", "qv_add_library(qv_extra LAYER 6 MAY_USE 0 5 FOLDERS extra DEPS qv_moldata)",
     "may use only 0, 5 (MAY_USE)"),
    ("extra", "qv_add_library(qv_extra LAYER 4 FOLDERS extra DEPS Qt6::Core)",
     "layers below 5 never use Qt"),
    ("extra", "qv_add_library(qv_extra LAYER 7 FOLDERS extra DEPS qv_later)",
     "not declared before"),
    ("extra", "qv_add_library(qv_extra LAYER 7 FOLDERS elsewhere)", "declare it beside its code"),
]

TOP = """cmake_minimum_required(VERSION 3.25)
project(Planted LANGUAGES NONE)
add_library(qv_warnings INTERFACE)
function(qv_precompile)
endfunction()
include({qv_library})
set(QV_QT_LINE 5)
set(QV_LAYER_WIDE_RANKS 4)
{subdirectories}
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def make_project(root, qv_library, libraries):
    shutil.rmtree(root, ignore_errors=True)
    subdirectories = []
    for folder, declaration in libraries:
        write(os.path.join(root, "src", folder, "Header.h"), "#pragma once\n")
        write(os.path.join(root, "src", folder, "CMakeLists.txt"), declaration + "\n")
        subdirectories.append(f"add_subdirectory(src/{folder})")
    # Folders a declaration names besides its own.
    for extra in ("moldata/stream", "elsewhere"):
        write(os.path.join(root, "src", extra, "Header.h"), "#pragma once\n")
    write(os.path.join(root, "CMakeLists.txt"),
          TOP.format(qv_library=qv_library, subdirectories="\n".join(subdirectories)))


def configure(cmake, generator, make_program, root):
    result = subprocess.run(
        [cmake, "-S", root, "-B", os.path.join(root, "build"), "-G", generator,
         f"-DCMAKE_MAKE_PROGRAM={make_program}"],
        capture_output=True, text=True)
    # CMake wraps long messages: the words are looked for in the text joined again.
    return result.returncode, " ".join((result.stdout + result.stderr).split())


def main(cmake, generator, make_program, qv_library, work):
    failures = []
    root = os.path.join(work, "allowed")
    make_project(root, qv_library, LIBRARIES)
    code, output = configure(cmake, generator, make_program, root)
    if code != 0:
        failures.append(f"allowed dependencies only: exit {code}, expected 0:\n{output}")

    for number, (folder, declaration, words) in enumerate(REFUSED):
        root = os.path.join(work, f"refused-{number}")
        make_project(root, qv_library, LIBRARIES + [(folder, declaration)])
        code, output = configure(cmake, generator, make_program, root)
        if code == 0 or words not in output:
            failures.append(f"{declaration}: exit {code}, expected a failure saying '{words}':"
                            f"\n{output}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
