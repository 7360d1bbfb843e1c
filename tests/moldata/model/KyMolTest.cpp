/*
 * Pins the archive text of a molecule and the rules for copying, clearing, truncating and
 * regrouping it. One helper fills a molecule, and the expected text is assembled from string
 * pieces that repeat its values, so a change to the helper needs the same change in the pieces.
 * The tests for older, newer, unknown and misplaced content splice other text into those pieces
 * and read the result. Reading is mostly checked by writing the object again and comparing the
 * bytes, backed by checks of single members. Construction, clearing, group replacement and
 * truncation are tested in memory, without an archive.
 */
#include "moldata/model/KyMol.h"

#include <gtest/gtest.h>

#include "moldata/model/KyEnz.h"
#include "tests/moldata/model/ModelTestSupport.h"

namespace {

using namespace model_test;

// Reading looks classes up by their archive names, so the tests depend on the registration that
// the base fixture does before the first of them runs.
class KyMolTest : public ModelTest {};

// A molecule with one distinct value in every member.
void Fill(CKyMol& mol) {
    // These values are spelled out again in the expected text: m_id, m_name, m_created and
    // m_modified, for example, become "DBObj|7|pUC|||||-5|754790400". Two differing members
    // swapped by the writer would therefore show up as a text difference.
    mol.m_id = "7";
    mol.m_name = "pUC";
    mol.m_created = -5;
    mol.m_modified = 754790400;
    mol.m_description = "cloning vector";
    mol.m_keywords = {"kw"};
    mol.m_comments = {"c1", "c2"};
    mol.m_reference_lines = {"REFERENCE 1"};
    mol.m_user_fields.push_back(std::make_unique<CUserField>("Lab", 3));
    mol.m_author.m_name = "Ann";
    mol.m_linear = 1;
    mol.m_length = 4;
    auto feature = std::make_unique<CKyFeature>();
    feature->m_name = "lacZ";
    feature->m_feature_type = 5;
    feature->m_alt_type = 5;
    feature->m_complement = 1;
    feature->m_start = 2;
    feature->m_end = 3;
    feature->m_imported = 1;
    // With zero here the feature's own row reads "1|2|3|1|1|0|1" before the location, so this flag
    // can be told from the ones around it.
    feature->m_start_exact = 0;
    feature->m_location = "complement(2..3)";
    feature->m_qualifiers = {"/gene=lacZ"};
    // Start 0 and length 1, stored as "CLocSeg|0|1". StoredForm reads the length back and
    // CopyLeavesAnalysesBehind relies on the start being 0.
    feature->m_segments.push_back(std::make_unique<CLocSeg>(0, 1));
    mol.m_features.push_back(std::move(feature));
    mol.m_sequence = "ACGT";
    mol.m_origdb = "GB";
    mol.m_data_class = "STD";
    mol.m_accessions = {"L09137"};
    mol.m_nid = "g1";
    mol.m_date = "01-JAN-2000";
    mol.m_source = "synthetic";
    mol.m_gene_lines = {"GN1"};
    mol.m_ssbm_value = 9;
    mol.m_db_refs = {"DR1"};
    mol.m_division = "SYN";
    mol.m_gene_names = {"lacZ"};
    mol.m_organisms = {"E. coli"};
    mol.m_common_names = {"bug"};
    mol.m_organelles = {"none"};
    mol.m_lineage = {"Bacteria", "Proteobacteria"};
    auto group = std::make_unique<CKyAnalysisGroup>();
    group->m_name = "grp";
    group->m_group_text = "gt";
    mol.m_analysis_groups.push_back(std::move(group));
    mol.m_analysis_name = {"an"};
    mol.m_analysis_id = {"ai"};
    mol.m_origdbsrclines = {"src"};
    // The bar is also the archive's field separator, so this value has to be escaped. It is stored
    // as "ORVREPLTYPE\v1" with a backslash and a v in place of the bar, and must come back with
    // the bar.
    mol.m_orvlspecifics = {"ORVREPLTYPE|1"};
    mol.m_spare_list1 = {"s1"};
    mol.m_spare_list2 = {"s2"};
}

// A derived object opens with its base object, so the molecule nests BioObject, which nests DBObj.
// Fields that follow "end" on the same line belong to the enclosing object: in "end|1|0|" the
// DBObj is closed and the 1 is the BioObject's m_type. Each line starts with its line break
// instead of ending in one, so pieces can be joined without a separator. The pieces below are
// built from this one and must stay after it, because constants of one source file are initialised
// in the order they are defined.
const std::string bioObjectPart =
    "\nobj|BioObject"
    "\nobj|DBObj|7|pUC|||||-5|754790400|cloning vector"
    "\nend|1|0|"
    "\nobj|String*|1|kw"
    "\nend"
    "\nobj|String*|2|c1|c2"
    "\nend"
    "\nobj|String*|1|REFERENCE 1"
    "\nend"
    "\nobj|Object*|1"
    "\nobj|UserField|Lab|3"
    "\nobj|String*|0"
    "\nend"
    "\nend"
    "\nend"
    "\nobj|CreatorData||||||||Ann||"
    "\nend"
    "\nobj|CreatorData||||||||||"
    "\nend";

// Everything up to and including the analysis-group list.
const std::string moleculeHead = bioObjectPart +
                                 "\nend|1|0|4"
                                 "\nobj|Object*|1"
                                 "\nobj|Feature"
                                 "\nobj|DBObj||lacZ|||||0|0|"
                                 "\nend|5|5|||1|2|3|1|1|0|1|complement(2..3)"
                                 "\nobj|String*|1|/gene=lacZ"
                                 "\nend|0||"
                                 "\nobj|Object*|1"
                                 "\nobj|CLocSeg|0|1"
                                 "\nend"
                                 "\nend"
                                 "\nend"
                                 "\nend|ACGT|GB|STD"
                                 "\nobj|String*|1|L09137"
                                 "\nend|g1|01-JAN-2000|synthetic"
                                 "\nobj|String*|1|GN1"
                                 "\nend|9"
                                 "\nobj|String*|1|DR1"
                                 "\nend|SYN"
                                 "\nobj|String*|1|lacZ"
                                 "\nend"
                                 "\nobj|String*|1|E. coli"
                                 "\nend"
                                 "\nobj|String*|1|bug"
                                 "\nend"
                                 "\nobj|String*|1|none"
                                 "\nend"
                                 "\nobj|String*|2|Bacteria|Proteobacteria"
                                 "\nend"
                                 "\nobj|Object*|1"
                                 "\nobj|RhAnalysisGroup"
                                 "\nobj|DBObj||grp|||||0|0|"
                                 "\nend|gt"
                                 "\nend"
                                 "\nend";

// Three pairs of lists that follow the analysis groups: the analysis names and ids, the source and
// "orvl" lines, then the two spare lists. They are kept apart from moleculeHead because a stored
// molecule may end before the first pair or after one of them. The doubled backslash is C++
// spelling for the single one in the archive.
const std::string lateGroups =
    "\nobj|String*|1|an"
    "\nend"
    "\nobj|String*|1|ai"
    "\nend"
    "\nobj|String*|1|src"
    "\nend"
    "\nobj|String*|1|ORVREPLTYPE\\v1"
    "\nend"
    "\nobj|String*|1|s1"
    "\nend"
    "\nobj|String*|1|s2"
    "\nend";

// The pieces carry neither the opening "obj|Molecule" nor the closing "end"; both are added here
// and wherever a test builds its own variant. Crlf turns the line breaks into the CR LF that the
// archive writes, and it is applied once, to the finished text.
const std::string moleculeText = Crlf("\nobj|Molecule" + moleculeHead + lateGroups + "\nend");

// The first comparison fixes the writer against text typed by hand. The second one shows that the
// reader loses nothing, since a member it dropped or misplaced would change the bytes when written
// again. The member checks then confirm that values landed where they belong.
TEST_F(KyMolTest, StoredForm) {
    CKyMol mol;
    Fill(mol);
    EXPECT_EQ(Write(mol), moleculeText);

    CKyMol read;
    Read(moleculeText, read);
    EXPECT_EQ(Write(read), moleculeText);
    EXPECT_EQ(read.m_sequence, "ACGT");
    // The stored "\v" has turned back into a bar, and the bar has not split the value into two
    // entries.
    EXPECT_EQ(read.m_orvlspecifics, std::vector<std::string>{"ORVREPLTYPE|1"});
    ASSERT_EQ(read.m_features.size(), 1u);
    EXPECT_EQ(read.m_features[0]->m_name, "lacZ");
    ASSERT_EQ(read.m_features[0]->m_segments.size(), 1u);
    EXPECT_EQ(read.m_features[0]->m_segments[0]->m_length, 1);
    ASSERT_EQ(read.m_analysis_groups.size(), 1u);
    EXPECT_EQ(read.m_analysis_groups[0]->m_group_text, "gt");
    // Zero means that reading reached the molecule's end with no fields left over. Leftovers are
    // counted here, as in MembersOfNewerProgramsAreKept.
    EXPECT_EQ(read.m_xdata.count(), 0);
}

// A molecule with features, references, comments and a restriction analysis whose site names
// its enzyme and holds hits with attachments reads back equal.
TEST_F(KyMolTest, RichMoleculeRoundTrip) {
    CKyMol mol;
    Fill(mol);
    mol.m_reference_lines = {"REFERENCE   1  (bases 1 to 2686)",
                             "  AUTHORS   Yanisch-Perron,C., Vieira,J. and Messing,J."};
    // A long text with a bar inside, in contrast to the short "ORVREPLTYPE|1" that Fill sets. The
    // bar must survive in both.
    mol.m_comments.push_back("a comment line longer than twenty characters | with a bar");
    mol.m_features.push_back(std::make_unique<CKyFeature>(*mol.m_features[0]));
    // The first argument ends up in m_group_text, the second in m_an_kind, where
    // restrictionAnalysis reads back as 2, and the third in m_an_value.
    auto group = std::make_unique<CKyAnGroup>("EcoRI scan", CKyAnGroup::restrictionAnalysis, 3);
    group->m_an_text = "second";
    group->m_an_lines = {"line"};
    auto site = std::make_unique<CKySite>();
    site->m_kind = CKySite::kindEnzyme;
    auto enzyme = std::make_unique<CKyEnz>();
    enzyme->m_name = "EcoRI";
    enzyme->m_site = "gaattc";
    enzyme->m_cut = 1;
    enzyme->m_cut2 = 5;
    site->m_object = std::move(enzyme);
    // Drops whatever positions a new site starts with, so the later size check of 3 counts just
    // the ones added here.
    site->m_positions.clear();
    site->m_positions.emplace_back(2, 1, 0);
    site->m_positions.emplace_back(396, 7, 1);
    site->m_positions.emplace_back(1200, 8, 2);
    // The middle position alone gets an attachment, so the reader has to cope with an absent one
    // before and after it and must not shift this one to a neighbour.
    site->m_positions[1].m_attachment = std::make_unique<CLocSeg>(4, 5);
    site->m_attachment = std::make_unique<CUserField>("note", 1);
    group->m_sites.push_back(std::move(site));
    // An enzyme with default values is still an object. It has to come back as a CKyEnz and not as
    // an empty pointer.
    group->m_an_attachment = std::make_unique<CKyEnz>();
    mol.m_analysis_groups.push_back(std::move(group));

    std::string written;
    auto read = RoundTrip(mol, &written);
    EXPECT_EQ(Write(*read), written);
    EXPECT_EQ(read->m_reference_lines, mol.m_reference_lines);
    EXPECT_EQ(read->m_comments, mol.m_comments);
    ASSERT_EQ(read->m_features.size(), 2u);
    ASSERT_EQ(read->m_analysis_groups.size(), 2u);
    // Index 1, because Fill has already added a plain group at index 0. The list is typed by the
    // base class, so the cast proves that the element was created as the derived class named in
    // the archive and not cut down to its base.
    const auto* analysis = dynamic_cast<const CKyAnGroup*>(read->m_analysis_groups[1].get());
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->m_group_text, "EcoRI scan");
    EXPECT_EQ(analysis->m_an_kind, 2);
    EXPECT_EQ(analysis->m_an_value, 3);
    EXPECT_EQ(analysis->m_an_text, "second");
    ASSERT_NE(dynamic_cast<const CKyEnz*>(analysis->m_an_attachment.get()), nullptr);
    ASSERT_EQ(analysis->m_sites.size(), 1u);
    const CKySite& readSite = *analysis->m_sites[0];
    const auto* readEnzyme = dynamic_cast<const CKyEnz*>(readSite.m_object.get());
    ASSERT_NE(readEnzyme, nullptr);
    EXPECT_EQ(readEnzyme->m_name, "EcoRI");
    EXPECT_EQ(readEnzyme->m_site, "gaattc");
    EXPECT_EQ(readEnzyme->m_cut2, 5);
    ASSERT_EQ(readSite.m_positions.size(), 3u);
    EXPECT_EQ(readSite.m_positions[2].m_pos, 1200);
    // The attachment is held through a base pointer too, so its class has to be restored from the
    // archive as well.
    const auto* attached = dynamic_cast<const CLocSeg*>(readSite.m_positions[1].m_attachment.get());
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->m_length, 5);
    EXPECT_NE(dynamic_cast<const CUserField*>(readSite.m_attachment.get()), nullptr);
}

