#!/usr/bin/env python3
"""Runs the include check on a small made-up tree.

    planted_tree_test.py CHECK_INCLUDES WORK_FOLDER

The tree declares its libraries as src/ does, in CMakeLists.txt files beside their folders.
First the tree holds only includes that those declarations allow: the check must pass and print
nothing. Then wrong includes are planted beside them: the check must fail and name each one
(file, line, the include and the reason), and nothing else. Last, a declaration the check cannot
read stops it.
"""

import os
import shutil
import subprocess
import sys

# The Qt line and the libraries of the tree, each declared in the CMakeLists.txt of its folder.
TOP_LEVEL = "set(QV_QT_LINE 5)\nset(QV_LAYER_WIDE_RANKS 4)\n"
DECLARATIONS = {
    "platform": "qv_add_library(qv_platform LAYER 0 FOLDERS platform)",
    "moldata/stream": """qv_add_library(qv_moldata LAYER 1
        FOLDERS moldata/stream  # the inner order: stream, then model, ...
           THEN moldata/model THEN moldata/flatfile THEN moldata
        DEPS qv_platform)""",
    "records/contigwin": "qv_add_library(qv_contigwin_records LAYER 2 FOLDERS records/contigwin)",
    "records/fragwin": "qv_add_library(qv_fragwin_records LAYER 2 FOLDERS records/fragwin)",
    "records/seqviewer": "qv_add_library(qv_seqviewer_records LAYER 2 FOLDERS records/seqviewer)",
    "sequencing/util": "qv_add_library(qv_seq_base LAYER 3 RANK 0 FOLDERS sequencing/util)",
    "sequencing/fragment": "qv_add_library(qv_seq_fragment LAYER 3 RANK 2 FOLDERS "
                           "sequencing/fragment)",
    "sequencing/contig": "qv_add_library(qv_seq_contig LAYER 3 RANK 3 FOLDERS sequencing/contig)",
    "sequencing/project": "qv_add_library(qv_seq_project LAYER 3 RANK 4 FOLDERS "
                          "sequencing/project)",
    "sequencing/assembly": "qv_add_library(qv_seq_assembly LAYER 3 RANK 5 FOLDERS "
                           "sequencing/assembly)",
    "sequencing": "qv_add_library(qv_sequencing LAYER 3 RANK 6 FOLDERS sequencing)",
    "app/model": "qv_add_library(qv_app_model LAYER 4 RANK 0 FOLDERS app/model)",
    "app/tools/model": "qv_add_library(qv_app_tools_model LAYER 4 RANK 1 FOLDERS app/tools/model)",
    "baserow/model": "qv_add_library(qv_baserow_model LAYER 4 RANK 0 FOLDERS baserow/model)",
    "chemistry": "qv_add_library(qv_chemistry LAYER 3 RANK 0 FOLDERS chemistry)",
    "contigwin/model": "qv_add_library(qv_contigwin_model LAYER 4 MAY_USE 0 1 2 3 "
                       "qv_baserow_model FOLDERS contigwin/model)",
    "uikit/model": "qv_add_library(qv_uikit_model LAYER 4 RANK 0 FOLDERS uikit/model)",
    "seqviewer/model": "qv_add_library(qv_seqviewer_model LAYER 4 FOLDERS seqviewer/model)",
    "platform/qt": "qv_add_library(qv_platform_qt LAYER 5 MAY_USE 0 FOLDERS platform/qt)",
    "uikit": "qv_add_library(qv_uikit LAYER 6 MAY_USE 0 1 2 5 qv_uikit_model FOLDERS uikit)",
    "app/api": "qv_add_library(qv_app_api LAYER 7 FOLDERS app/api)",
    "lanes": "qv_add_library(qv_lanes LAYER 9 FOLDERS lanes)",
    "baserow": "qv_add_library(qv_baserow LAYER 10 FOLDERS baserow)",
    "graphs/chrom": "qv_add_library(qv_chrom LAYER 11 FOLDERS graphs/chrom)",
    "seqviewer": "qv_add_library(qv_seqviewer LAYER 12 FOLDERS seqviewer)",
    "fragwin": "qv_add_library(qv_fragwin LAYER 13 FOLDERS fragwin)",
    "contigwin": "qv_add_library(qv_contigwin LAYER 13 FOLDERS contigwin)",
    "explorer": "qv_add_library(qv_explorer LAYER 14 MAY_USE 0 1 2 3 4 5 6 7 12 FOLDERS explorer explorer/assembly)",
    # Declarations that name the sibling window: the check refuses those includes all the same.
    "contigwin/frame": "qv_add_library(qv_contigwin_frame LAYER 13 MAY_USE 0 1 2 3 4 5 6 7 8 9 "
                       "10 11 12 qv_fragwin FOLDERS contigwin/frame)",
    "explorer/peaks": "qv_add_library(qv_explorer_peaks LAYER 14 MAY_USE 0 1 2 3 4 5 6 7 12 "
                      "qv_fragwin qv_contigwin FOLDERS explorer/peaks)",
    "fragwin/model": "qv_add_library(qv_fragwin_model LAYER 4 RANK 1 FOLDERS fragwin/model)",
    "lanes/model": "qv_add_library(qv_lanes_model LAYER 4 RANK 1 FOLDERS lanes/model)",
    "app": "qv_add_library(qv_app LAYER 15 FOLDERS app)",
    "main": "qv_add_program(quorvane LAYER 16 FOLDERS main)",
    "tracereader": "qv_add_program(reader LAYER 16 MAY_USE 0 3 FOLDERS tracereader)",
}

