/*
 * Checks the smaller archive records of the model: that their archive names lead to the right
 * classes and back, and that their stored forms keep their layout. Most tests set a few members,
 * send the object through RoundTrip and compare both the members and parts of the text written.
 * Text from older programs is made by cutting or replacing pieces of a written object, or typed
 * out, and is read into an object that already holds other values, so that missing fields are seen
 * to be reset. The names and field orders expected here are file format: changing them would make
 * stored files unreadable.
 */
#include <gtest/gtest.h>

#include <functional>

#include "moldata/archive/RhClassRegistry.h"
#include "moldata/model/KyAnalysisGroup.h"
#include "moldata/model/KyAnalysisRecords.h"
#include "moldata/model/KyCalcProtPar.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/KyFeature.h"
#include "moldata/model/KyMolDE.h"
#include "moldata/model/KyPrimer.h"
#include "tests/moldata/model/ModelTestSupport.h"

namespace {

using namespace model_test;

class KyRecordsTest : public ModelTest {};

TEST_F(KyRecordsTest, EveryNameFindsItsClass) {
    // The names are those found in archives and often differ from the C++ names, as "Enzime" does
    // for CKyEnz. They must be kept letter for letter, odd spellings included.
    const struct {
        const char* name;
        const CRuntimeClass* cls;
    } names[] = {
        {"DBObj", &CKyDBObj::Runtime()},
        {"BioObject", &CKyBioObj::Runtime()},
        {"CreatorData", &CCreatorData::Runtime()},
        {"UserField", &CUserField::Runtime()},
        {"KyFieldDef", &CKyFieldDef::Runtime()},
        {"Molecule", &CKyMol::Runtime()},
        {"Feature", &CKyFeature::Runtime()},
        {"SitePosition", &KySitePos::Runtime()},
        {"Site", &CKySite::Runtime()},
        {"Enzime", &CKyEnz::Runtime()},
        {"Oligo", &CKyOligo::Runtime()},
        {"Pattern", &CKyPattern::Runtime()},
        {"Primer", &CKyPrimer::Runtime()},
        {"PCRProduct", &CKyPCRProduct::Runtime()},
        {"CalcProtPar", &CKyCalcProtPar::Runtime()},
        {"RhAnalysisGroup", &CKyAnalysisGroup::Runtime()},
        {"AnalysisDescription", &CKyAnalysisDescription::Runtime()},
        {"AnalysisGroup", &CKyAnGroup::Runtime()},
        {"MolDBVersionDescription", &CKyMolDBVersionDescription::Runtime()},
        {"MoleculeDescription", &CKyMolDE::Runtime()},
        {"NewMoleculeDlg_Params", &CKyNewMolParams::Runtime()},
        {"CKyAnConfig", &CKyAnConfig::Runtime()},
        {"CLocSeg", &CLocSeg::Runtime()},
    };
    for (const auto& n : names) {
        const CRuntimeClass* cls = nullptr;
        RhExchangeFn fn = nullptr;
        // Both directions are needed: reading goes from the name to the class, writing from the
        // class to the name. Two classes registered under one name, or a class with a second name,
        // would fail one of the two comparisons.
        ASSERT_TRUE(FindArchiveClassByName(n.name, &cls, &fn)) << n.name;
        EXPECT_EQ(cls, n.cls) << n.name;
        std::string name;
        ASSERT_TRUE(FindArchiveClassByClass(n.cls, &fn, &name)) << n.name;
        EXPECT_EQ(name, n.name);
        // Every class can be made empty, so a pointer can hold it.
        EXPECT_NE(n.cls->CreateObject(), nullptr) << n.name;
    }
    const CRhExtraDataHandler* handler = nullptr;
    EXPECT_TRUE(FindExtraDataHandler(&CKyDBObj::Runtime(), &handler));
    EXPECT_TRUE(FindExtraDataHandler(&CKyAnalysisGroup::Runtime(), &handler));
    EXPECT_TRUE(FindExtraDataHandler(&CKyAnalysisDescription::Runtime(), &handler));
    // A molecule has no handler, while the analysis group and description do. A handler pairs a
    // class with the wrapper that stands in for unknown classes derived from it, as the
    // analysis-group test for molecules shows.
    EXPECT_FALSE(FindExtraDataHandler(&CKyMol::Runtime(), &handler));
    EXPECT_TRUE(FindExtraDataHandlerByWrapper(&CKyDBObj_wrapper::Runtime(), &handler));
    EXPECT_TRUE(FindExtraDataHandlerByWrapper(&CKyAnalysisGroup_wrapper::Runtime(), &handler));
    EXPECT_TRUE(
        FindExtraDataHandlerByWrapper(&CKyAnalysisDescription_wrapper::Runtime(), &handler));
}

TEST_F(KyRecordsTest, SearchedObjects) {
    CKyEnz enzyme;
    EXPECT_EQ(enzyme.m_type, 3);
    EXPECT_EQ(enzyme.m_seq_kind, 0);
    EXPECT_EQ(enzyme.m_site, "");
    EXPECT_EQ(enzyme.m_cut, 0);
    EXPECT_EQ(enzyme.m_cut2, 0);
    EXPECT_EQ(CKyOligo().m_type, 4);
    EXPECT_EQ(CKyPattern().m_type, 9);

    enzyme.m_name = "BamHI";
    enzyme.m_site = "ggatcc";
    enzyme.m_cut = 1;
    enzyme.m_cut2 = 5;
    std::string written;
    auto read = RoundTrip(enzyme, &written);
    EXPECT_EQ(read->m_name, "BamHI");
    EXPECT_EQ(read->m_site, "ggatcc");
    EXPECT_EQ(read->m_cut, 1);
    EXPECT_EQ(read->m_cut2, 5);
    EXPECT_TRUE(written.starts_with(Crlf("\nobj|Enzime\nobj|BioObject\nobj|DBObj||BamHI|")));
    // The first "end" closes the last object inside BioObject, the second closes BioObject and is
    // followed by the enzyme's own site and cuts, and the third closes the enzyme.
    EXPECT_TRUE(written.ends_with(Crlf("\nend\nend|ggatcc|1|5\nend")));

    CKyPattern pattern;
    pattern.m_pattern_value = 2;
    pattern.m_pattern = "GAN*TC";
    auto readPattern = RoundTrip(pattern, &written);
    EXPECT_EQ(readPattern->m_pattern, "GAN*TC");
    // The 9 is the pattern's m_type, stored by the BioObject part right after its DBObj. The class
    // name and this number both tell what the object is.
    EXPECT_NE(written.find("\r\nend|9|0|\r\n"), std::string::npos);
    EXPECT_TRUE(written.ends_with(Crlf("\nend\nend|2|GAN*TC\nend")));
}

// A primer nests its oligo, its position record and the "ThermPar" record in one object.
TEST_F(KyRecordsTest, PrimerAndProduct) {
    // A new product already owns two separate primers, so the members below can be used without
    // creating them.
    CKyPCRProduct product;
    ASSERT_NE(product.m_primer1, nullptr);
    ASSERT_NE(product.m_primer2, nullptr);
    EXPECT_NE(product.m_primer1.get(), product.m_primer2.get());
    EXPECT_EQ(product.m_primer1->m_primer_value1, -1);
    EXPECT_EQ(product.m_primer1->m_binding.m_pos_info, 0);

    // The second primer alone is changed. If the two were mixed up in the archive, the values
    // would return in the first.
    CKyPrimer& primer = *product.m_primer2;
    primer.m_oligo.m_oligo_sequence = "acgtacgt";
    primer.m_primer_value3 = 3;
    primer.m_binding.m_pos = 17;
    // The fractions used here, such as 1.5 and 6.25, are exact in binary, so they print briefly
    // and can be compared with plain equality after reading.
    primer.m_therm.m_values = {1.5, 2, 3, 4, 5, 6.25};
    primer.m_primer_flags = {1, 0, 0, 4};
    product.m_product_value2 = 8;
    product.m_product_list2 = {"p"};
    product.m_product_ints = {1, 2, 3};
    product.m_product_numbers = {0.5, 0, -1};

    std::string written;
    auto read = RoundTrip(product, &written);
    // The oligo's own fields end in its sequence. The next "end" closes the oligo and starts the
    // primer's values -1, 0 and 3. Then come the position with "null" for its missing attachment,
    // the "ThermPar" record, and the four flags on that record's "end" line.
    EXPECT_NE(written.find("\r\nend|0|0|acgtacgt\r\nend|-1|0|3"
                           "\r\nobj|SitePosition|17|0|0\r\nnull"
                           "\r\nend"
                           "\r\nobj|ThermPar|1.5|2|3|4|5|6.25"
                           "\r\nend|1|0|0|4\r\nend"),
              std::string::npos)
        << written;
    EXPECT_EQ(Write(*read), written);
    EXPECT_EQ(read->m_primer2->m_therm.m_values[5], 6.25);
    EXPECT_EQ(read->m_product_numbers[0], 0.5);

    // A product whose primer member names another class cannot be read.
    std::string wrong = written;
    // Puts an Oligo line in front of the first primer's own line, so the reader meets a known
    // class where a Primer has to stand.
    wrong.replace(wrong.find("obj|Primer"), 10, "obj|Oligo\r\nobj|Primer");
    CKyPCRProduct other;
    ExpectArchiveError([&] { Read(wrong, other); }, CRhArchiveException::noCurrentClass);
}

TEST_F(KyRecordsTest, ProteinParameters) {
    CKyCalcProtPar params;
    params.m_numbers_b[5] = 1.25;
    params.m_integer_b = 7;
    // Index 22 is the last of the 23 entries, so a table written or read one entry short would be
    // noticed.
    params.m_table3[22] = -4;
    params.m_trailing = {5, 6};
    std::string written;
    auto read = RoundTrip(params, &written);
    for (const char* table : {"Number*|23", "Integer*|23"}) {
        EXPECT_NE(written.find(table), std::string::npos) << table;
    }
    EXPECT_EQ(read->m_table1.size(), 23u);
    EXPECT_EQ(read->m_table6.size(), 23u);
    EXPECT_EQ(read->m_table3[22], -4);
    EXPECT_EQ(read->m_numbers_b[5], 1.25);
    EXPECT_EQ(read->m_trailing[1], 6);
    EXPECT_EQ(Write(*read), written);

    // An older object ends after the tables; a table of another size is kept as it is.
    std::string older = written;
    // Removes the four characters "|5|6", searched from the end because the trailing values are
    // the last fields.
    older.erase(older.rfind("|5|6"), 4);
    // The count 23 and its zeros give way to the count 2 and two values, so the size has to come
    // from the archive and not from the object.
    const std::string firstTable = "Number*|23|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    older.replace(older.find(firstTable), firstTable.size(), "Number*|2|0.5|0.25");
    // The object still holds 5 and 6 in m_trailing from the first read, so the zeros below prove
    // that absent values are reset.
    CKyCalcProtPar& old = *read;
    Read(older, old);
    EXPECT_EQ(old.m_trailing[0], 0);
    EXPECT_EQ(old.m_trailing[1], 0);
    ASSERT_EQ(old.m_table1.size(), 2u);
    EXPECT_EQ(old.m_table1[1], 0.25);
    EXPECT_EQ(old.m_table2.size(), 23u);
    auto again = RoundTrip(old);
    EXPECT_EQ(again->m_table1.size(), 2u);
}

TEST_F(KyRecordsTest, OlderAnalysisGroup) {
    CKyAnGroup group;
    EXPECT_EQ(group.m_an_kind, 1);
    EXPECT_EQ(group.m_an_value, -1);
    // An older group ends after its list of sites, without the second text and the attachment.
    const std::string older = Crlf(
        "\nobj|AnalysisGroup"
        "\nobj|RhAnalysisGroup"
        "\nobj|DBObj||g|||||0|0|"
        "\nend|text"
        "\nend|2|4"
        "\nobj|String*|1|l"
        "\nend"
        "\nobj|Object*|0"
        "\nend"
        "\nend");
    // Old contents that the read must replace: the lines by the stored list, the text by an empty
    // one because the archive has none.
    group.m_an_text = "stale";
    group.m_an_lines = {"stale"};
    Read(older, group);
    EXPECT_EQ(group.m_group_text, "text");
    EXPECT_EQ(group.m_an_kind, 2);
    EXPECT_EQ(group.m_an_lines, std::vector<std::string>{"l"});
    EXPECT_EQ(group.m_an_text, "");
    EXPECT_EQ(group.m_an_attachment, nullptr);
    // Written back it gains an empty second text and "null" for the attachment.
    std::string expected = older;
    // The last five characters are CR LF and "end", so the insertion goes in front of them. The
    // bar lands behind the "end" of the site list and makes an empty text field, and "null"
    // follows on a line of its own.
    expected.insert(expected.size() - 5, "|\r\nnull");
    EXPECT_EQ(Write(group), expected);
}

TEST_F(KyRecordsTest, MoleculeDescription) {
    CKyMolDE description;
    EXPECT_EQ(description.m_molecule.m_type, 1);
    description.m_de_value1 = 1;
    description.m_de_value4 = 4;
    description.m_molecule.m_sequence = "MKV";
    // Type 2 is not the default of the nested molecule, so reading it back shows that the stored
    // type is used.
    description.m_molecule.m_type = 2;
    std::string written;
    auto read = RoundTrip(description, &written);
    // The first value is stored ahead of the molecule and the other three behind it, on the line
    // of the molecule's "end".
    EXPECT_TRUE(written.starts_with(Crlf("\nobj|MoleculeDescription|1\nobj|Molecule\n")));
    EXPECT_TRUE(written.ends_with(Crlf("\nend|0|0|4\nend")));
    EXPECT_EQ(read->m_molecule.m_sequence, "MKV");
    EXPECT_EQ(read->m_molecule.m_type, 2);
    EXPECT_EQ(read->m_de_value4, 4);
    EXPECT_EQ(Write(*read), written);
}

TEST_F(KyRecordsTest, SmallRecordsRoundTrip) {
    CKyNewMolParams params;
    params.m_np_text2 = "two";
    params.m_np_value4 = 4;
    CKyAnConfig config;
    config.m_config_text = "cfg";
    // 65535 fills 16 bits and has to be stored as that number, not as -1.
    config.m_config_words = {3, 65535};
    CKyMolDBVersionDescription version;
    version.m_version_value1 = 2;
    version.m_version_text2 = "v";
    CKyAnalysisDescription description;
    description.m_ad_text4 = "four";

    // Names longer than 20 characters are raw blocks.
    const std::pair<std::string, std::string> cases[] = {
        {Write(params), Crlf("\nobj|\\21:NewMoleculeDlg_Params||two||0|0|0|4\nend")},
        {Write(config), Crlf("\nobj|CKyAnConfig|cfg\nobj|Integer*|2|3|65535\nend\nend")},
        {Write(version), Crlf("\nobj|\\23:MolDBVersionDescription|2|0||v\nend")},
        {Write(description), Crlf("\nobj|AnalysisDescription||||four\nend")},
    };
    for (const auto& [written, expected] : cases) {
        EXPECT_EQ(written, expected);
        const auto read = ReadPointer(written);
        ASSERT_NE(read, nullptr);
        platform::MemFile file;
        CRhArchive ar(file, CRhArchive::store);
        // No class is passed, so the name written has to be found from the object itself. The
        // bytes must be the same as when the original was written.
        ar.XObjectByClass(nullptr, *read);
        EXPECT_EQ(std::string(file.Data().begin(), file.Data().end()), expected);
    }
}

}  // namespace