// Files of older programs end the molecule after the analysis groups or after one of the later
// groups; the missing lists stay empty and are written back.
TEST_F(KyMolTest, OlderFilesLeaveLaterListsEmpty) {
    const std::string names =
        "\nobj|String*|1|an"
        "\nend"
        "\nobj|String*|1|ai"
        "\nend";
    const std::string sources =
        "\nobj|String*|1|src"
        "\nend"
        "\nobj|String*|1|ORVREPLTYPE\\v1"
        "\nend";
    // What one missing pair looks like once written: two lists with a count of 0. A molecule that
    // ends right after the analysis groups gains three such pairs, one that stops after the names
    // and ids gains two, and one that lacks just the spare lists gains one.
    const std::string emptyPair =
        "\nobj|String*|0"
        "\nend"
        "\nobj|String*|0"
        "\nend";
    const struct {
        std::string stored;
        std::string writtenBack;
    } cases[] = {
        {"", emptyPair + emptyPair + emptyPair},
        {names, names + emptyPair + emptyPair},
        {names + sources, names + sources + emptyPair},
    };
    for (const auto& c : cases) {
        CKyMol mol;
        // The molecule is filled before reading so that its later lists hold old entries. If
        // reading left an absent list untouched, "s1" or "an" would appear in the text written
        // back.
        Fill(mol);
        Read(Crlf("\nobj|Molecule" + moleculeHead + c.stored + "\nend"), mol);
        EXPECT_EQ(Write(mol), Crlf("\nobj|Molecule" + moleculeHead + c.writtenBack + "\nend"));
        EXPECT_EQ(mol.m_spare_list1.size(), 0u);
        EXPECT_EQ(mol.m_spare_list2.size(), 0u);
        // An early end leaves nothing over, so it must not be taken for extra data.
        EXPECT_EQ(mol.m_xdata.count(), 0);
    }
}

