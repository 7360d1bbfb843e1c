// The translation of every CDS feature of the real GenBank files against the file's own
// /translation qualifier. The feature table is taken from the file text here, simply (plain
// ranges, joins and complements of the entry's own sequence), to check the genetic code.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "moldata/genetics/GeneticCode.h"
#include "moldata/genetics/SequenceHelpers.h"
#include "tests/support/FileContents.h"

namespace {

// One coding feature as written in the file, with wrapped lines joined. The defaults of 1 stand
// when the feature has no /codon_start or /transl_table. The table number serves the report and
// the final check; it is not passed to the translation.
struct Cds {
    std::string location;
    std::string translation;
    int codonStart = 1;
    int table = 1;
};

struct Entry {
    std::string name;
    std::string sequence;
    std::vector<Cds> cds;
};

// Splits at line feeds and drops one carriage return before each, so files with either line ending
// parse alike. Blank lines are kept, but a final line feed adds no empty line: "a\r\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The entries of a GenBank file: name, sequence, and each CDS with its location, translation,
// codon start and translation table.
std::vector<Entry> ReadEntries(const std::string& text) {
    std::vector<Entry> entries;
    Entry entry;
    bool inFeatures = false;
    bool inSequence = false;
    // Points into entry.cds, whose elements can move when another one is added. It is therefore
    // set anew at each feature key, and openQualifier, which points into the same element, is
    // cleared there too.
    Cds* cds = nullptr;
    std::string* openQualifier = nullptr;  // a quoted value continued on further lines
    bool inLocation = false;
    for (const std::string& line : TextLines(text)) {
        if (line.starts_with("LOCUS")) {
            // Starting from an empty entry keeps the sequence and features of the one before out
            // of this one.
            entry = Entry{};
            std::smatch m;
            if (std::regex_search(line, m, std::regex("^LOCUS +(\\S+)"))) {
                entry.name = m[1];
            }
            continue;
        }
        if (line.starts_with("//")) {
            entries.push_back(entry);
            inFeatures = inSequence = false;
            continue;
        }
        if (line.starts_with("FEATURES")) {
            inFeatures = true;
            continue;
        }
        if (line.starts_with("ORIGIN")) {
            inFeatures = false;
            inSequence = true;
            continue;
        }
        // Sequence lines carry position numbers and blanks between the bases. Keeping letters
        // alone strips both, and lower case gives one form for all files: "  1 ACGT ac" adds
        // "acgtac".
        if (inSequence) {
            for (const char c : line) {
                if (std::isalpha(static_cast<unsigned char>(c))) {
                    entry.sequence += static_cast<char>(std::tolower(c));
                }
            }
            continue;
        }
        // The length test makes the fixed-column reads below valid: offsets 5 and 8 exist, and
        // substr(21) yields at worst an empty text. A short line is skipped, and one that starts
        // in the first column also ends the feature table.
        if (!inFeatures || line.size() < 21) {
            if (!line.empty() && line[0] != ' ') {
                inFeatures = false;
            }
            continue;
        }
        const std::string body = line.substr(21);
        if (line[5] != ' ') {
            // A new feature key.
            openQualifier = nullptr;
            inLocation = false;
            cds = nullptr;
            // The blank after the three letters keeps a longer key that merely begins with CDS
            // from being taken.
            if (line.substr(5, 3) == "CDS" && line[8] == ' ') {
                entry.cds.emplace_back();
                cds = &entry.cds.back();
                cds->location = body;
                inLocation = true;
            }
            continue;
        }
        if (cds == nullptr) {
            continue;
        }
        // This comes before the test for a slash, so a continued line belongs to the open value
        // whatever it starts with. Pieces are joined without a blank, as a wrapped protein needs,
        // and the closing quote is removed when it turns up.
        if (openQualifier != nullptr) {
            *openQualifier += body;
            if (!body.empty() && body.back() == '"') {
                openQualifier->pop_back();
                openQualifier = nullptr;
            }
            continue;
        }
        // A line without a slash extends the location until the first qualifier has been seen.
        // After that it is wrapped text of some other qualifier and is ignored. "join(1..5,"
        // followed by "9..12)" becomes "join(1..5,9..12)".
        if (!body.starts_with("/")) {
            if (inLocation) {
                cds->location += body;
            }
            continue;
        }
        inLocation = false;
        if (body.starts_with("/translation=\"")) {
            // 14 is the length of /translation=" with its opening quote. A value that closes on
            // the same line loses its last quote here; otherwise it stays open for the lines that
            // follow.
            cds->translation = body.substr(14);
            if (!cds->translation.empty() && cds->translation.back() == '"') {
                cds->translation.pop_back();
            } else {
                openQualifier = &cds->translation;
            }
        } else if (body.starts_with("/codon_start=")) {
            cds->codonStart = std::stoi(body.substr(13));
        } else if (body.starts_with("/transl_table=")) {
            cds->table = std::stoi(body.substr(14));
        }
    }
    // The end marker adds a copy but does not clear the entry, so after a complete file the name
    // still equals that of the last one added. Comparing names keeps that entry from being added
    // twice.
    if (!entry.name.empty() && (entries.empty() || entries.back().name != entry.name)) {
        entries.push_back(entry);  // a last entry without its end marker
    }
    return entries;
}

// The coding sequence of a location of plain ranges, joins and complements on the entry's own
// sequence; nothing for remote references, orders, sites or positions outside the sequence.
std::optional<std::string> Spliced(std::string location, const std::string& sequence) {
    // Rejecting these first matters because the code below treats the location as ranges to be
    // joined in the order written.
    if (location.find_first_of(":^") != std::string::npos ||
        location.find("order") != std::string::npos) {
        return std::nullopt;
    }
    bool complement = false;
    // "complement(" has 11 characters, and taking 12 off the size also removes the closing
    // bracket. The outer complement goes before the join, so complement(join(1..3,7..9)) is
    // reduced to 1..3,7..9 with the flag set.
    if (location.starts_with("complement(")) {
        complement = true;
        location = location.substr(11, location.size() - 12);
    }
    if (location.starts_with("join(")) {
        location = location.substr(5, location.size() - 6);
    }
    std::string spliced;
    // Group 1 marks a complemented piece, group 2 is the start and group 4 the end. The signs <
    // and > for open ends are accepted and ignored, and a single position such as 7 counts as
    // 7..7.
    const std::regex part("(complement\\()?<?(-?\\d+)(\\.\\.>?<?(-?\\d+))?\\)?");
    std::size_t at = 0;
    while (at < location.size()) {
        std::size_t comma = location.find(',', at);
        if (comma == std::string::npos) {
            comma = location.size();
        }
        const std::string piece = location.substr(at, comma - at);
        std::smatch m;
        if (!std::regex_match(piece, m, part)) {
            return std::nullopt;
        }
        const long from = std::stol(m[2]);
        const long to = m[4].matched ? std::stol(m[4]) : from;
        // Positions count from 1 and include both ends, so 4..6 becomes offset 3 with length 3.
        // The check must precede substr, where a start below 1 would turn into a huge unsigned
        // offset.
        if (from < 1 || to > static_cast<long>(sequence.size()) || from > to) {
            return std::nullopt;
        }
        std::string bases = sequence.substr(static_cast<std::size_t>(from - 1),
                                            static_cast<std::size_t>(to - from + 1));
        // Only this piece is turned to the other strand; its place among the pieces stays as
        // written.
        if (m[1].matched) {
            std::reverse(bases.begin(), bases.end());
            ComplementSequence(bases);
        }
        spliced += bases;
        at = comma + 1;
    }
    // Turning the joined text as a whole also reverses the order of its pieces: for
    // complement(join(1..3,7..9)) the result begins with the complement of base 9 and ends with
    // that of base 1.
    if (complement) {
        std::reverse(spliced.begin(), spliced.end());
        ComplementSequence(spliced);
    }
    return spliced;
}

TEST(CdsTranslation, RealGenBankFilesAgreeWithTheirTranslations) {
    const char* files[] = {
        "NC_005816.gb",    "arab1.gb",
        "bad_loc_wrap.gb", "cor6_6.gb",
        "noref.gb",        "negative_location.gb",
        "one_of.gb",       "addgene-plasmid-39296-sequence-49545.gbk",
    };
    int compared = 0;
    int equal = 0;
    for (const char* file : files) {
        const std::string text =
            test_support::FileContents(std::string(QV_TESTDATA_DIR) + "/seqfiles/genbank/" + file);
        ASSERT_FALSE(text.empty()) << file;
        for (const Entry& entry : ReadEntries(text)) {
            for (const Cds& cds : entry.cds) {
                // A feature without a protein text has nothing to be compared with.
                if (cds.translation.empty()) {
                    continue;
                }
                // Locations that cannot be spliced are reported, not failed. The minimum count at
                // the end keeps the test from passing when too many are left out.
                const std::optional<std::string> coding = Spliced(cds.location, entry.sequence);
                if (!coding) {
                    std::cout << file << " " << entry.name << " " << cds.location
                              << ": location not taken here\n";
                    continue;
                }
                // The codon start counts from 1, so a value of 2 skips one base. The translation
                // comes back in lower case and is raised to match the file's letters.
                std::string protein =
                    TranslateSequence(coding->substr(static_cast<std::size_t>(cds.codonStart - 1)));
                for (char& c : protein) {
                    c = static_cast<char>(std::toupper(c));
                }
                if (!protein.empty() && protein.back() == '*') {
                    protein.pop_back();  // the stop codon is not part of the translation
                }
                ++compared;
                if (protein == cds.translation) {
                    ++equal;
                    continue;
                }
                // A start codon other than ATG is translated as M when it starts the protein.
                const bool alternativeStart = cds.location.find('<') == std::string::npos &&
                                              protein.size() == cds.translation.size() &&
                                              cds.translation[0] == 'M' &&
                                              protein.substr(1) == cds.translation.substr(1);
                // The codon is printed from the spliced text, at the same offset the translation
                // started from, so a deviating start can be judged from the output.
                std::cout << file << " " << entry.name << " " << cds.location << " (table "
                          << cds.table << "): "
                          << (alternativeStart
                                  ? "alternative start codon " +
                                        coding->substr(static_cast<std::size_t>(cds.codonStart - 1),
                                                       3)
                                  : "differs")
                          << "\n";
                // A difference is accepted solely in the first residue and under tables 1 and 11.
                // A location holding < gets no such allowance, since its true start lies outside
                // the range.
                EXPECT_TRUE(alternativeStart && (cds.table == 11 || cds.table == 1))
                    << file << " " << cds.location << "\n  ours:  " << protein
                    << "\n  file:  " << cds.translation;
            }
        }
    }
    std::cout << compared << " CDS translations compared, " << equal << " equal\n";
    EXPECT_GE(compared, 30);
}

}  // namespace
