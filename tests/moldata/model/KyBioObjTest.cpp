/*
 * Checks the archive text of biological objects and the records they hold, mostly by comparing
 * complete texts after writing, or after reading and writing again. A filler function and one
 * expected text form a pair that several tests share, so a change to one needs the same change in
 * the other. Further tests read hand-written texts with missing members or unknown classes, to pin
 * down what is emptied, dropped or carried along. In these texts, values that follow a nested
 * record stand on that record's "end" line.
 */
#include "moldata/model/KyBioObj.h"

#include <gtest/gtest.h>

#include "moldata/model/KyAnalysisGroup.h"
#include "moldata/model/KyAnalysisRecords.h"
#include "moldata/model/KyDBObj.h"
#include "tests/moldata/model/ModelTestSupport.h"

namespace {

using namespace model_test;

class KyBioObjTest : public ModelTest {};

// Must match filledText member by member. The sequence kind is not set, so the 0 in "end|1|0|" is
// the one the object was constructed with. The author gets a name and an e-mail and the owner only
// an address, which keeps the two creator records apart in the text.
void Fill(CKyBioObj& obj) {
    obj.m_type = 1;
    obj.m_id = "7";
    obj.m_name = "pUC";
    obj.m_alt_id = "A1";
    obj.m_text1 = "t1";
    obj.m_text2 = "t2";
    obj.m_text3 = "t3";
    obj.m_created = -5;
    obj.m_modified = 754790400;
    obj.m_description = "cloning vector";
    obj.m_keywords = {"kw"};
    obj.m_comments = {"c1", "c2"};
    obj.m_reference_lines = {"REFERENCE 1"};
    auto field = std::make_unique<CUserField>("Lab", 3);
    field->m_values = {"x"};
    obj.m_user_fields.push_back(std::move(field));
    obj.m_author.m_name = "Ann";
    obj.m_author.m_email = "a@b";
    obj.m_owner.m_address1 = "Street";
}

// The members in their stored order; the author's name is the eighth of its record.
const std::string filledText = Crlf(
    "\nobj|BioObject"
    "\nobj|DBObj|7|pUC|A1|t1|t2|t3|-5|754790400|cloning vector"
    "\nend|1|0|"
    "\nobj|String*|1|kw"
    "\nend"
    "\nobj|String*|2|c1|c2"
    "\nend"
    "\nobj|String*|1|REFERENCE 1"
    "\nend"
    "\nobj|Object*|1"
    "\nobj|UserField|Lab|3"
    "\nobj|String*|1|x"
    "\nend"
    "\nend"
    "\nend"
    "\nobj|CreatorData|||||a@b|||Ann||"
    "\nend"
    "\nobj|CreatorData|Street|||||||||"
    "\nend"
    "\nend");

// The object read into starts from defaults, so a member that is written but skipped on reading
// makes the second text differ.
TEST_F(KyBioObjTest, StoredForm) {
    CKyBioObj obj;
    Fill(obj);
    EXPECT_EQ(Write(obj), filledText);

    CKyBioObj read;
    Read(filledText, read);
    EXPECT_EQ(Write(read), filledText);
    EXPECT_EQ(read.m_created, -5);
    EXPECT_EQ(read.m_description, "cloning vector");
    EXPECT_EQ(read.m_author.m_name, "Ann");
    ASSERT_EQ(read.m_user_fields.size(), 1u);
    EXPECT_EQ(read.m_user_fields[0]->m_values, std::vector<std::string>{"x"});
}

// Reading into a used object must not merge old and new: lists are replaced, a count of 0 empties
// them, and an empty text overwrites what was there.
TEST_F(KyBioObjTest, ReadingReplacesEverythingHeld) {
    CKyBioObj obj;
    Fill(obj);
    // These three go beyond what Fill sets, so leftovers are also possible in a second user field
    // and in creator members that the text leaves empty.
    obj.m_user_fields.push_back(std::make_unique<CUserField>("Old", 1));
    obj.m_owner.m_www = "old.example";
    obj.m_author.m_fax = "123";
    // The file's fourth member carries text that is not kept.
    const std::string text = Crlf(
        "\nobj|BioObject"
        "\nobj|DBObj|1|n|||||0|0|d"
        "\nend|2|2|dropped"
        "\nobj|String*|0"
        "\nend"
        "\nobj|String*|1|only"
        "\nend"
        "\nobj|String*|0"
        "\nend"
        "\nobj|Object*|0"
        "\nend"
        "\nobj|CreatorData||||||||Bob||"
        "\nend"
        "\nobj|CreatorData||||||||||"
        "\nend"
        "\nend");
    Read(text, obj);
    EXPECT_EQ(obj.m_type, 2);
    EXPECT_TRUE(obj.IsProtein());
    EXPECT_TRUE(obj.m_keywords.empty());
    EXPECT_EQ(obj.m_comments, std::vector<std::string>{"only"});
    EXPECT_TRUE(obj.m_reference_lines.empty());
    EXPECT_TRUE(obj.m_user_fields.empty());
    EXPECT_EQ(obj.m_author.m_name, "Bob");
    EXPECT_EQ(obj.m_author.m_email, "");
    EXPECT_EQ(obj.m_author.m_fax, "");
    EXPECT_EQ(obj.m_owner.m_www, "");
    EXPECT_EQ(obj.m_alt_id, "");
    // Written back, the dropped member is empty again.
    EXPECT_NE(Write(obj).find("\r\nend|2|2|\r\n"), std::string::npos);
}

// The older record stops after the modification time, with eight values instead of nine. The
// missing description has to become empty and not keep what the object held. Writing always uses
// the newer form, which is why the result ends in "5|6|" with one more bar.
TEST_F(KyBioObjTest, OlderDBObjWithoutDescription) {
    const std::string older = Crlf(
        "\nobj|DBObj|id|name|||||5|6"
        "\nend");
    CKyDBObj obj;
    obj.m_description = "left over";
    Read(older, obj);
    EXPECT_EQ(obj.m_name, "name");
    EXPECT_EQ(obj.m_modified, 6);
    EXPECT_EQ(obj.m_description, "");
    EXPECT_EQ(Write(obj), Crlf("\nobj|DBObj|id|name|||||5|6|\nend"));
}

TEST_F(KyBioObjTest, SequenceKindFollowsType) {
    // Among the types listed, 2, 6, 10 and 11 give kind 2 and the rest give 0.
    const struct {
        std::int32_t type;
        std::int32_t kind;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 0}, {4, 0}, {6, 2}, {9, 0}, {10, 2}, {11, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(CKyBioObj(c.type).m_seq_kind, c.kind) << c.type;
    }
}

TEST_F(KyBioObjTest, ClearKeepsTypeAndKind) {
    CKyBioObj obj;
    Fill(obj);
    // Type 1 would give kind 0 in the constructor, so this pair is set apart on purpose: a Clear
    // that derived the kind again from the type would turn the 2 into 0.
    obj.m_seq_kind = 2;
    obj.Clear();
    EXPECT_EQ(obj.m_type, 1);
    EXPECT_EQ(obj.m_seq_kind, 2);
    EXPECT_EQ(obj.m_name, "");
    EXPECT_EQ(obj.m_created, 0);
    EXPECT_TRUE(obj.m_comments.empty());
    EXPECT_TRUE(obj.m_user_fields.empty());
    EXPECT_EQ(obj.m_author.m_name, "");
    EXPECT_EQ(obj.m_owner.m_address1, "");
}

TEST_F(KyBioObjTest, CopyHoldsSeparateRecords) {
    CKyBioObj source;
    Fill(source);
    CKyBioObj copy;
    // Must vanish, since copying replaces lists and does not append to them.
    copy.m_keywords = {"stale"};
    copy.CopyFrom(source);
    EXPECT_EQ(Write(copy), filledText);

    // The copy is changed and then loses its fields altogether. The source must still write the
    // full text, which it could not if the two shared records.
    copy.m_user_fields[0]->m_values.push_back("changed");
    copy.m_author.m_name = "Changed";
    copy.m_user_fields.clear();
    EXPECT_EQ(Write(source), filledText);

    // Copying an object onto itself keeps it.
    source.CopyFrom(source);
    EXPECT_EQ(Write(source), filledText);
}

// A field without values counts as empty when its number is 1 but not when it is 2.
TEST_F(KyBioObjTest, UserFieldQueries) {
    CUserField a("F", 1);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_FALSE(CUserField("F", 2).IsEmpty());
    a.m_values = {"x", "y", "x"};
    EXPECT_FALSE(a.IsEmpty());

    CUserField b("F", 1);
    b.m_values = {"y", "x"};
    // Order and repeats do not matter: x, y, x equals y, x. Each value has to occur on the other
    // side, so the added z breaks equality whichever field is asked.
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_TRUE(b.IsEqual(a));
    b.m_values.push_back("z");
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(b.IsEqual(a));
    // Same name and values, but another number, is enough to make fields unequal.
    CUserField c("F", 3);
    c.m_values = a.m_values;
    EXPECT_FALSE(a.IsEqual(c));
}

TEST_F(KyBioObjTest, FieldDefinitionRoundTrip) {
    CKyFieldDef def;
    EXPECT_FALSE(def.HasContent());
    def.m_text_a = "a";
    def.m_text_b = "b";
    def.m_type = 2;
    def.m_number_a = -1;
    // 65535 is the largest unsigned 16-bit number and must come back as such, not as -1.
    def.m_words_a = {1, 65535};
    def.m_number_b = 7;
    def.m_number_c = 8;
    def.m_list_a = {"l1"};
    def.m_list_b = {"l2", "l3"};
    def.m_words_b = {9};
    EXPECT_TRUE(def.HasContent());
    // The first word list splits the plain numbers: 2 and -1 stand before it, 7 and 8 on its "end"
    // line.
    const std::string text = Crlf(
        "\nobj|KyFieldDef|a|b|2|-1"
        "\nobj|Integer*|2|1|65535"
        "\nend|7|8"
        "\nobj|String*|1|l1"
        "\nend"
        "\nobj|String*|2|l2|l3"
        "\nend"
        "\nobj|Integer*|1|9"
        "\nend"
        "\nend");
    EXPECT_EQ(Write(def), text);
    CKyFieldDef read;
    Read(text, read);
    EXPECT_EQ(Write(read), text);
}

// The three wrapped classes keep objects of unknown classes derived from them.
TEST_F(KyBioObjTest, UnknownDerivedClassesKeepTheirOuterLayers) {
    // NewerObject is not a known class, but the DBObj record nested in it is. The reader builds a
    // wrapper that offers the known members and holds on to the outer layer, here a text and a
    // string list.
    const std::string dbObj = Crlf(
        "\nobj|Object*|1"
        "\nobj|NewerObject"
        "\nobj|DBObj|id|name|||||3|4|desc"
        "\nend|outer"
        "\nobj|String*|1|kept"
        "\nend"
        "\nend"
        "\nend");
    auto objects = ReadList<CKyDBObj>(dbObj);
    ASSERT_EQ(objects.size(), 1u);
    const auto* wrapper = dynamic_cast<CKyDBObj_wrapper*>(objects[0].get());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_name, "name");
    EXPECT_EQ(wrapper->m_description, "desc");
    // An identical text shows that the unknown layer survives being read and written.
    EXPECT_EQ(WriteList(objects), dbObj);

    // The same for a second base class, this time with a single number in the outer layer.
    const std::string description = Crlf(
        "\nobj|Object*|1"
        "\nobj|NewerDescription"
        "\nobj|AnalysisDescription|a|b|c|d"
        "\nend|9"
        "\nend"
        "\nend");
    auto descriptions = ReadList<CKyAnalysisDescription>(description);
    ASSERT_EQ(descriptions.size(), 1u);
    ASSERT_NE(dynamic_cast<CKyAnalysisDescription_wrapper*>(descriptions[0].get()), nullptr);
    EXPECT_EQ(descriptions[0]->m_ad_text3, "c");
    EXPECT_EQ(WriteList(descriptions), description);
}

}  // namespace