// Fields after the last known list are kept as raw extra data and written back in their place, so
// saving a file does not lose what this program cannot interpret.
TEST_F(KyMolTest, MembersOfNewerProgramsAreKept) {
    // Two extra members: a string list, and the number 42 that follows the list's "end" on the
    // same line. That makes the count of 2 expected below.
    const std::string newer =
        "\nobj|String*|1|future"
        "\nend|42";
    const std::string text = Crlf("\nobj|Molecule" + moleculeHead + lateGroups + newer + "\nend");
    CKyMol mol;
    Read(text, mol);
    EXPECT_EQ(mol.m_xdata.count(), 2);
    EXPECT_EQ(Write(mol), text);

    // A copy carries them; clearing drops them.
    CKyMol copy(mol);
    EXPECT_EQ(copy.m_xdata.count(), 2);
    // The copy is searched and not compared in full, because a copy leaves out the analysis groups
    // and some lists, so its text differs from the original's elsewhere.
    EXPECT_NE(Write(copy).find("\r\nobj|String*|1|future\r\nend|42\r\nend"), std::string::npos);
    copy.Clear();
    // Clearing sets -1, not the 0 found after construction or after reading a molecule without
    // extra members. Code that tests for extra data has to allow for both.
    EXPECT_EQ(copy.m_xdata.count(), -1);
    EXPECT_EQ(Write(copy).find("future"), std::string::npos);
}

