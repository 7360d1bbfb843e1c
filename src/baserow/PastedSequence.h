#pragma once

// The bases of text pasted into a read or an alignment: the text is read as a sequence file would
// be (its format recognised by its content: FASTA, GenBank, EMBL or raw nucleotides), through a
// temporary file that is removed afterwards, and the first entry's bases are the paste.

#include <string>

#include "platform/Result.h"

// The message a user sees for text that holds no sequence.
inline constexpr const char* kInvalidPasteText = "Can't paste because of invalid sequence format";

// The first entry's bases; kInvalidPasteText when the text holds none.
platform::Result<std::string> ReadPastedSequence(const std::string& text);
