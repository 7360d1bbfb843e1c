#pragma once

// Helpers of the flat-file tests: reading every entry of a text or file, writing an entry, and
// what a real file states about each of its entries, taken straight from its lines.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/model/KyMol.h"
#include "moldata/model/SeqReadResult.h"

namespace flatfile_test {

enum class Format { genBank, embl, fasta };

struct ReadOutcome {
    std::vector<std::unique_ptr<CKyMol>> molecules;  // the entries read (result 100)
    int last = 0;                                    // the result that ended the reading
    int lines = 0;                                   // the line counter at the end
};

// Reads entries into molecules of the given type until a result other than 100 (at most
// `limit` entries).
ReadOutcome ReadText(const std::string& text, std::int32_t type, Format format, int limit = 1000);
ReadOutcome ReadFile(const std::string& path, std::int32_t type, Format format);
// One entry as the writer of the format writes it.
std::string WriteText(CKyMol& molecule, Format format);

// What a real GenBank or EMBL file says of each entry: the length on its LOCUS or ID line, the
// letters of its sequence block and its organism line's text (ORGANISM, or the OS lines joined
// by blanks).
struct StatedEntry {
    std::int32_t length = 0;
    std::string sequence;  // lower case
    std::string organism;
};
std::vector<StatedEntry> StatedEntries(const std::string& path, Format format);

}  // namespace flatfile_test
