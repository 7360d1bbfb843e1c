// The end trimmer with its default settings on the 20 real reads of one amplicon.

#include <gtest/gtest.h>

#include <string>

#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/trim/FragEndTrimmer.h"
#include "sequencing/util/ObjectIds.h"

namespace {

struct Expected {
    const char* read;
    std::int32_t length, left, right;
};

TEST(RealReadTrim, DefaultSettingsOnTheMutationReads) {
    const Expected expected[] = {
        {"000256_11cF", 632, 10, 29}, {"000256_11cR", 643, 1, 29},  {"000310_11cF", 631, 1, 27},
        {"000310_11cR", 640, 1, 28},  {"000416_11cF", 628, 3, 26},  {"000416_11cR", 639, 0, 28},
        {"000437_11cF", 630, 4, 29},  {"000437_11cR", 641, 1, 29},  {"000465_11cF", 629, 3, 27},
        {"000465_11cR", 643, 1, 29},  {"000555_11cF", 629, 19, 27}, {"000555_11cR", 642, 1, 28},
        {"000906_11cF", 616, 0, 28},  {"000906_11cR", 643, 1, 30},  {"001135_11cF", 632, 4, 29},
        {"001135_11cR", 640, 0, 29},  {"001321_11cF", 629, 4, 28},  {"001321_11cR", 641, 1, 29},
        {"002461_11cF", 632, 4, 29},  {"002461_11cR", 639, 0, 29},
    };
    for (const Expected& e : expected) {
        const std::string name = e.read;
        CKySCFFile reader;
        ASSERT_TRUE(reader.Open(std::string(QV_TESTDATA_DIR) + "/mutations/" + name + ".scf"));
        CKySeqFrag frag;
        ObjectIdCounter ids;
        ASSERT_TRUE(frag.LoadFromChromoFile(reader, ids)) << name;
        frag.UpperCaseSequences();
        frag.RebuildComplement();
        frag.BuildBaseMap();
        CFragEndTimSettings settings;
        CFragEndTrimmer trimmer;
        trimmer.SetSettings(&settings);
        trimmer.SetFragment(&frag);
        trimmer.Trim(nullptr, 0);
        EXPECT_EQ(frag.m_length, e.length) << name;
        EXPECT_EQ(trimmer.GetLeftTrim(), e.left) << name;
        EXPECT_EQ(trimmer.GetRightTrim(), e.right) << name;
    }
}

}  // namespace
