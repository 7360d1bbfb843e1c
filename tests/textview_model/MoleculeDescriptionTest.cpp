// The molecule description: its folders and lines for made-up molecules that show each rule,
// and for real GenBank, EMBL and SWISS-PROT entries, whose text export is held against the
// entry's own fields read straight from the file.

#include "textview/model/MoleculeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "moldata/model/KyMol.h"
#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"
#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/OutlineController.h"

namespace {

using namespace textview;

// The first two numbers are types that have display names, CDS and Gene; the third has none, which
// the grouping test relies on.
constexpr int kCds = 4;
constexpr int kGene = 60;
constexpr int kUnknownType = 9999;

// Counts the letters: each residue weighs 100 and every share is its count's.
class FakeProteinCalculations final : public ProteinCalculations {
public:
    void CalcProteinParameters(std::string_view sequence, std::uint32_t length,
                               CProtPar& p) const override {
        // Seven residues give 700.00 and five give 500.00, so the exported weight tells whether an
        // analysis was refilled after its sequence changed.
        p.molecularWeight = 100.0 * length;
        p.extinction =
            static_cast<std::uint32_t>(std::count(sequence.begin(), sequence.end(), 'W'));
        p.isoelectricPoint = 0;
    }
    void CalcAminoAcidComposition(std::string_view sequence, std::uint32_t length,
                                  CProtComp& c) const override {
        // The sequence is cut to length, and a shorter one is taken whole. Letters outside the
        // alphabet are skipped. Counts are added to what the structure already holds, so it must
        // arrive zeroed.
        for (const char letter : sequence.substr(0, length)) {
            const std::size_t at = aminoAcidAlphabet.find(letter);
            if (at != std::string_view::npos)
                ++c.counts[at];
        }
    }
};

// The view keeps working with the resources and the list, so both are declared before it and
// outlive it. The calculations are handed to an output stream by pointer and must last as long as
// that stream.
class MoleculeDescription : public ::testing::Test {
protected:
    // Builds the molecule's outline from an empty view and returns its whole plain text. A failed
    // export marks the test as failed and gives an empty string, so the caller's checks still run.
    std::string Describe(const CKyMol& molecule) {
        view.Reset();
        CTVOutputStream out(view);
        out.SetProteinCalculations(&calculations);
        out.WriteMolecule(molecule);
        // A closed folder is exported as its caption alone, so everything is opened first; the
        // protein analysis, for one, is left closed by the writer.
        view.ExpandAll();
        const auto text = view.WriteToMemory(CTVWriter::plainText, false);
        EXPECT_TRUE(text.ok());
        return text.ok() ? text.value() : std::string();
    }
    // The usable flag decides whether the feature is listed under the map or under the features
    // not shown on it. The molecule takes ownership, and features keep the order in which they are
    // added.
    static void AddFeature(CKyMol& molecule, int type, int start, int end, bool usable,
                           const char* label = "") {
        auto feature = std::make_unique<CKyFeature>();
        feature->m_feature_type = type;
        feature->m_start = start;
        feature->m_end = end;
        feature->m_usable = usable ? 1 : 0;
        feature->m_name = label;
        molecule.m_features.push_back(std::move(feature));
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    textview_test::Resources r;
    textview_test::FakeOutlineList list;
    OutlineController view{r.resources, list};
    FakeProteinCalculations calculations;
};

TEST_F(MoleculeDescription, TheGeneralDescriptionNamesKindTopologyAndLength) {
    struct Case {
        std::int32_t seqKind;
        std::int32_t rna;
        std::int32_t linear;
        const char* line;
    };
    // A linear value of 0 or 1 names the topology; another value such as 7 leaves the word out and
    // two spaces remain. The protein has linear set to 1 yet names no topology, and its length is
    // counted in AA instead of BP.
    const Case cases[] = {
        {CKyBioObj::nucleotides, 0, 0, "  DNA Circular 5000 BP\r\n"},
        {CKyBioObj::nucleotides, 1, 1, "  RNA Linear 5000 BP\r\n"},
        {CKyBioObj::nucleotides, 0, 7, "  DNA  5000 BP\r\n"},
        {CKyBioObj::aminoAcids, 0, 1, "  Protein 5000 AA\r\n"},
    };
    for (const Case& c : cases) {
        CKyMol molecule(1, std::string(5000, 'A'), "", "m");
        molecule.m_seq_kind = c.seqKind;
        molecule.m_rna = c.rna;
        molecule.m_linear = c.linear;
        const std::string text = Describe(molecule);
        // Searching backwards from position 0 can match only at the very start, so nothing may
        // come before this heading and line.
        EXPECT_EQ(text.rfind(std::string("General Description\r\n") + c.line, 0), 0u) << text;
        // Without features neither feature folder is written.
        EXPECT_FALSE(Has(text, "Feature Map"));
        EXPECT_FALSE(Has(text, "Imported Features"));
    }
}

TEST_F(MoleculeDescription, FeaturesAreGroupedByTypeAndWhetherTheMapShowsThem) {
    CKyMol molecule(1, std::string(100, 'A'), "", "plasmid");
    // The CDS features are added with a gene between them, so one folder of three shows that
    // grouping goes by type and not by neighbours.
    AddFeature(molecule, kCds, 1, 10, true, "first");
    AddFeature(molecule, kGene, 5, 8, true, "g");
    AddFeature(molecule, kCds, 20, 30, true, "second");
    AddFeature(molecule, kCds, 40, 50, false, "unplaced");
    AddFeature(molecule, kCds, 60, 70, true, "third");
    AddFeature(molecule, kUnknownType, 1, 2, true, "unknown");
    const std::string text = Describe(molecule);
    // This part runs to the end of the export and so includes the unmapped features too; the
    // totals in the captions tell the two CDS folders apart. If a heading is absent, substr throws
    // and the test fails.
    const std::string map = text.substr(text.find("Feature Map\r\n"));
    const std::string off = text.substr(text.find("Imported Features Not Shown on Map\r\n"));
    EXPECT_TRUE(Has(map, "  CDS (3 total)\r\n    first\r\n      Start:1 End:10\r\n"));
    EXPECT_TRUE(Has(map, "    second\r\n") && Has(map, "    third\r\n"));
    EXPECT_TRUE(Has(map, "  Gene (1 total)\r\n"));
    EXPECT_EQ(off,
              "Imported Features Not Shown on Map\r\n  CDS (1 total)\r\n    unplaced\r\n"
              "      Start:40 End:50\r\n");
    // A type without a display name gets no folder, and its features are not written.
    EXPECT_FALSE(Has(text, "unknown"));

    // The feature folders keep the molecule and range they show, and the map's are marked.
    const CParagraph* featureMap = view.Root()->GetChildAt(view.Root()->GetChildCount() - 2);
    // The unmapped features come last, so the map is the second child from the end. Its child 0 is
    // the CDS folder, whose child 1 is the second CDS added.
    const auto* folder =
        dynamic_cast<const CFeatureFolderPar*>(featureMap->GetChildAt(0)->GetChildAt(1));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetCaption(), "second");
    EXPECT_EQ(folder->MoleculeName(), "plasmid");
    EXPECT_EQ(std::pair(folder->Start(), folder->End()), std::pair(20, 30));
    // The mark is the lowest flag bit, and the Start and End line inside the feature folder
    // carries it as well as the folder.
    EXPECT_EQ(folder->GetFlags() & 1u, 1u);
    EXPECT_EQ(folder->GetChildAt(0)->GetFlags() & 1u, 1u);
}

TEST_F(MoleculeDescription, AFeatureShowsItsStrandEndsLocationAndQualifiers) {
    CKyMol molecule(1, std::string(100, 'A'), "", "m");
    AddFeature(molecule, kCds, 10, 90, true, "orf");
    CKyFeature& f = *molecule.m_features.back();
    f.m_complement = 1;
    f.m_description = "a note";
    // Zero in either exact field means that the feature runs on past that end, which brings the
    // matching line into the text.
    f.m_start_exact = 0;
    f.m_end_exact = 0;
    f.m_location = "complement(<10..>90)";
    f.m_qualifiers = {"/gene=\"orf\"", "/db_xref=\"taxon:9606\""};
    const std::string text = Describe(molecule);
    EXPECT_TRUE(Has(text,
                    "    orf\r\n"
                    "      Start:10 End:90 (Complementary)\r\n"
                    "      a note\r\n"
                    "      Feature extends beyond the specified start point\r\n"
                    "      Feature extends beyond the specified end point\r\n"
                    "      Original location description:\r\n"
                    "        complement(<10..>90)\r\n"
                    "      Qualifiers:\r\n"
                    "        /gene=\"orf\"\r\n"))
        << text;
    // The cross-reference is looked for by its value alone, apart from the block above, so the
    // test does not fix the rest of that line.
    EXPECT_TRUE(Has(text, "taxon:9606"));
}

TEST_F(MoleculeDescription, AProteinsAnalysisEndsClosedAndIsRefilledInPlace) {
    CKyMol protein(CKyBioObj::proteinMolecule, "MKWWA", "", "p");
    view.Reset();
    CTVOutputStream out(view);
    out.SetProteinCalculations(&calculations);
    out.WriteProteinAnalysis(protein, false);
    CParagraph* analysis = view.Root()->GetChildAt(0);
    EXPECT_EQ(analysis->GetItemData(), CTVOutputStream::kAnalysisItemData);
    EXPECT_TRUE(analysis->IsClosed());
    // The row count is kept to show below that a refill replaces the rows: appending would raise
    // it, and a second analysis would give the root another child.
    const int rows = analysis->GetChildCount();

    protein.m_sequence = "MKWWAAA";
    // The length is a field of its own and does not follow the sequence, so both are set together.
    protein.m_length = 7;
    out.WriteProteinAnalysis(protein, true);
    ASSERT_EQ(view.Root()->GetChildCount(), 1);
    EXPECT_EQ(view.Root()->GetChildAt(0), analysis);
    EXPECT_EQ(analysis->GetChildCount(), rows);
    view.ExpandAll();
    const auto text = view.WriteToMemory(CTVWriter::plainText, false);
    ASSERT_TRUE(text.ok());
    // MKWWAAA has three A and two W, which also make the 5 hydrophobic residues, since M and K are
    // not in that group. The old sequence had one A and would give 3 there.
    for (const char* part :
         {"Length", "7 aa", "700.00 m.w.", "A Ala", "3", "W Trp", "2", "Hydrophobic (AILFWV)", "5"})
        EXPECT_TRUE(Has(text.value(), part)) << part;

    // A nucleotide molecule, or no calculations, gives no analysis.
    CKyMol dna(1, "ACGT", "", "d");
    out.WriteProteinAnalysis(dna, true);
    out.SetProteinCalculations(nullptr);
    out.WriteProteinAnalysis(protein, false);
    // Neither call may touch the tree: the first asks for a refill with DNA, the second for a new
    // analysis of a protein without calculations, and the one folder from before remains.
    EXPECT_EQ(view.Root()->GetChildCount(), 1);
}

// --- Real entries ----------------------------------------------------------------------------

std::string Trim(const std::string& text) {
    // If the text is empty or blank, both searches find nothing, so the check on the first covers
    // the last as well.
    const std::size_t first = text.find_first_not_of(" \t\r");
    const std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Letters and digits only, in lower case: a file's feature key and its display name agree so.
std::string Folded(const std::string& text) {
    // For example "misc_feature" becomes "miscfeature". The casts are needed because the character
    // functions are undefined for negative values, which a plain char may hold.
    std::string out;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// What an entry says of itself, read from its lines without the program's readers.
struct EntryFields {
    std::string accession;
    std::string definition;
    std::string organism;
    // Titles stay as separate lines because the test looks for each line on its own, while a
    // definition is joined and sought as a whole.
    std::vector<std::string> titleLines;
    std::vector<std::pair<std::string, std::string>> features;  // key, location
};

// The layout of one flat-file kind: the codes of its lines and where their texts start.
struct EntryLayout {
    const char* accession;
    const char* definition;
    const char* organism;
    const char* title;
    const char* features;  // the prefix of a feature-table line
    // GenBank texts start at 12 and EMBL texts at 5; ReadFields also takes the value 12 as the
    // sign of a GenBank layout.
    std::size_t textColumn;
    std::size_t featureColumn;  // where a feature's location starts
};
constexpr EntryLayout kGenBankLayout{
    "ACCESSION", "DEFINITION", "  ORGANISM", "  TITLE", "     ", 12, 21};
constexpr EntryLayout kEmblLayout{"AC", "DE", "OS", "RT", "FT   ", 5, 21};

// Goes through the file once with three pieces of state: the field whose lines continue, whether
// the feature table is open, and whether a location may still go on. A file that cannot be opened
// gives empty fields, which the test rejects.
EntryFields ReadFields(const std::string& path, const EntryLayout& layout) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    EntryFields fields;
    const std::string indent(layout.textColumn, ' ');
    std::string block;  // the code whose lines continue
    bool inFeatures = false;
    bool inLocation = false;
    const auto starts = [&line](const std::string& prefix) { return line.rfind(prefix, 0) == 0; };
    while (std::getline(file, line)) {
        // The file is opened in binary, so a carriage return before the line feed stays on the
        // line and is taken off here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string text =
            Trim(line.size() > layout.textColumn ? line.substr(layout.textColumn) : "");
        // GenBank continues a field on indented lines, EMBL repeats the field's code.
        const bool continues = layout.textColumn == 12 ? starts(indent) : false;
        for (const char* code :
             {layout.accession, layout.definition, layout.organism, layout.title}) {
            // The code must be followed by a space, so a longer word that merely begins with it
            // does not open the field.
            if (starts(code) && line.size() > std::string(code).size() &&
                line[std::string(code).size()] == ' ')
                block = code;
        }
        // The field ends at a line that neither continues it nor repeats its code. In GenBank a
        // line indented by 12 keeps it open, and the next heading closes it; in EMBL each line
        // must carry the code again.
        if (!continues && !starts(block + " "))
            block.clear();
        if (block == layout.accession && fields.accession.empty()) {
            // Just the first accession counts: the first word, without its closing semicolon, so
            // "A1; B2;" gives "A1".
            std::istringstream words(text);
            words >> fields.accession;
            while (!fields.accession.empty() && fields.accession.back() == ';')
                fields.accession.pop_back();
        } else if (block == layout.definition) {
            fields.definition += (fields.definition.empty() ? "" : " ") + text;
        } else if (block == layout.organism && fields.organism.empty()) {
            fields.organism = text.back() == '.' ? text.substr(0, text.size() - 1) : text;
        } else if (block == layout.title && !text.empty() && text != ";") {
            // A title line holding a lone semicolon is how EMBL marks a reference without a title,
            // so there is no text to look for.
            fields.titleLines.push_back(text);
        }
        if (starts("FEATURES") || starts("FT   "))
            inFeatures = true;
        // The sequence lines after ORIGIN are indented like feature lines and would be read as
        // features if the table stayed open.
        if (starts("ORIGIN") || starts("SQ   ") || starts("CONTIG"))
            inFeatures = false;
        if (!inFeatures || !starts(layout.features) || line.size() <= layout.featureColumn)
            continue;
        // The key lies between column 5 and the location column, so a line for a CDS at 1..10
        // splits into "CDS" and "1..10". A blank key means the line belongs to the feature before
        // it.
        const std::string key = Trim(line.substr(5, layout.featureColumn - 5));
        const std::string rest = Trim(line.substr(layout.featureColumn));
        if (!key.empty()) {
            fields.features.emplace_back(key, rest);
            inLocation = true;
        } else if (rest.rfind('/', 0) == 0) {
            // The first qualifier ends the location, and its own further lines are then ignored
            // because they no longer count as location text.
            inLocation = false;
        } else if (inLocation) {
            // Parts are joined without a space, so "join(1..5," and "8..9)" become
            // "join(1..5,8..9)". The flag is raised only after a feature has been added, so the
            // list has a last element here.
            fields.features.back().second += rest;
        }
    }
    return fields;
}

// One feature of an exported description: its type folder, its range and its location text.
struct ExportedFeature {
    std::string type;
    std::string range;
    std::string location;
};

// Reads the features back out of the exported text. A type caption holds for the Start lines below
// it, and a location is attached to the feature whose Start line came last.
std::vector<ExportedFeature> ExportedFeatures(const std::string& text) {
    std::vector<ExportedFeature> out;
    std::istringstream lines(text);
    std::string line;
    std::string type;
    bool locationNext = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t total = line.find(" total)");
        // Type captions are indented by exactly two spaces. In "  CDS (3 total)" the last " ("
        // before the total is at 5, so the three characters from 2 on are the type; parentheses
        // within a type name would stay in it.
        if (line.rfind("  ", 0) == 0 && line[2] != ' ' && total != std::string::npos)
            type = line.substr(2, line.rfind(" (", total) - 2);
        if (Trim(line).rfind("Start:", 0) == 0)
            out.push_back({type, Trim(line), ""});
        if (locationNext)
            out.back().location = Trim(line);
        // Set after the check above, so the flag acts on the line that follows the heading and is
        // cleared again once that line is read.
        locationNext = Trim(line) == "Original location description:";
    }
    return out;
}

// "Start:a End:b" of a location's first and last positions.
std::string RangeOf(const std::string& location) {
    // Digits gather in the last string, and another character closes it if it has any.
    // "complement(<10..>90)" gives 10, 90 and an empty string that is dropped, so the result is
    // "Start:10 End:90". A single position serves as both start and end, and text without digits
    // gives an empty result.
    std::vector<std::string> numbers(1);
    for (const char c : location) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0)
            numbers.back() += c;
        else if (!numbers.back().empty())
            numbers.emplace_back();
    }
    if (numbers.back().empty())
        numbers.pop_back();
    return numbers.empty() ? std::string() : "Start:" + numbers.front() + " End:" + numbers.back();
}

