#pragma once

// Registers every archive class of the program's core with the archive's class registry: the
// one place where registration happens. Safe to call more than once; call it at start, before
// any thread starts, and before reading or writing any file.
void RegisterArchiveClasses();