// No class is registered as "RestrictionMapGroup", but its text begins with a base object that is
// known. The reader can therefore fill a wrapper with the base part and keep the remainder for
// writing back.
TEST_F(KyMolTest, UnknownAnalysisGroupClassSurvives) {
    // After the known base come the fields "x|17" and a nested list, so the kept remainder
    // includes an object with its own "end". The plain group behind it shows that reading resumes
    // at the right place.
    const std::string unknownGroup =
        "\nobj|Object*|2"
        "\nobj|RestrictionMapGroup"
        "\nobj|RhAnalysisGroup"
        "\nobj|DBObj||map|||||0|0|"
        "\nend|text"
        "\nend|x|17"
        "\nobj|String*|1|inner"
        "\nend"
        "\nend"
        "\nobj|RhAnalysisGroup"
        "\nobj|DBObj||plain|||||0|0|"
        "\nend|t2"
        "\nend"
        "\nend";
    std::string head = moleculeHead;
    const std::string knownGroup =
        "\nobj|Object*|1"
        "\nobj|RhAnalysisGroup"
        "\nobj|DBObj||grp|||||0|0|"
        "\nend|gt"
        "\nend"
        "\nend";
    // The text searched for must match the end of moleculeHead exactly. Otherwise rfind returns
    // npos and replace throws std::out_of_range before anything is read.
    head.replace(head.rfind(knownGroup), knownGroup.size(), unknownGroup);
    const std::string text = Crlf("\nobj|Molecule" + head + lateGroups + "\nend");
    CKyMol mol;
    Read(text, mol);
    ASSERT_EQ(mol.m_analysis_groups.size(), 2u);
    // The wrapper is itself an analysis group, which is why it fits in the list and why its name
    // and text can be read like those of a known group.
    ASSERT_NE(dynamic_cast<CKyAnalysisGroup_wrapper*>(mol.m_analysis_groups[0].get()), nullptr);
    EXPECT_EQ(mol.m_analysis_groups[0]->m_name, "map");
    EXPECT_EQ(mol.m_analysis_groups[0]->m_group_text, "text");
    EXPECT_EQ(Write(mol), text);
}

