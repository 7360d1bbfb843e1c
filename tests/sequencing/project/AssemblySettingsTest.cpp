/*
 * Checks the assembly settings and their text record. Two helpers store settings to an in-memory
 * archive and load them back, and the tests compare the exact record, a full round trip and a
 * record that lacks its last field.
 */
#include "sequencing/project/AssemblySettings.h"

#include <gtest/gtest.h>

#include <string>

#include "moldata/archive/RhArchive.h"

namespace {

using platform::MemFile;

std::string Store(CAssemblySettings& settings) {
    MemFile file;
    {
        // The inner block destroys the archive before the file's data is read, so anything it
        // writes on closing is in the returned text.
        CRhArchive ar(file, CRhArchive::store);
        ar.XObject(settings, SerializeAssemblySettings, "AssemblySettings");
    }
    return std::string(file.Data().begin(), file.Data().end());
}

CAssemblySettings Load(const std::string& text) {
    MemFile file(text.data(), text.size());
    CRhArchive ar(file, CRhArchive::load);
    CAssemblySettings settings;
    ar.XObject(settings, SerializeAssemblySettings, "AssemblySettings");
    return settings;
}

TEST(AssemblySettings, DefaultsAndTheirDescription) {
    CAssemblySettings s;
    EXPECT_EQ(s.m_description, "");
    s.SetDefaults();
    EXPECT_EQ(s.m_description, "Overlap: 20; Identity: 0.85; Cutoff score: 40");
    s.m_min_identity = 1.0f;
    s.m_min_overlap_length = 7;
    s.m_cutoff_score = -3;
    EXPECT_EQ(s.DefaultDescription(), "Overlap: 7; Identity: 1.00; Cutoff score: -3");
}

TEST(AssemblySettings, DefaultsAreWrittenInRecordOrder) {
    CAssemblySettings s;
    s.SetDefaults();
    // The description is preceded by its length: the text has 45 characters. The last field, after
    // it, is the ambiguous match score.
    EXPECT_EQ(Store(s),
              "\r\nobj|AssemblySettings|1|100|450|20|40|4|0|8.5|2|-3|0.85|20|2|-6|1|"
              "\\45:Overlap: 20; Identity: 0.85; Cutoff score: 40|0\r\nend");
}

TEST(AssemblySettings, RoundTripKeepsEveryField) {
    CAssemblySettings s;
    s.m_fragment_exchange_format = 2;
    s.m_undo_level = 7;
    s.m_base_pos3 = 300;
    s.m_base_pos5 = 11;
    s.m_cutoff_score = 55;
    s.m_gap_extension_penalty = 5;
    s.m_gap_open_penalty = 3;
    s.m_jump_increment = 6.25f;
    s.m_light_gap_extension_penalty = 1;
    s.m_light_mismatch_score = -2;
    // 0.9 has no exact binary form, so the equality below also needs the record to read back to
    // the same float.
    s.m_min_identity = 0.9f;
    s.m_min_overlap_length = 33;
    s.m_match_score = 3;
    s.m_ambiguous_match_score = -1;
    s.m_mismatch_score = -8;
    s.m_show_circular_warning = 0;
    s.m_description = "mine";
    EXPECT_EQ(Load(Store(s)), s);
}

TEST(AssemblySettings, RecordWithoutAmbiguousScoreGivesOne) {
    CAssemblySettings s;
    s.SetDefaults();
    s.m_ambiguous_match_score = 0;
    std::string text = Store(s);
    const std::string tail = "|0\r\nend";
    // Makes sure that the text to be cut off is the last field and the end mark.
    ASSERT_EQ(text.substr(text.size() - tail.size()), tail);
    text.replace(text.size() - tail.size(), tail.size(), "\r\nend");
    const CAssemblySettings read = Load(text);
    // The stored settings had 0, so the 1 can only come from the missing field.
    EXPECT_EQ(read.m_ambiguous_match_score, 1);
    CAssemblySettings expected = s;
    expected.m_ambiguous_match_score = 1;
    EXPECT_EQ(read, expected);
}

}  // namespace
