// The coded-line exports of the biological objects, and the copies of enzymes, oligos,
// patterns, primers and PCR products.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moldata/model/KyEnz.h"
#include "moldata/model/KyPrimer.h"

namespace {

using Lines = std::vector<std::string>;

// Fills only members of the base class, so both the enzyme block test and the copy test can use
// it. The empty strings in the comments and in the field's values leave no trace in the coded
// lines: "one", "", "two" becomes 9@one@two. The field is moved into the list, so obj owns it
// afterwards.
void FillEnzyme(CKyBioObj& obj) {
    obj.m_name = "EcoRI";
    obj.m_id = "E1";
    obj.m_description = "Escherichia coli RY13";
    obj.m_created = 2931300;
    obj.m_keywords = {"ATCC", "type II"};
    obj.m_comments = {"one", "", "two"};
    obj.m_author.m_name = "Ann";
    obj.m_author.m_email = "ann@example.org";
    obj.m_author.m_address2 = "Lab 2";
    auto field = std::make_unique<CUserField>("Clone", 2);
    field->m_values = {"A", "", "B"};
    obj.m_user_fields.push_back(std::move(field));
}

// Blocks nest: 501 opens the enzyme, 511 the biological object inside it, and each 50 closes the
// block opened last. The first of the two 50 lines after 253@A@B therefore ends the user field and
// the second ends the 511 block. Only then come the enzyme's own lines, with the cut (32@2) ahead
// of the site (31@gaattc).
TEST(CodedExport, EnzymeBlockEmbedsTheBiologicalObject) {
    CKyEnz enzyme;
    FillEnzyme(enzyme);
    enzyme.m_site = "gaattc";
    enzyme.m_cut = 2;
    Lines lines;
    enzyme.WriteCoded(lines);
    const Lines expected = {
        "501",
        "511",
        "2@3",
        "3@0",
        "4@EcoRI",
        "71@E1",
        "6@Escherichia coli RY13",
        "236@2931300",
        "237@0",
        "44@ATCC@type II",
        "9@one@two",
        // The author (empty members make no line), then the empty owner.
        "255",
        "224@Ann",
        "227@ann@example.org",
        "231@Lab 2",
        "50",
        "255",
        "50",
        "254",
        "251@Clone",
        "252@2",
        "253@A@B",
        "50",
        "50",
        "32@2",
        "33@0",
        "31@gaattc",
        "50",
    };
    // Comparing the whole list makes an extra, missing or moved line fail, not just a wrong value.
    EXPECT_EQ(lines, expected);
}

TEST(CodedExport, CreatorRecordsInTheirLineOrder) {
    CCreatorData record;
    record.m_name = "N";
    record.m_phone = "P";
    record.m_fax = "F";
    record.m_email = "E";
    record.m_ftp = "T";
    record.m_www = "W";
    record.m_address1 = "1";
    record.m_address2 = "2";
    record.m_address3 = "3";
    record.m_address4 = "4";
    Lines lines;
    record.WriteCoded(lines);
    EXPECT_EQ(lines, (Lines{"255", "224@N", "225@P", "226@F", "228@T", "227@E", "229@W", "230@1",
                            "231@2", "232@3", "233@4", "50"}));
}

// A text line carries at most 77 letters after its "30@" prefix, 80 characters in all. The 100
// letters here give one line of 77 and one of 23, both with the same number.
TEST(CodedExport, OligoAndPatternCutLongTextsIntoLines) {
    CKyOligo oligo;
    oligo.m_oligo_value1 = 7;
    oligo.m_oligo_sequence = std::string(100, 'a');
    Lines lines;
    oligo.WriteCoded(lines);
    // Stops the test before the fixed indexes below could read past the end of a short list.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "502");
    EXPECT_EQ(lines[1], "511");
    EXPECT_EQ(lines[2], "2@4");
    // The oligo's own lines follow the base object's block, so they are found by their first line
    // and not by a fixed index.
    const auto own = std::find(lines.begin(), lines.end(), "28@7");
    ASSERT_NE(own, lines.end());
    EXPECT_EQ(*(own + 1), "29@0");
    EXPECT_EQ(*(own + 2), "30@" + std::string(77, 'a'));
    EXPECT_EQ(*(own + 3), "30@" + std::string(23, 'a'));
    EXPECT_EQ(lines.back(), "50");

    CKyPattern pattern;
    pattern.m_pattern = "gaattc";
    pattern.m_pattern_value = -1;
    lines.clear();
    pattern.WriteCoded(lines);
    EXPECT_EQ(lines.front(), "503");
    // Number 44 carries the pattern's value here but the keywords inside the 511 block above, so a
    // line number has a meaning only within its block.
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"44@-1", "45@gaattc", "50"}));
}