TEST_F(KyMolTest, ListsHoldOnlyTheirOwnClasses) {
    const std::string knownGroup =
        "\nobj|Object*|1"
        "\nobj|RhAnalysisGroup"
        "\nobj|DBObj||grp|||||0|0|"
        "\nend|gt"
        "\nend"
        "\nend";
    // CLocSeg is a registered class, so the failure comes from its not being an analysis group and
    // not from an unknown name.
    const std::string aFeature =
        "\nobj|Object*|1"
        "\nobj|CLocSeg|0|1"
        "\nend"
        "\nend";
    std::string head = moleculeHead;
    head.replace(head.rfind(knownGroup), knownGroup.size(), aFeature);
    CKyMol mol;
    ExpectArchiveError([&] { Read(Crlf("\nobj|Molecule" + head + "\nend"), mol); },
                       CRhArchiveException::noCurrentClass);

    // A feature list that holds an object of a class no one knows cannot be read either.
    std::string features = moleculeHead;
    const std::size_t at = features.find("\nobj|Feature");
    // The 12 characters replaced are a line break, "obj", a bar and "Feature": 1 + 3 + 1 + 7. An
    // unknown analysis group is wrapped, but here the unknown name is an error with a cause of its
    // own.
    features.replace(at, 12, "\nobj|FancyFeature");
    ExpectArchiveError([&] { Read(Crlf("\nobj|Molecule" + features + "\nend"), mol); },
                       CRhArchiveException::classNotFound);

    // "null" entries hold nothing and are dropped.
    std::string nulls = moleculeHead;
    // The list announces one entry and "null" uses it up. The list still ends correctly, and the
    // result has no element instead of an empty pointer.
    nulls.replace(nulls.rfind(knownGroup), knownGroup.size(), "\nobj|Object*|1\nnull\nend");
    // The same molecule has been through two failed reads by now, and a valid text can still be
    // read into it.
    Read(Crlf("\nobj|Molecule" + nulls + "\nend"), mol);
    EXPECT_TRUE(mol.m_analysis_groups.empty());
}

