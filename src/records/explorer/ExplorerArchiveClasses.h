#pragma once

// Registers the archive classes of the explorer's records (the object descriptor that tree
// nodes and contigs keep). Safe to call more than once; call it at start, before any thread
// starts.
void RegisterExplorerArchiveClasses();
