#pragma once

// Registers the archive classes of every window-free library, as the program does at start.

#include "moldata/MoldataArchiveClasses.h"
#include "records/explorer/ExplorerArchiveClasses.h"
#include "records/seqviewer/SeqviewerArchiveClasses.h"
#include "sequencing/SequencingArchiveClasses.h"

inline void RegisterArchiveClasses() {
    RegisterMoldataArchiveClasses();
    RegisterExplorerArchiveClasses();
    RegisterSeqviewerArchiveClasses();
    RegisterSequencingArchiveClasses();
}
