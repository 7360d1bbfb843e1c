/*
 * Helpers that move molecules between text and CKyMol for the flat-file tests, and a small parser
 * of their own for expected values. ReadText and ReadFile open a stream and hand it to ReadStream,
 * which calls the reader of the wanted format until it stops answering a molecule or the limit is
 * reached. WriteText goes the other way through a stream in memory. StatedEntries scans a file
 * without using CKyMol, so that its results can serve as an independent check on the readers.
 */
#include "tests/moldata/flatfile/FlatFileTestSupport.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"
#include "tests/moldata/features/FeatureTestSupport.h"

namespace flatfile_test {

namespace {

// Strips CR as well as blanks, because getline leaves the CR of a CRLF file at the end of the
// line. Text with nothing else in it gives an empty string.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \r");
    const std::size_t last = text.find_last_not_of(" \r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

ReadOutcome ReadStream(CKyStream& stream, std::int32_t type, Format format, int limit) {
    ReadOutcome outcome;
    for (int i = 0; i < limit; ++i) {
        // Each entry gets a new molecule, which is kept only if the reader completes it; a failed
        // one is dropped and just its answer stays in `last`.
        auto molecule = std::make_unique<CKyMol>(type);
        int result = 0;
        switch (format) {
            case Format::genBank:
                result = molecule->ReadGenBank(stream, outcome.lines);
                break;
            case Format::embl:
                result = molecule->ReadEMBL(stream, outcome.lines);
                break;
            case Format::fasta:
                result = molecule->ReadFASTA(stream, outcome.lines);
                break;
        }
        // Stored before the check, so `last` holds the answer that ended the loop, or
        // seqReadMolecule if the limit did.
        outcome.last = result;
        if (result != seqReadMolecule) {
            break;
        }
        outcome.molecules.push_back(std::move(molecule));
    }
    return outcome;
}

}  // namespace

ReadOutcome ReadText(const std::string& text, std::int32_t type, Format format, int limit) {
    // The stream gets its own copy of the text, so the caller's string stays untouched.
    CKyStream stream(std::make_unique<std::string>(text), 0);
    return ReadStream(stream, type, format, limit);
}

ReadOutcome ReadFile(const std::string& path, std::int32_t type, Format format) {
    CKyStream stream(path, CKyFile::modeRead);
    return ReadStream(stream, type, format, 1000);
}

std::string WriteText(CKyMol& molecule, Format format) {
    CKyStream out(4096);
    switch (format) {
        case Format::genBank:
            molecule.WriteGenBank(out, 2, 2);
            break;
        case Format::embl:
            molecule.WriteEMBL(out, 2, 2);
            break;
        case Format::fasta:
            molecule.WriteFASTA(out, 2, 2);
            break;
    }
    // If the stream hands over no buffer, the result is an empty string, which then fails the
    // caller's comparison instead of throwing.
    return out.TakeBuffer().value_or("");
}

std::vector<StatedEntry> StatedEntries(const std::string& path, Format format) {
    std::vector<StatedEntry> entries;
    std::istringstream in(feature_test::ReadWholeFile(path));
    bool inSequence = false;
    for (std::string line; std::getline(in, line);) {
        if (format == Format::genBank && line.starts_with("LOCUS")) {
            // A result of 0 is taken to mean that the line has no " bp", and the length is then
            // looked for in front of " aa", as in protein entries.
            const std::int32_t bp = feature_test::NumberBefore(line, " bp");
            entries.push_back({bp != 0 ? bp : feature_test::NumberBefore(line, " aa"), "", ""});
            // A new entry ends the previous sequence even if its closing "//" is missing.
            inSequence = false;
        } else if (format == Format::embl && line.starts_with("ID ")) {
            const std::int32_t bp = feature_test::NumberBefore(line, "BP.");
            entries.push_back({bp != 0 ? bp : feature_test::NumberBefore(line, "AA."), "", ""});
            inSequence = false;
        } else if (format == Format::genBank && line.starts_with("  ORGANISM") &&
                   !entries.empty()) {
            // The name starts in column 13. The minimum keeps substr from throwing on a line
            // shorter than 12 characters, since "  ORGANISM" alone has 10.
            entries.back().organism = Trimmed(line.substr(std::min<std::size_t>(line.size(), 12)));
        } else if (format == Format::embl && line.starts_with("OS   ") && !entries.empty()) {
            std::string& organism = entries.back().organism;
            // An organism may run over several OS lines; the trimmed pieces are joined with one
            // blank.
            organism += (organism.empty() ? "" : " ") + Trimmed(line.substr(5));
        } else if (line.starts_with("//")) {
            inSequence = false;
        } else if (line.starts_with(format == Format::genBank ? "ORIGIN" : "SQ ")) {
            // Takes effect from the next line on, so the letters of the ORIGIN or SQ line itself
            // do not get into the sequence.
            inSequence = true;
        } else if (inSequence && !entries.empty()) {
            for (const char c : line) {
                // Position numbers and blanks are passed over. The cast is needed because isalpha
                // and tolower are undefined for negative char values.
                if (std::isalpha(static_cast<unsigned char>(c))) {
                    entries.back().sequence +=
                        static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
            }
        }
    }
    return entries;
}

}  // namespace flatfile_test
