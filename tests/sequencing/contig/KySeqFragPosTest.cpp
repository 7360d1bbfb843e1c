/*
 * Checks how a fragment's placement is written to and read from an archive, and how its gap list
 * behaves. Both tests start from the same sample, which has one active and one inactive gap. The
 * first compares the stored text exactly, reads it back, stores it again, and then feeds in
 * handwritten records of an older and of a wrong form. The second changes the gap list directly
 * and draws an item id from fake services. Archive classes have to be registered before records
 * are read.
 */
#include "sequencing/contig/KySeqFragPos.h"

#include <gtest/gtest.h>

#include <string>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "sequencing/ArchiveClasses.h"
#include "tests/fakes/FakeAppServices.h"

namespace {

std::string Store(CKySeqFragPos& placement) {
    platform::MemFile file;
    // XObjectPtr works on an owning pointer, so a copy is stored and the caller keeps its
    // placement.
    std::unique_ptr<CObject> ptr = std::make_unique<CKySeqFragPos>(placement);
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectPtr(ptr);
    }
    return std::string(file.Data().begin(), file.Data().end());
}

std::unique_ptr<CKySeqFragPos> Load(const std::string& bytes) {
    platform::MemFile file(bytes.data(), bytes.size());
    CRhArchive ar(file, CRhArchive::load);
    std::unique_ptr<CObject> ptr;
    ar.XObjectPtr(ptr);
    // The cast gives null for an object of another class, so callers test the result before using
    // it.
    return std::unique_ptr<CKySeqFragPos>(dynamic_cast<CKySeqFragPos*>(ptr.release()));
}

CKySeqFragPos Sample() {
    CKySeqFragPos placement;
    placement.m_id = "17";
    placement.m_key = 17;
    placement.m_item_id = 40;
    placement.m_kind = CKySeqFragPos::kindFragment;
    placement.m_start = 10;
    placement.m_end = 19;
    placement.AddGap({2, 1});
    placement.AddGap({5, 0});
    placement.m_reversed = 1;
    placement.m_exchange_id = 3;
    return placement;
}

TEST(KySeqFragPos, ArchiveRecordAndOlderRecords) {
    RegisterArchiveClasses();
    CKySeqFragPos placement = Sample();
    const std::string bytes = Store(placement);
    // The fields go on after the gap list: the "end" of the list is followed by the reversed flag
    // 1 and the exchange number 3.
    const std::string expected =
        "\r\nobj|FragmentPosition|17|17|40|0|0|10|19"
        "\r\nobj|Object*|2"
        "\r\nobj|SymbolOffset|2|1\r\nend"
        "\r\nobj|SymbolOffset|5|0\r\nend"
        "\r\nend|1|3\r\nend";
    EXPECT_EQ(bytes, expected);
    const auto read = Load(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_id, "17");
    EXPECT_EQ(read->m_item_id, 40);
    EXPECT_EQ(read->m_end, 19);
    EXPECT_EQ(read->m_gaps, placement.m_gaps);
    EXPECT_TRUE(read->IsReversed());
    EXPECT_EQ(read->m_exchange_id, 3);
    EXPECT_EQ(Store(*read), bytes);

    // Written before placements had an exchange number.
    const std::string older =
        "\r\nobj|FragmentPosition|17|17|40|0|0|10|19\r\nobj|Object*|0"
        "\r\nend|0\r\nend";
    const auto old = Load(older);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_exchange_id, 0);
    EXPECT_EQ(old->GetGapCount(), 0);

    // A gap entry of another class is refused.
    const std::string wrong =
        "\r\nobj|FragmentPosition|17|17|40|0|0|10|19\r\nobj|Object*|1"
        "\r\nobj|FragmentOperation|0|A||3|3"
        "\r\nobj|Integer*|0\r\nend\r\nobj|Integer*|0\r\nend"
        "\r\nobj|Integer*|0\r\nend\r\nobj|Integer*|0\r\nend"
        "\r\nobj|Integer*|0\r\nend\r\nobj|Integer*|0\r\nend"
        "\r\nobj|Integer*|0\r\nend\r\nend\r\nend|0\r\nend";
    try {
        Load(wrong);
        // Reached only if loading did not throw.
        ADD_FAILURE() << "a placement with an operation for a gap loaded";
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::badClass);
    }
}

TEST(KySeqFragPos, GapsCopiesAndIds) {
    CKySeqFragPos placement = Sample();
    EXPECT_EQ(placement.GetGapCount(), 2);
    EXPECT_EQ(placement.GetGapOffset(1), 5);
    EXPECT_EQ(placement.GetGapOffset(2), -1);
    EXPECT_TRUE(placement.IsGapActive(0));
    EXPECT_FALSE(placement.IsGapActive(1));
    EXPECT_FALSE(placement.IsGapActive(-1));
    EXPECT_TRUE(placement.HasGap(2));
    EXPECT_FALSE(placement.HasGap(5)) << "an inactive entry is no gap";
    // The list goes from 2, 5 to 7, 2, 5. Index 99 is past the end but still adds an entry, whose
    // offset is then set to 0, while index 9 has no entry to change. Sorted, the offsets run 0, 2,
    // 5, 7.
    placement.InsertGap(0, {7, 1});
    placement.InsertGap(99, {1, 1});
    placement.SetGapOffset(3, 0);
    placement.SetGapOffset(9, 4);
    placement.SortGaps();
    EXPECT_EQ(placement.GetGapOffset(0), 0);
    EXPECT_EQ(placement.GetGapOffset(3), 7);

    const CKySeqFragPos copy(placement);
    EXPECT_EQ(copy.m_gaps, placement.m_gaps);
    EXPECT_EQ(copy.m_exchange_id, 3);

    test_support::FakeAppServices services;
    services.lastObjectId = 70;
    SetAppServices(&services);
    placement.AssignNewItemId();
    // The fake lives on this test's stack, so the global pointer is cleared before it goes out of
    // scope.
    SetAppServices(nullptr);
    EXPECT_EQ(placement.m_item_id, 71);
}

}  // namespace
