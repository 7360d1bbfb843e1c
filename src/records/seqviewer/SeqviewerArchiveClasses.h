#pragma once

// Registers the stored classes of the sequence viewer that fragments and settings hold: the
// signal and the analysis property list with its items. Safe to call more than once; call it at
// start, before any thread starts.
void RegisterSeqviewerArchiveClasses();