# Headers the includes below point at; empty files.
HEADERS = [
    "src/platform/DiskFile.h",
    "src/platform/qt/QtProfile.h",
    "src/moldata/stream/KyStream.h",
    "src/moldata/model/KyMol.h",
    "src/moldata/flatfile/FlatFile.h",
    "src/app/model/Settings.h",
    "src/app/tools/model/ToolTree.h",
    "src/records/contigwin/LaneRecords.h",
    "src/baserow/model/RowEditor.h",
    "src/records/fragwin/FragRecords.h",
    "src/records/seqviewer/ViewerRecords.h",
    "src/sequencing/util/Bases.h",
    "src/sequencing/fragment/KySeqFrag.h",
    "src/sequencing/contig/KyContig.h",
    "src/sequencing/project/KySeqProject.h",
    "src/sequencing/assembly/AssemblyJob.h",
    "src/contigwin/model/WorkingCopy.h",
    "src/uikit/model/LayoutString.h",
    "src/seqviewer/model/Codons.h",
    "src/app/api/Host.h",
    "src/baserow/BaseRow.h",
    "src/graphs/chrom/ChromWindow.h",
    "src/seqviewer/SeqView.h",
    "src/fragwin/FragWindow.h",
    "src/fragwin/model/PeakRules.h",
    "src/contigwin/ContigWindow.h",
    "src/app/MainFrame.h",
    "src/app/MainFrameView.h",
    "src/explorer/ExplorerFrame.h",
    "src/explorer/ExplorerView.h",
    "src/explorer/ObjectCommandGroup.h",
    "src/uikit/model/KitModel.h",
    "src/chemistry/Dyes.h",
    "src/lanes/model/Ruler.h",
    "src/contigwin/ContigPaneView.h",
    "tests/support/FileContents.h",
    "tests/fakes/FakeAppServices.h",
    "tests/sequencing/ProjectHelpers.h",
    "tests/sequencing/ProjectTestSupport.h",
]

