#pragma once

// Registers the archive classes of every window-free library, as the program does at start.

#include "explorer/records/ExplorerArchiveClasses.h"
#include "moldata/MoldataArchiveClasses.h"
#include "sequencing/SequencingArchiveClasses.h"
#include "seqviewer/records/SeqviewerArchiveClasses.h"

inline void RegisterArchiveClasses() {
    RegisterMoldataArchiveClasses();
    RegisterExplorerArchiveClasses();
    RegisterSeqviewerArchiveClasses();
    RegisterSequencingArchiveClasses();
}
