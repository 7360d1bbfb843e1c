#pragma once

// Registers the archive classes of the molecule model with the archive's class registry. Safe
// to call more than once; call it before any thread starts.
void RegisterMoldataArchiveClasses();