# Headers with text: pane command files and the panes that implement their views.
PANE_HEADERS = {
    "src/contigwin/ContigPaneCommands.h":
        "#pragma once\nclass ContigPaneView;\nvoid RegisterContigPaneCommands(\n"
        "    platform::qt::CommandTarget& target, ContigPaneView& view);\n",
    "src/contigwin/ContigAlignmentView.h":
        "#pragma once\nclass CContigAlignmentView : public QWidget,\n"
        "    public contigwin::ContigPaneView {\n};\n",
    # A pane made from another pane is that view's pane too.
    "src/contigwin/ContigPrintView.h":
        "#pragma once\nclass CContigPrintView final : public CContigAlignmentView {\n};\n",
    "src/contigwin/AlignmentPaneCommands.h":
        "#pragma once\nvoid RegisterAlignmentPaneCommands(platform::qt::CommandTarget&,\n"
        "                                   contigwin::ContigPaneView& view);\n",
    "src/fragwin/SequencePaneCommands.h":
        "#pragma once\nclass SequencePaneCommandView {};\n"
        "void RegisterSequencePaneOwnCommands(platform::qt::CommandTarget& target,\n"
        "                                     SequencePaneCommandView& pane);\n",
    "src/fragwin/FragmentSequenceView.h":
        "#pragma once\nclass CFragmentSequenceView : public QWidget,\n"
        "                              public SequencePaneCommandView {\n};\n",
}

# (file, include) pairs the table allows.
ALLOWED = [
    ("src/moldata/stream/KyStream.cpp", '"KyStream.h"'),  # beside the including file
    ("src/moldata/stream/KyMemFile.cpp", '"platform/DiskFile.h"'),
    ("src/moldata/stream/KyMemFile.cpp", "<vector>"),
    ("src/moldata/stream/KyMemFile.cpp", "<io_lib/Read.h>"),
    ("src/moldata/flatfile/Reader.cpp", '"moldata/model/KyMol.h"'),  # down moldata's order
    ("src/moldata/flatfile/Reader.cpp", '"moldata/flatfile/FlatFile.h"'),
    ("src/app/tools/model/ToolTree.cpp", '"app/model/Settings.h"'),  # down app's models
    ("src/records/contigwin/LaneRecords.cpp", '"records/contigwin/LaneRecords.h"'),
    ("src/records/contigwin/LaneRecords.cpp", '"moldata/stream/KyStream.h"'),
    ("src/sequencing/contig/KyContig.cpp", '"sequencing/fragment/KySeqFrag.h"'),
    ("src/sequencing/contig/KyContig.cpp", '"records/contigwin/LaneRecords.h"'),
    ("src/sequencing/ArchiveClasses.cpp", '"sequencing/assembly/AssemblyJob.h"'),
    ("src/contigwin/model/WorkingCopy.cpp", '"sequencing/project/KySeqProject.h"'),
    # A library of its own layer that its MAY_USE names.
    ("src/contigwin/model/WorkingCopy.cpp", '"baserow/model/RowEditor.h"'),
    # Layer 4's ranks span the layer: a lower rank of another subsystem.
    ("src/fragwin/model/PeakRules.cpp", '"baserow/model/RowEditor.h"'),
    ("src/lanes/model/Ruler.cpp", '"uikit/model/LayoutString.h"'),
    ("src/platform/qt/QtProfile.cpp", "<QSettings>"),
    ("src/uikit/Splitter.cpp", '"platform/qt/QtProfile.h"'),
    ("src/uikit/Splitter.cpp", '"records/seqviewer/ViewerRecords.h"'),
    ("src/uikit/Splitter.cpp", '"uikit/model/KitModel.h"'),  # the kit's own model
    ("src/explorer/Explorer.cpp", '"seqviewer/SeqView.h"'),
    ("src/explorer/Explorer.cpp", '"app/api/Host.h"'),
    ("src/fragwin/FragWindow.cpp", '"graphs/chrom/ChromWindow.h"'),
    ("src/fragwin/FragWindow.cpp", '"baserow/BaseRow.h"'),
    ("src/main/main.cpp", '"contigwin/ContigWindow.h"'),
    # The never rows hold for windows only: a window-free model of a sibling stays usable.
    ("src/explorer/peaks/Preview.cpp", '"fragwin/model/PeakRules.h"'),
    ("src/main/main.cpp", '"app/MainFrame.h"'),
    ("src/tracereader/TraceReader.cpp", '"platform/DiskFile.h"'),
    # Frames include their command groups; command files include the window's view, and any file
    # that is no command file may include a frame's header.
    ("src/explorer/ExplorerFrame.cpp", '"explorer/ObjectCommandGroup.h"'),
    ("src/explorer/ObjectCommandGroup.cpp", '"explorer/ExplorerView.h"'),
    ("src/app/MainFrameCommands.cpp", '"app/MainFrameView.h"'),
    ("src/explorer/ExplorerDragDrop.cpp", '"explorer/ExplorerFrame.h"'),
    # A pane's commands include the view they act on; the pane includes its commands, and any
    # file that is no pane command file may include a pane.
    ("src/contigwin/ContigPaneCommands.cpp", '"contigwin/ContigPaneCommands.h"'),
    ("src/contigwin/ContigPaneCommands.cpp", '"contigwin/ContigPaneView.h"'),
    ("src/contigwin/ContigAlignmentView.cpp", '"contigwin/ContigPaneCommands.h"'),
    ("src/fragwin/FragWindow.cpp", '"fragwin/FragmentSequenceView.h"'),
    ("tests/sequencing/KyContigTest.cpp", '"sequencing/contig/KyContig.h"'),
    ("tests/sequencing/KyContigTest.cpp", '"tests/support/FileContents.h"'),
    ("tests/sequencing/KyContigTest.cpp", '"tests/fakes/FakeAppServices.h"'),
    ("tests/sequencing/KyContigTest.cpp", '"tests/sequencing/ProjectHelpers.h"'),
    ("tests/sequencing/KyContigTest.cpp", "<gtest/gtest.h>"),
    ("tests/explorer/ListTest.cpp", '"tests/sequencing/ProjectTestSupport.h"'),
]