// The embl flag picks the reader, which also serves the SWISS-PROT entry. The type goes to the
// molecule's constructor and decides whether the test compares the file's keys with the type
// names.
struct RealEntry {
    const char* file;
    EntryLayout layout;
    std::int32_t type;
    bool embl;
};

class RealEntryDescription : public MoleculeDescription,
                             public ::testing::WithParamInterface<RealEntry> {};

TEST_P(RealEntryDescription, ShowsTheEntrysOwnFields) {
    const RealEntry& entry = GetParam();
    const std::string path = std::string(QV_TESTDATA_DIR) + "/seqfiles/" + entry.file;
    CKyStream stream(path, CKyFile::modeRead);
    CKyMol molecule(entry.type);
    int lines = 0;
    const SeqReadResult read =
        entry.embl ? molecule.ReadEMBL(stream, lines) : molecule.ReadGenBank(stream, lines);
    ASSERT_EQ(read, seqReadMolecule);
    const EntryFields fields = ReadFields(path, entry.layout);
    // An empty string is found in every text, and an empty list is never looped over, so without
    // these checks the comparisons below could pass with nothing compared.
    ASSERT_FALSE(fields.accession.empty());
    ASSERT_FALSE(fields.titleLines.empty());
    ASSERT_FALSE(fields.features.empty());

    const std::string text = Describe(molecule);
    EXPECT_TRUE(Has(text, fields.accession)) << fields.accession;
    EXPECT_TRUE(Has(text, fields.definition)) << fields.definition;
    EXPECT_TRUE(Has(text, fields.organism)) << fields.organism;
    for (const std::string& title : fields.titleLines)
        EXPECT_TRUE(Has(text, title)) << title;
    // Each feature of the file is shown once, under one type folder per key of the file.
    std::vector<ExportedFeature> exported = ExportedFeatures(text);
    EXPECT_EQ(exported.size(), molecule.m_features.size());
    std::map<std::string, std::string> typeOfKey;
    std::size_t shown = 0;
    for (const auto& [key, location] : fields.features) {
        // The location text identifies a feature when the description shows one; otherwise its
        // range does. The range is compared as a prefix because the exported line may go on with
        // the strand. The location is captured under its own name because a structured binding
        // cannot be captured directly in C++17.
        const auto match =
            std::find_if(exported.begin(), exported.end(), [&location = location](const auto& e) {
                return e.location.empty() ? e.range.rfind(RangeOf(location), 0) == 0
                                          : e.location == location;
            });
        // A feature of the file may be absent only if the reader reports that it left some out;
        // the sum after the loop checks how many.
        if (match == exported.end()) {
            EXPECT_GT(molecule.m_features_left_out, 0) << key << " " << location;
            continue;
        }
        ++shown;
        // The first feature with a key fixes the type expected for it, as emplace leaves an
        // existing entry alone. Later features with that key must be found under the same type.
        const auto [known, added] = typeOfKey.emplace(key, match->type);
        EXPECT_EQ(known->second, match->type) << key;
        // The file's own keys and the type names agree but for case and punctuation, except
        // SWISS-PROT's abbreviations.
        if (entry.type == 1) {
            EXPECT_EQ(Folded(match->type), Folded(key));
        }
        // A matched feature is removed so that two features at the same location need two exported
        // ones. This comes last because it invalidates the iterator.
        exported.erase(match);
    }
    // Only the features the reader left out are missing.
    EXPECT_EQ(shown + static_cast<std::size_t>(molecule.m_features_left_out),
              fields.features.size());
    // This is the other direction: inserting a type twice fails, so two keys of the file cannot
    // share one type folder.
    std::set<std::string> types;
    for (const auto& [key, type] : typeOfKey)
        EXPECT_TRUE(types.insert(type).second) << type << " shows two keys";
    // The whole export is printed only after a failure, when it is needed to see what was shown
    // instead.
    if (HasFailure())
        std::cerr << text;
}

// The test runs once for each entry, three of nucleotides and one protein. SWISS-PROT uses the
// EMBL layout because its line codes and columns for these fields are the same.
INSTANTIATE_TEST_SUITE_P(
    Entries, RealEntryDescription,
    ::testing::Values(RealEntry{"genbank/iro.gb", kGenBankLayout, 1, false},
                      RealEntry{"genbank/NC_005816.gb", kGenBankLayout, 1, false},
                      RealEntry{"embl/TRBG361.embl", kEmblLayout, 1, true},
                      RealEntry{"swissprot/Q13454.txt", kEmblLayout, 2, true}));

}  // namespace
