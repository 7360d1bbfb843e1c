/*
 * Checks a single edit record by itself, along two paths. In the first, a deletion with its arrays
 * filled is stored, compared with the expected text, then cut short and loaded again, which pins
 * both the stored form and the defaults. In the second, records are merged and cut against
 * position ranges with no fragment or archive around them. The archive classes are registered
 * before the first store.
 */
#include "sequencing/fragment/FragmentOperation.h"

#include <gtest/gtest.h>

#include "moldata/archive/RhArchive.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

TEST(FragmentOperation, ArchiveFormAndOlderFilesWithoutFlags) {
    RegisterArchiveClasses();
    auto op = std::make_unique<CFragmentOperation>(CFragmentOperation::kindDelete, 3, 4, "AC",
                                                   std::vector<std::int32_t>{3, -2147483647 - 1});
    op->m_orig_bases = "A";
    op->m_peaks = {40, 52};
    op->m_orig_peaks = {40};
    op->m_samples_a = {1, 2};
    op->m_samples_c = {3, 4};
    op->m_samples_g = {5, 6};
    op->m_samples_t = {7, 8};
    op->m_sample_flags = {0, 1};
    std::unique_ptr<CObject> ptr = std::move(op);
    platform::MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectPtr(ptr);
    }
    const std::string bytes(file.Data().begin(), file.Data().end());
    const std::string expected =
        "\r\nobj|FragmentOperation|0|AC|A|3|4"
        "\r\nobj|Integer*|2|3|-2147483648\r\nend"
        "\r\nobj|Integer*|2|1|2\r\nend\r\nobj|Integer*|2|3|4\r\nend"
        "\r\nobj|Integer*|2|5|6\r\nend\r\nobj|Integer*|2|7|8\r\nend"
        "\r\nobj|Integer*|2|40|52\r\nend\r\nobj|Integer*|1|40\r\nend|\\2:";
    // Compares no further than the prefix reaches; what the file holds after \2: is left
    // unchecked.
    ASSERT_EQ(bytes.substr(0, expected.size()), expected);

    // The same record without its flags, as older files hold it.
    const std::string older = expected.substr(0, expected.size() - 4) + "\r\nend";
    // The four characters cut off above are |\2: which open the flags, and the end put in their
    // place closes the record there.
    platform::MemFile in(older.data(), older.size());
    CRhArchive ar(in, CRhArchive::load);
    std::unique_ptr<CObject> read;
    ar.XObjectPtr(read);
    auto* r = dynamic_cast<CFragmentOperation*>(read.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_map_part, (std::vector<std::int32_t>{3, -2147483647 - 1}));
    // Missing flags come back as two zeros, not as an empty array.
    EXPECT_EQ(r->m_sample_flags, (platform::ByteArray{0, 0}));
    // Equal although one side has flags 0, 1 and the other 0, 0: IsEqual leaves the flags out.
    EXPECT_TRUE(r->IsEqual(*static_cast<CFragmentOperation*>(ptr.get())));
}

TEST(FragmentOperation, MergeAdjacentAndOverlap) {
    CFragmentOperation a(CFragmentOperation::kindDelete, 2, 3, "AC", {2, 3});
    const CFragmentOperation gap(CFragmentOperation::kindDelete, 5, 5, "G", {5});
    a.MergeAdjacent(gap);  // not adjacent: nothing changes
    EXPECT_EQ(a.m_last, 3);
    const CFragmentOperation insert(CFragmentOperation::kindInsert, 4, 4, "T", {-1});
    a.MergeAdjacent(insert);  // another kind
    EXPECT_EQ(a.m_last, 3);
    const CFragmentOperation next(CFragmentOperation::kindDelete, 4, 5, "GT", {4, 5});
    a.MergeAdjacent(next);
    EXPECT_EQ(a.m_last, 5);
    EXPECT_EQ(a.m_bases, "ACGT");
    EXPECT_EQ(a.m_map_part, (std::vector<std::int32_t>{2, 3, 4, 5}));

    std::int32_t first = 0;
    std::int32_t last = 0;
    // The merged record covers 2 to 5, and Overlap cuts the asked range to that: 3 to 9 gives 3 to
    // 5.
    EXPECT_FALSE(a.Overlap(6, 9, first, last));
    EXPECT_FALSE(a.Overlap(0, 1, first, last));
    EXPECT_TRUE(a.Overlap(0, 2, first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2);
    EXPECT_TRUE(a.Overlap(3, 9, first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 5);
}

}  // namespace
