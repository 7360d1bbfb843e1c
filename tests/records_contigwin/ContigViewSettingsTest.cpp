/*
 * Checks the table of symbol-pair weights and the contig view settings record that carries it.
 * Distinctive fills a record with weights that all differ, Write turns it into archive text, and
 * the tests read that text back whole, without its layout, or damaged. Equality rests on
 * operator== for the settings and on Compare for the table, where 0 means equal.
 */
#include "records/contigwin/ContigViewSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "moldata/archive/RhArchiveException.h"
#include "moldata/archive/RhTokenizerException.h"
#include "platform/ByteStream.h"

namespace {

TEST(WeightTable, DefaultWeights) {
    const CWeightTable table;
    struct Case {
        char a, b;
        std::int32_t weight;
    };
    // In these cases a pair weighs 10 when the base sets of its two codes overlap and -9 when they
    // do not: B (C, G, T) and H (A, C, T) share C and T, while K (G, T) and M (A, C) share
    // nothing. Gaps, lower case letters and symbols outside the alphabet weigh 0.
    for (const Case c :
         {Case{'a', 'A', 0}, Case{'-', '-', 0}, Case{'N', '-', 0}, Case{'A', 'R', 10},
          Case{'A', 'Y', -9}, Case{'U', 'T', 10}, Case{'A', 'A', 10}, Case{'X', 'G', 10},
          Case{'C', 'D', -9}, Case{'K', 'M', -9}, Case{'S', 'W', -9}, Case{'B', 'H', 10},
          Case{'V', 'T', -9}, Case{'N', 'N', 10}, Case{'Z', 'A', 0}, Case{'\0', 'A', 0}}) {
        EXPECT_EQ(table.GetWeight(c.a, c.b), c.weight) << c.a << c.b;
    }
}

TEST(WeightTable, PairsShareOneWeight) {
    CWeightTable table;
    const std::string symbols = GetIupacDisplayAlphabet();
    ASSERT_EQ(symbols, "ACTGBDHKMNRSUVWXY-");
    for (const char a : symbols) {
        for (const char b : symbols) {
            EXPECT_EQ(table.GetWeight(a, b), table.GetWeight(b, a)) << a << b;
        }
    }
    table.SetWeight('A', 'C', -5);
    EXPECT_EQ(table.GetWeight('C', 'A'), -5);
    EXPECT_EQ(table.GetWeight('A', 'C'), -5);
    EXPECT_NE(table.Compare(CWeightTable()), 0);

    CWeightTable unchanged;
    // One symbol outside the alphabet is enough for the call to change nothing: 'a' is not folded
    // to 'A', and '*' is not listed.
    unchanged.SetWeight('a', 'C', 3);
    unchanged.SetWeight('A', '*', 3);
    EXPECT_EQ(unchanged.Compare(CWeightTable()), 0);
}

// Every weight different, so that a row or column mix-up shows.
ContigViewSettings Distinctive() {
    ContigViewSettings settings;
    settings.m_show_as_graph = 1;
    settings.m_dont_count_gaps = 0;
    settings.m_panes_layout = "{0,(1,2)}";
    const std::string symbols = GetIupacDisplayAlphabet();
    // The 18 symbols make 18 * 19 / 2 = 171 pairs, so the weights run from -85 to 85 without a
    // repeat.
    int weight = -85;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Stops at i because (a, b) and (b, a) share one entry; a full square would overwrite
        // weights already set.
        for (std::size_t j = 0; j <= i; ++j) {
            settings.m_weights.SetWeight(symbols[j], symbols[i], weight++);
        }
    }
    return settings;
}

std::string Write(ContigViewSettings& settings) {
    platform::MemFile file;
    WriteContigViewSettingsFile(file, settings);
    return std::string(file.Data().begin(), file.Data().end());
}

TEST(ContigViewSettings, SetupFileKeepsEveryValue) {
    ContigViewSettings settings = Distinctive();
    const std::string text = Write(settings);
    // The record lists the lower triangle in display order: (A,A), (A,C), (C,C), (A,T)...
    EXPECT_EQ(text.rfind("\r\nobj|ContigViewSettings|1|0|-85|-84|-83|-82|", 0), 0u) << text;

    platform::MemFile file(text.data(), text.size());
    ContigViewSettings read;
    ReadContigViewSettingsFile(file, read);
    EXPECT_EQ(read, settings);
    // (A,T) is the fourth pair of the triangle: -85 + 3 = -82.
    EXPECT_EQ(read.m_weights.GetWeight('A', 'T'), -82);
}

TEST(ContigViewSettings, OlderRecordWithoutLayoutGetsTheDefault) {
    ContigViewSettings settings = Distinctive();
    std::string text = Write(settings);
    // The separator is erased together with the layout, so the member is missing rather than
    // empty.
    const std::size_t layout = text.rfind("|{0,(1,2)}");
    ASSERT_NE(layout, std::string::npos);
    text.erase(layout, std::string("|{0,(1,2)}").size());

    platform::MemFile file(text.data(), text.size());
    ContigViewSettings read;
    ReadContigViewSettingsFile(file, read);
    // This default comes from reading: a newly constructed record has an empty layout.
    EXPECT_EQ(read.m_panes_layout, "{(0,1),2}");
    EXPECT_EQ(read.m_weights, settings.m_weights);
}

TEST(ContigViewSettings, BrokenFileLeavesTheRecordAsItWas) {
    ContigViewSettings settings = Distinctive();
    std::string text = Write(settings);
    text.resize(text.size() / 2);
    // The first text breaks off among the weights; the second is a complete record of another
    // class.
    for (const std::string& bad : {text, std::string("\r\nobj|FragViewSettings|1|2\r\nend")}) {
        platform::MemFile file(bad.data(), bad.size());
        // Starts filled, so a read that reset members before it failed would show in the
        // comparison.
        ContigViewSettings read = settings;
        try {
            ReadContigViewSettingsFile(file, read);
            ADD_FAILURE() << "a broken file was read";
        } catch (const CRhArchiveException&) {
        } catch (const CRhTokenizerException&) {
        }
        EXPECT_EQ(read, settings);
    }
}

TEST(ContigViewSettings, AssignmentCopiesEverything) {
    ContigViewSettings copy;
    copy = Distinctive();
    EXPECT_EQ(copy, Distinctive());
    EXPECT_EQ(ContigViewSettings().m_panes_layout, "");
    EXPECT_EQ(ContigViewSettings().m_weights.Compare(CWeightTable()), 0);
}

}  // namespace