TEST_F(KyMolTest, CopyLeavesAnalysesBehind) {
    CKyMol mol;
    Fill(mol);
    // A derived group next to the plain one from Fill, so both classes are seen to stay behind.
    mol.m_analysis_groups.push_back(std::make_unique<CKyAnGroup>("g", 2, 0));
    CKyMol copy(mol);
    EXPECT_TRUE(copy.m_analysis_groups.empty());
    EXPECT_TRUE(copy.m_analysis_name.empty());
    EXPECT_TRUE(copy.m_analysis_id.empty());
    EXPECT_TRUE(copy.m_spare_list1.empty());
    EXPECT_TRUE(copy.m_spare_list2.empty());
    // Everything else is copied, including the lists added later.
    EXPECT_EQ(copy.m_type, 1);
    EXPECT_EQ(copy.m_linear, 1);
    EXPECT_EQ(copy.m_length, 4);
    EXPECT_EQ(copy.m_origdbsrclines, mol.m_origdbsrclines);
    EXPECT_EQ(copy.m_orvlspecifics, mol.m_orvlspecifics);
    EXPECT_EQ(copy.m_lineage, mol.m_lineage);
    EXPECT_EQ(copy.m_ssbm_value, 9);
    EXPECT_EQ(copy.m_created, -5);
    EXPECT_EQ(copy.m_author.m_name, "Ann");

    // Features and user fields are separate objects.
    ASSERT_EQ(copy.m_features.size(), 1u);
    // Different addresses alone would not exclude shared segments, so the copy is changed below
    // and the original checked.
    EXPECT_NE(copy.m_features[0].get(), mol.m_features[0].get());
    EXPECT_EQ(copy.m_features[0]->m_location, "complement(2..3)");
    copy.m_features[0]->m_segments[0]->m_start = 99;
    copy.m_user_fields[0]->m_name = "changed";
    EXPECT_EQ(mol.m_features[0]->m_segments[0]->m_start, 0);
    EXPECT_EQ(mol.m_user_fields[0]->m_name, "Lab");

    // CopyFrom empties what the target held.
    CKyMol target;
    // The target starts with a group and a spare entry that the source's copy rules would not
    // overwrite. They disappear just because CopyFrom empties those lists as well.
    target.m_analysis_groups.push_back(std::make_unique<CKyAnalysisGroup>());
    target.m_spare_list1 = {"stale"};
    target.CopyFrom(mol);
    EXPECT_TRUE(target.m_analysis_groups.empty());
    EXPECT_TRUE(target.m_spare_list1.empty());
    EXPECT_EQ(target.m_sequence, "ACGT");
}

TEST_F(KyMolTest, ClearKeepsTheSingleMembers) {
    // Type 2 gives m_type and m_seq_kind values other than those of a default molecule, so the
    // checks at the end can tell a kept value from a reset one.
    CKyMol mol(2);
    Fill(mol);
    // Fill does not set this member, so it is given a value here to show that Clear keeps it.
    mol.m_rna = 1;
    mol.Clear();
    EXPECT_EQ(mol.m_sequence, "");
    EXPECT_TRUE(mol.m_features.empty());
    EXPECT_TRUE(mol.m_accessions.empty());
    EXPECT_TRUE(mol.m_lineage.empty());
    EXPECT_TRUE(mol.m_origdbsrclines.empty());
    EXPECT_TRUE(mol.m_orvlspecifics.empty());
    EXPECT_TRUE(mol.m_analysis_groups.empty());
    EXPECT_TRUE(mol.m_analysis_name.empty());
    EXPECT_TRUE(mol.m_spare_list2.empty());
    EXPECT_TRUE(mol.m_comments.empty());
    // The name is a single value too, but it is cleared along with the sequence and the lists.
    EXPECT_EQ(mol.m_name, "");
    // Kept.
    EXPECT_EQ(mol.m_length, 4);
    EXPECT_EQ(mol.m_linear, 1);
    EXPECT_EQ(mol.m_rna, 1);
    EXPECT_EQ(mol.m_origdb, "GB");
    EXPECT_EQ(mol.m_data_class, "STD");
    EXPECT_EQ(mol.m_nid, "g1");
    EXPECT_EQ(mol.m_date, "01-JAN-2000");
    EXPECT_EQ(mol.m_source, "synthetic");
    EXPECT_EQ(mol.m_ssbm_value, 9);
    EXPECT_EQ(mol.m_division, "SYN");
    EXPECT_EQ(mol.m_type, 2);
    EXPECT_EQ(mol.m_seq_kind, 2);
}