// The sources are changed only after the copy is made, and the copy must still show the earlier
// state.
TEST(CodedExport, CopiesOwnTheirOwnRecords) {
    CKyEnz enzyme(7);
    FillEnzyme(enzyme);
    enzyme.m_site = "ggtctc";
    enzyme.m_cut = 8;
    enzyme.m_cut2 = 12;
    const CKyEnz copy(enzyme);
    // Changes the record behind the pointer. A copy that shared the record would then hold four
    // values instead of three.
    enzyme.m_user_fields[0]->m_values.push_back("changed");
    enzyme.m_author.m_name = "Bob";
    EXPECT_EQ(copy.m_type, 7);
    EXPECT_EQ(copy.m_name, "EcoRI");
    EXPECT_EQ(copy.m_site, "ggtctc");
    EXPECT_EQ(copy.m_cut, 8);
    EXPECT_EQ(copy.m_cut2, 12);
    EXPECT_EQ(copy.m_author.m_name, "Ann");
    ASSERT_EQ(copy.m_user_fields.size(), 1u);
    EXPECT_EQ(copy.m_user_fields[0]->m_values, (std::vector<std::string>{"A", "", "B"}));

    // Type 2 makes the constructor choose amino acids as the sequence kind, and the copy must
    // carry both.
    CKyOligo oligo(2);
    EXPECT_EQ(oligo.m_seq_kind, CKyBioObj::aminoAcids);
    oligo.m_oligo_sequence = "acgt";
    oligo.m_oligo_value2 = 3;
    const CKyOligo oligoCopy(oligo);
    EXPECT_EQ(oligoCopy.m_type, 2);
    EXPECT_EQ(oligoCopy.m_seq_kind, CKyBioObj::aminoAcids);
    EXPECT_EQ(oligoCopy.m_oligo_sequence, "acgt");
    EXPECT_EQ(oligoCopy.m_oligo_value2, 3);

    CKyPattern pattern;
    pattern.m_pattern = "rnnyc";
    const CKyPattern patternCopy(pattern);
    EXPECT_EQ(patternCopy.m_type, CKyBioObj::pattern);
    EXPECT_EQ(patternCopy.m_pattern, "rnnyc");
}

TEST(CodedExport, PrimerAndProductCopies) {
    CKyPrimer primer;
    primer.m_oligo.m_oligo_sequence = "acgtacgt";
    primer.m_primer_value2 = 40;
    primer.m_binding = KySitePos(12, 3, 4);
    // Attached so that the null found in the copy shows a dropped attachment and not merely one
    // that was never set.
    primer.m_binding.m_attachment = std::make_unique<CKyOligo>();
    primer.m_therm.m_values[5] = 61.5;
    primer.m_primer_flags[3] = 9;
    const CKyPrimer copy(primer);
    EXPECT_EQ(copy.m_oligo.m_oligo_sequence, "acgtacgt");
    EXPECT_EQ(copy.m_primer_value2, 40);
    EXPECT_EQ(copy.m_binding.m_pos, 12);
    EXPECT_EQ(copy.m_binding.m_pos_info, 3);
    EXPECT_EQ(copy.m_binding.m_pos_extra, 4);
    EXPECT_EQ(copy.m_binding.m_attachment, nullptr);  // never shared
    EXPECT_EQ(copy.m_therm.m_values[5], 61.5);
    EXPECT_EQ(copy.m_primer_flags[3], 9);

    CKyPrimer second;
    second.m_primer_value2 = 2;
    // The product makes its own copies of the two primers and adds up their second values: 40 + 2
    // = 42.
    const CKyPCRProduct both(&primer, &second);
    ASSERT_TRUE(both.m_primer1 && both.m_primer2);
    EXPECT_NE(both.m_primer1.get(), &primer);
    EXPECT_EQ(both.m_primer1->m_oligo.m_oligo_sequence, "acgtacgt");
    EXPECT_EQ(both.m_product_value2, 42);
    // A null primer is replaced by a default one, and the sum is then 0, even though the given
    // primer has 40.
    const CKyPCRProduct one(&primer, nullptr);
    ASSERT_TRUE(one.m_primer2);
    EXPECT_EQ(one.m_primer2->m_primer_value1, -1);  // a default primer
    EXPECT_EQ(one.m_product_value2, 0);

    CKyPrimer huge;
    huge.m_primer_value2 = 2147483647;
    // The sum wraps around in 32 bits: 2147483647 twice is 4294967294, which reads as -2. Passing
    // the same primer for both arguments is allowed.
    const CKyPCRProduct wrapped(&huge, &huge);
    EXPECT_EQ(wrapped.m_product_value2, -2);

    CKyPCRProduct product(&primer, &second);
    product.m_product_list1 = {"x"};
    product.m_product_numbers[1] = 0.25;
    product.m_product_ints[2] = 5;
    // With the second primer gone, the copy must put a default one in its place. Its value stays
    // 42, so it is copied and not worked out again, while the list set above is left behind.
    product.m_primer2.reset();
    const CKyPCRProduct productCopy(product);
    ASSERT_TRUE(productCopy.m_primer1 && productCopy.m_primer2);
    EXPECT_NE(productCopy.m_primer1.get(), product.m_primer1.get());
    EXPECT_EQ(productCopy.m_primer1->m_primer_value2, 40);
    EXPECT_EQ(productCopy.m_product_value2, 42);
    EXPECT_EQ(productCopy.m_product_numbers[1], 0.25);
    EXPECT_EQ(productCopy.m_product_ints[2], 5);
    EXPECT_TRUE(productCopy.m_product_list1.empty());
}

}  // namespace
