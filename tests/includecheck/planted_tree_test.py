#!/usr/bin/env python3
"""Runs the include check on a small made-up tree.

    planted_tree_test.py CHECK_INCLUDES WORK_FOLDER

First the tree holds only includes that the table of layers allows: the check must pass and
print nothing. Then wrong includes are planted beside them: the check must fail and name each
one (file, line, the include and the reason), and nothing else.
"""

import os
import shutil
import subprocess
import sys

# Headers the includes below point at; empty files.
HEADERS = [
    "src/platform/DiskFile.h",
    "src/platform/qt/QtProfile.h",
    "src/moldata/stream/KyStream.h",
    "src/contigwin/records/LaneRecords.h",
    "src/fragwin/records/FragRecords.h",
    "src/seqviewer/records/ViewerRecords.h",
    "src/sequencing/util/Bases.h",
    "src/sequencing/fragment/KySeqFrag.h",
    "src/sequencing/contig/KyContig.h",
    "src/sequencing/project/KySeqProject.h",
    "src/sequencing/assembly/AssemblyJob.h",
    "src/contigwin/model/WorkingCopy.h",
    "src/uikit/model/LayoutString.h",
    "src/seqviewer/model/Codons.h",
    "src/app/api/Host.h",
    "src/fragwin/baserow/BaseRow.h",
    "src/graphs/chrom/ChromWindow.h",
    "src/seqviewer/SeqView.h",
    "src/fragwin/FragWindow.h",
    "src/contigwin/ContigWindow.h",
    "src/app/MainFrame.h",
    "src/app/MainFrameView.h",
    "src/explorer/ExplorerFrame.h",
    "src/explorer/ExplorerView.h",
    "src/explorer/ObjectCommandGroup.h",
    "src/uikit/model/KitModel.h",
    "tests/support/FileContents.h",
    "tests/fakes/FakeAppServices.h",
    "tests/sequencing/ProjectHelpers.h",
    "tests/sequencing/ProjectTestSupport.h",
]

# (file, include) pairs the table allows.
ALLOWED = [
    ("src/moldata/stream/KyStream.cpp", '"KyStream.h"'),  # beside the including file
    ("src/moldata/stream/KyMemFile.cpp", '"platform/DiskFile.h"'),
    ("src/moldata/stream/KyMemFile.cpp", "<vector>"),
    ("src/moldata/stream/KyMemFile.cpp", "<io_lib/Read.h>"),
    ("src/contigwin/records/LaneRecords.cpp", '"contigwin/records/LaneRecords.h"'),
    ("src/contigwin/records/LaneRecords.cpp", '"moldata/stream/KyStream.h"'),
    ("src/sequencing/contig/KyContig.cpp", '"sequencing/fragment/KySeqFrag.h"'),
    ("src/sequencing/contig/KyContig.cpp", '"contigwin/records/LaneRecords.h"'),
    ("src/sequencing/ArchiveClasses.cpp", '"sequencing/assembly/AssemblyJob.h"'),
    ("src/contigwin/model/WorkingCopy.cpp", '"sequencing/project/KySeqProject.h"'),
    ("src/platform/qt/QtProfile.cpp", "<QSettings>"),
    ("src/uikit/Splitter.cpp", '"platform/qt/QtProfile.h"'),
    ("src/uikit/Splitter.cpp", '"seqviewer/records/ViewerRecords.h"'),
    ("src/uikit/Splitter.cpp", '"uikit/model/KitModel.h"'),  # the kit's own model
    ("src/explorer/Explorer.cpp", '"seqviewer/SeqView.h"'),
    ("src/explorer/Explorer.cpp", '"app/api/Host.h"'),
    ("src/fragwin/FragWindow.cpp", '"graphs/chrom/ChromWindow.h"'),
    ("src/fragwin/FragWindow.cpp", '"fragwin/baserow/BaseRow.h"'),
    ("src/main/main.cpp", '"contigwin/ContigWindow.h"'),
    ("src/main/main.cpp", '"app/MainFrame.h"'),
    ("src/tracereader/TraceReader.cpp", '"platform/DiskFile.h"'),
    # Frames include their command groups; command files include the window's view, and any file
    # that is no command file may include a frame's header.
    ("src/explorer/ExplorerFrame.cpp", '"explorer/ObjectCommandGroup.h"'),
    ("src/explorer/ObjectCommandGroup.cpp", '"explorer/ExplorerView.h"'),
    ("src/app/MainFrameCommands.cpp", '"app/MainFrameView.h"'),
    ("src/explorer/ExplorerDragDrop.cpp", '"explorer/ExplorerFrame.h"'),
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
    ("src/moldata/Angled.cpp", "<sequencing/project/KySeqProject.h>", "higher layer"),
    ("src/seqviewer/records/Peek.h", '"fragwin/records/FragRecords.h"', "one layer"),
    ("src/fragwin/records/Seq.h", '"sequencing/util/Bases.h"', "higher layer"),
    ("src/fragwin/Sibling.cpp", '"contigwin/ContigWindow.h"', "one layer"),
    ("src/explorer/Opener.cpp", '"fragwin/baserow/BaseRow.h"', "explorer may use layers"),
    ("src/uikit/Grid.cpp", '"sequencing/util/Bases.h"', "uikit may use layers"),
    ("src/uikit/Lanes.cpp", '"contigwin/model/WorkingCopy.h"', "uikit may use layers"),
    ("src/platform/qt/Painter.cpp", '"moldata/stream/KyStream.h"', "platform/qt may use layers"),
    ("src/tracereader/Dump.cpp", '"moldata/stream/KyStream.h"', "tracereader may use layers"),
    ("src/contigwin/lanes/Ruler.cpp", '"contigwin/ContigWindow.h"', "higher layer"),
    ("src/platform/Leak.cpp", '"tests/support/FileContents.h"', "never include tests"),
    ("src/sequencing/widgets/Stray.cpp", '"platform/DiskFile.h"', "holds no library"),
    ("tests/moldata/Borrow.cpp", '"tests/sequencing/ProjectHelpers.h"', "tests include only"),
    # Command files and frames' headers, by their names.
    ("src/explorer/ExplorerCommandTable.h", '"explorer/ExplorerFrame.h"', "frame's header"),
    ("src/explorer/assembly/AssemblyCommandGroup.cpp", '"explorer/ExplorerFrame.h"',
     "frame's header"),
    ("src/app/MainFrameCommands.h", '"app/MainFrame.h"', "frame's header"),
    ("src/explorer/ProjectFileCommands.cpp", '"ExplorerFrame.h"', "frame's header"),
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
    for header in HEADERS:
        write(root, header, "#pragma once\n")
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
        if "holds no library" in reason:  # named once for its folder, not per include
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

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