// The type passed in decides the defaults: 2 is linear with m_seq_kind 2, 6 has the same
// m_seq_kind but is not linear, and 1 is neither.
TEST_F(KyMolTest, Constructors) {
    EXPECT_EQ(CKyMol().m_type, 1);
    EXPECT_EQ(CKyMol().m_linear, 0);
    EXPECT_EQ(CKyMol(1).m_linear, 0);
    EXPECT_EQ(CKyMol(2).m_linear, 1);
    EXPECT_EQ(CKyMol(2).m_seq_kind, 2);
    EXPECT_EQ(CKyMol(6).m_seq_kind, 2);
    EXPECT_EQ(CKyMol(6).m_linear, 0);

    // The arguments are type, sequence, id and name. The length is taken from the sequence, here
    // four letters.
    const CKyMol mol(1, "ACGT", "12", "read");
    EXPECT_EQ(mol.m_length, 4);
    EXPECT_EQ(mol.m_id, "12");
    EXPECT_EQ(mol.m_name, "read");
    EXPECT_EQ(mol.m_seq_kind, 0);
    EXPECT_EQ(mol.m_xdata.count(), 0);
    EXPECT_TRUE(mol.m_xdata.data().empty());
}

// The two ways of adding a group differ in what they replace: AddAnGroup compares kind and text
// and leaves plain groups alone, while AddAnalysisGroup compares the text whatever the class.
TEST_F(KyMolTest, AnalysisGroupsOfTheSameNameAreReplaced) {
    CKyMol mol;
    mol.AddAnGroup(std::make_unique<CKyAnGroup>("sites", 2, 1));
    mol.AddAnGroup(std::make_unique<CKyAnGroup>("sites", 1, 2));
    auto plain = std::make_unique<CKyAnalysisGroup>();
    plain->m_group_text = "sites";
    // Added to the vector directly, since AddAnalysisGroup would remove the two groups above,
    // which have the same text.
    mol.m_analysis_groups.push_back(std::move(plain));
    ASSERT_EQ(mol.m_analysis_groups.size(), 3u);

    // Same kind and text: only the first group goes.
    mol.AddAnGroup(std::make_unique<CKyAnGroup>("sites", 2, 3));
    ASSERT_EQ(mol.m_analysis_groups.size(), 3u);
    // The group with kind 2 and value 1 is gone, so the one with kind 1 and value 2 moves up to
    // index 0. The plain group follows, and the new group with value 3 is appended at the end.
    EXPECT_EQ(static_cast<CKyAnGroup&>(*mol.m_analysis_groups[0]).m_an_value, 2);
    EXPECT_EQ(static_cast<CKyAnGroup&>(*mol.m_analysis_groups[2]).m_an_value, 3);

    // Same text, any class.
    auto other = std::make_unique<CKyAnalysisGroup>();
    other->m_group_text = "sites";
    mol.AddAnalysisGroup(std::move(other));
    ASSERT_EQ(mol.m_analysis_groups.size(), 1u);
    EXPECT_EQ(dynamic_cast<CKyAnGroup*>(mol.m_analysis_groups[0].get()), nullptr);
}

TEST_F(KyMolTest, TruncateToLength) {
    CKyMol mol(1, "ACGTACGT", "", "");
    // The constructor has set the length to 8, so a smaller one is put in by hand. Eight letters
    // cut to 5 leave "ACGTA". A length of 9 then changes nothing, as the sequence is not padded,
    // and a negative length counts as 0.
    mol.m_length = 5;
    mol.TruncateToLength();
    EXPECT_EQ(mol.m_sequence, "ACGTA");
    mol.m_length = 9;
    mol.TruncateToLength();
    EXPECT_EQ(mol.m_sequence, "ACGTA");
    mol.m_length = -1;
    mol.TruncateToLength();
    EXPECT_EQ(mol.m_sequence, "");
}

TEST_F(KyMolTest, ClassNameIsReadWithoutRegardToCase) {
    std::string text = moleculeText;
    text.replace(text.find("Molecule"), 8, "molecule");
    // Here the object is created from the name in the text, so the lower-case spelling must still
    // lead to CKyMol.
    const auto obj = ReadPointer(text);
    const auto* mol = dynamic_cast<const CKyMol*>(obj.get());
    ASSERT_NE(mol, nullptr);
    EXPECT_EQ(mol->m_sequence, "ACGT");
}

}  // namespace