# (file, include, words the check's line must hold). Each file holds one include, on line 2.
REFUSED = [
    ("src/moldata/x.cpp", '"sequencing/contig/KyContig.h"', "higher layer"),
    ("src/sequencing/fragment/y.cpp", '"sequencing/project/KySeqProject.h"',
     "inner order of sequencing"),
    ("src/sequencing/contig/z.cpp", '"sequencing/ArchiveClasses.cpp"', "inner order"),
    ("src/sequencing/fragment/Relative.cpp", '"../project/KySeqProject.h"', "inner order"),
    # Spelled from the library's own include root (src/sequencing/).
    ("src/sequencing/fragment/Rooted.cpp", '"project/KySeqProject.h"', "inner order"),
    ("src/moldata/QtUser.cpp", "<QString>", "never include Qt"),
    ("src/contigwin/model/Drawing.h", "<QtGui/QPainter>", "never include Qt"),
    # A window-free model in a window subsystem's folder.
    ("src/app/tools/model/Watcher.cpp", "<QFileSystemWatcher>", "never include Qt"),
    ("src/moldata/model/Upward.cpp", '"moldata/flatfile/FlatFile.h"', "inner order of moldata"),
    ("src/moldata/stream/Upward.cpp", '"moldata/model/KyMol.h"', "inner order of moldata"),
    ("src/app/model/Upward.cpp", '"app/tools/model/ToolTree.h"', "inner order of app"),
    ("src/moldata/Angled.cpp", "<sequencing/project/KySeqProject.h>", "higher layer"),
    ("src/records/seqviewer/Peek.h", '"records/fragwin/FragRecords.h"', "one layer"),
    ("src/seqviewer/model/Peek.h", '"baserow/model/RowEditor.h"', "one layer"),
    ("src/records/fragwin/Seq.h", '"sequencing/util/Bases.h"', "higher layer"),
    ("src/fragwin/Sibling.cpp", '"contigwin/ContigWindow.h"', "never include each other"),
    # The never rows, which no MAY_USE lifts.
    ("src/contigwin/frame/Slot.cpp", '"fragwin/FragWindow.h"', "never include each other"),
    ("src/explorer/peaks/Open.cpp", '"fragwin/FragWindow.h"', "template registry"),
    ("src/explorer/peaks/OpenContig.cpp", '"contigwin/ContigWindow.h"', "template registry"),
    ("src/explorer/Opener.cpp", '"baserow/BaseRow.h"', "explorer may use layers"),
    ("src/uikit/Grid.cpp", '"sequencing/util/Bases.h"', "uikit may use layers"),
    ("src/uikit/Lanes.cpp", '"contigwin/model/WorkingCopy.h"', "uikit may use layers"),
    ("src/platform/qt/Painter.cpp", '"moldata/stream/KyStream.h"', "platform/qt may use layers"),
    ("src/tracereader/Dump.cpp", '"moldata/stream/KyStream.h"', "tracereader may use layers"),
    ("src/lanes/Ruler.cpp", '"contigwin/ContigWindow.h"', "higher layer"),
    ("src/platform/Leak.cpp", '"tests/support/FileContents.h"', "never include tests"),
    ("src/sequencing/widgets/Stray.cpp", '"platform/DiskFile.h"', "no library declares"),
    ("tests/moldata/Borrow.cpp", '"tests/sequencing/ProjectHelpers.h"', "tests include only"),
    # Command files and frames' headers, by their names.
    ("src/explorer/ExplorerCommandTable.h", '"explorer/ExplorerFrame.h"', "frame's header"),
    ("src/explorer/assembly/AssemblyCommandGroup.cpp", '"explorer/ExplorerFrame.h"',
     "frame's header"),
    ("src/app/MainFrameCommands.h", '"app/MainFrame.h"', "frame's header"),
    ("src/explorer/ProjectFileCommands.cpp", '"ExplorerFrame.h"', "frame's header"),
    # Layer 4's ranks across subsystems point downward only; other layers' ranks stay inside
    # their subsystem.
    ("src/baserow/model/Up.cpp", '"fragwin/model/PeakRules.h"', "ranks of layer 4 point downward"),
    ("src/fragwin/model/Beside.cpp", '"lanes/model/Ruler.h"', "ranks of layer 4 point downward"),
    ("src/sequencing/contig/Dyes.cpp", '"chemistry/Dyes.h"', "one layer never include"),
    # A pane's command file that includes its pane, or a pane made from its pane.
    ("src/fragwin/SequencePaneCommands.cpp", '"fragwin/FragmentSequenceView.h"',
     "never include their pane, they act on it through SequencePaneCommandView"),
    ("src/contigwin/AlignmentPaneCommands.cpp", '"contigwin/ContigPrintView.h"',
     "never include their pane, they act on it through ContigPaneView"),
]


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "a", encoding="utf-8") as out:
        out.write(text)


