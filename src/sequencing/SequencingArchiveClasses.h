#pragma once

// Registers the archive classes of the sequencing model: fragments and their chromatograms,
// placements, contigs, assemblies, the project tree and the project. The classes they hold
// from other libraries are registered by those libraries' own calls, which the program makes
// at start too. Safe to call more than once; call it at start, before any thread starts.
void RegisterSequencingArchiveClasses();