def run(check, root):
    result = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
    return result.returncode, [line for line in result.stdout.splitlines() if line]


def main(check, root):
    failures = []
    shutil.rmtree(root, ignore_errors=True)
    write(root, "src/CMakeLists.txt", TOP_LEVEL)
    for folder, declaration in DECLARATIONS.items():
        write(root, f"src/{folder}/CMakeLists.txt", declaration + "\n")
    for header in HEADERS:
        write(root, header, "#pragma once\n")
    for header, text in PANE_HEADERS.items():
        write(root, header, text)
    for path, include in ALLOWED:
        write(root, path, f"#include {include}\n")

    code, lines = run(check, root)
    if code != 0 or lines:
        failures.append(f"allowed includes only: exit {code}, expected 0; output:")
        failures += ["  " + line for line in lines]

    for path, include, _ in REFUSED:
        write(root, path, f"// planted\n#include {include}\n")
    code, lines = run(check, root)
    if code != 1:
        failures.append(f"with planted includes: exit {code}, expected 1")
    named = set()
    for path, include, reason in REFUSED:
        hits = [line for line in lines if line.startswith(f"{path}:")]
        if "no library declares" in reason:  # named once for its folder, not per include
            wanted = [line for line in hits if reason in line]
        else:
            wanted = [line for line in hits
                      if line.startswith(f"{path}:2:") and include in line and reason in line]
        if not wanted:
            failures.append(f"not named: {path} including {include} ({reason}); got {hits}")
        named.update(hits)
    for line in lines:
        if line not in named:
            failures.append(f"refused an allowed include: {line}")

    # A declaration the check cannot read as it stands stops it.
    write(root, "src/main/CMakeLists.txt", "qv_add_library(qv_odd LAYER ${ODD} FOLDERS odd)\n")
    code, lines = run(check, root)
    if code != 2:
        failures.append(f"with a declaration that uses a variable: exit {code}, expected 2")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
