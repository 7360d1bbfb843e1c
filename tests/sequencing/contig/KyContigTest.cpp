// Contigs: the consensus, placements and their lookups, the copies of the placed reads, and the
// archive record that keeps only the changed copies.

#include "sequencing/contig/KyContig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "records/fragwin/FragViewSettings.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

// The inner block ends the archive before the buffer is read, so whatever it writes on closing is
// in the returned bytes. The parameter is not const because the same archive call serves storing
// and loading.
std::string StoreObject(CObject& object) {
    platform::MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectByClass(nullptr, object);
    }
    return std::string(file.Data().begin(), file.Data().end());
}

// Reads the object as a part of `project`, which the archive gives it as its context.
template <class T>
void LoadObject(const std::string& bytes, T& object, CKySeqProject& project) {
    // The context has to be set before the object is read: a contig stored without its unchanged
    // copies makes them again from the reads of this project while it loads.
    platform::MemFile file(bytes.data(), bytes.size());
    CRhArchive ar(file, CRhArchive::load);
    ar.SetContext(&project);
    ar.XObjectByClass(nullptr, object);
}

// A project of small reads without trace files, as a sequence-file import makes them.
class ContigTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test gets a project of its own and
    // the class registration runs again each time.
    ContigTest() {
        RegisterArchiveClasses();
        project = std::make_unique<CKySeqProject>();
    }

    CKySeqFrag& AddRead(const std::string& name, const std::string& bases) {
        return project_test::AddPlainRead(*project, name, bases);
    }

    // A placement of the read from `start`, with gaps at the offsets of its placed text.
    std::unique_ptr<CKySeqFragPos> Place(const CKySeqFrag& read, std::int32_t start,
                                         std::vector<std::int32_t> gaps = {},
                                         bool reversed = false) {
        // Id and key tie the placement to its read; the item id, drawn from the project, numbers
        // the placement itself.
        auto p = std::make_unique<CKySeqFragPos>();
        p->m_id = read.m_id;
        p->m_key = read.m_key;
        p->AssignNewItemId(*project);
        p->m_start = start;
        // m_end is the last covered column, not one past it, and gaps lengthen the span: eight
        // bases with one gap from column 0 end at 0 + 8 + 1 - 1 = 8.
        p->m_end = start + static_cast<std::int32_t>(read.m_sequence.size() + gaps.size()) - 1;
        // Offsets count in the placed text with its gaps, not in the bare read: {2, 7} on ACGTACGT
        // gives AC-GTAC-GT, where the second gap sits at 7 because the first already takes up a
        // column. The 1 makes the entry active.
        for (const std::int32_t g : gaps) {
            p->AddGap({g, 1});
        }
        p->m_reversed = reversed ? 1 : 0;
        return p;
    }

    // A contig of placements whose copies come from the project.
    std::unique_ptr<CKyContig> MakeContig(std::vector<std::unique_ptr<CKySeqFragPos>> placements) {
        // The order matters. The id comes first because the content entries carry it, and the
        // copies come before the consensus because RebuildConsensus takes its letters from the
        // placed copies.
        auto contig = std::make_unique<CKyContig>();
        contig->AssignNewId(*project);
        contig->m_name = "Contig 1";
        contig->m_created = 1000;
        contig->m_modified = 2000;
        contig->m_placements = std::move(placements);
        contig->RefreshFragmentCopies(*project);
        contig->RebuildConsensus();
        contig->BuildContentInfos(*project);
        return contig;
    }

    std::unique_ptr<CKySeqProject> project;
};

// Rows given as text over columns (spaces: not covered), e.g. {"AC-G", " CTG"}.
std::string ConsensusOf(const std::vector<std::string>& rows, const std::string& before = {}) {
    // The contig is put together by hand, without a project, so that only RebuildConsensus is at
    // work. `before` is the consensus it holds beforehand, which decides what uncovered columns
    // show.
    CKyContig contig;
    contig.m_consensus = before;
    int n = 0;
    for (const std::string& row : rows) {
        // " CTG" gives first 1 and last 3, so the row covers columns 1 to 3 with the text CTG. A
        // row needs at least one character that is not a space; otherwise substr gets a position
        // past the end and throws.
        const auto first = row.find_first_not_of(' ');
        const auto last = row.find_last_not_of(' ');
        auto p = std::make_unique<CKySeqFragPos>();
        // All rows share key 1, so the id tells them apart. A placement and its placed copy carry
        // the same one, "r1" for the first row.
        p->m_id = "r" + std::to_string(++n);
        p->m_start = static_cast<std::int32_t>(first);
        p->m_end = static_cast<std::int32_t>(last);
        auto placed =
            std::make_unique<CKySeqFrag>(1, row.substr(first, last - first + 1), p->m_id, p->m_id);
        contig.m_placements.push_back(std::move(p));
        contig.m_placed.push_back(std::move(placed));
    }
    contig.RebuildConsensus();
    return contig.m_consensus;
}

TEST_F(ContigTest, ConsensusIsTheUnionOfEachColumn) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string before;
        std::string consensus;
    };
    // Letters join as sets of bases: R is A or G and Y is C or T, which together make N, while K
    // already contains T. A gap adds nothing beside a base. In "uncovered column" the rows cover
    // 0, 1 and 4, so columns 2 and 3 keep the x and y of the old text.
    const Case cases[] = {
        {"one read", {"ACGT"}, "", "ACGT"},
        {"A and G make R", {"A", "G"}, "", "R"},
        {"all four make N", {"A", "C", "G", "T"}, "", "N"},
        {"ambiguity letters join", {"R", "Y"}, "", "N"},
        {"K and T stay K", {"K", "T"}, "", "K"},
        {"a base beside a gap", {"A", "-"}, "", "A"},
        {"gaps only stay a gap", {"-", "-"}, "", "-"},
        {"N beside a gap is unknown", {"N", "-"}, "", "N"},
        {"overlapping rows", {"AC-GT  ", "  -GTCA"}, "", "AC-GTCA"},
        // A column between rows keeps what it held; a new one past the old end holds a gap.
        {"uncovered column", {"AC   ", "    G"}, "xxxy", "ACxyG"},
        {"uncovered column past the end", {"A  ", "  G"}, "", "A-G"},
        {"longer than the last end is cut", {"AC"}, "ACGTT", "AC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConsensusOf(c.rows, c.before), c.consensus) << c.name;
    }
    // A placed text shorter than its placement leaves the rest of the columns to the others.
    CKyContig contig;
    // The placement reaches to column 3 but its text ends at column 1, so columns 2 and 3 have to
    // keep the G and T of the earlier consensus.
    auto p = std::make_unique<CKySeqFragPos>();
    p->m_id = "1";
    p->m_end = 3;
    contig.m_placements.push_back(std::move(p));
    contig.m_placed.push_back(std::make_unique<CKySeqFrag>(1, "AC", "1", "short"));
    contig.m_consensus = "ACGT";
    contig.RebuildConsensus();
    EXPECT_EQ(contig.m_consensus, "ACGT");
    // Without placements nothing changes.
    CKyContig empty;
    empty.m_consensus = "AC";
    empty.RebuildConsensus();
    EXPECT_EQ(empty.m_consensus, "AC");
}

TEST_F(ContigTest, FirstAndLastPlacementsAndConsensusPositions) {
    CKyContig contig;
    // Start 0 is shared by entries 0 and 2, end 12 by entries 1 and 2, so entry 2 is both first
    // and last. Entry 0 is not the first placement although no other starts further left.
    const std::pair<int, int> spans[] = {{0, 9}, {3, 12}, {0, 12}, {5, 7}};
    for (const auto& [start, end] : spans) {
        auto p = std::make_unique<CKySeqFragPos>();
        p->m_start = start;
        p->m_end = end;
        contig.m_placements.push_back(std::move(p));
    }
    // Ties go to the later placement in the list.
    EXPECT_EQ(contig.GetLastPlacement(), contig.m_placements[2].get());
    EXPECT_EQ(contig.GetFirstPlacement(), contig.m_placements[2].get());
    EXPECT_TRUE(contig.IsLastPlacement(contig.m_placements[2].get()));
    EXPECT_FALSE(contig.IsLastPlacement(contig.m_placements[1].get()));
    EXPECT_FALSE(contig.IsFirstPlacement(contig.m_placements[0].get()));
    // Without placements there is no last one, and a null pointer does not count as the first.
    EXPECT_EQ(CKyContig().GetLastPlacement(), nullptr);
    EXPECT_FALSE(CKyContig().IsFirstPlacement(nullptr));

    contig.m_consensus = "A-CG--T";
    // The result is the number of bases before the column. Column 2 (C) has only A before it,
    // giving 1; column 6 (T) has A, C and G, giving 3. Columns past the end give all 4 bases and
    // negative ones give 0.
    const std::pair<int, int> gappedToUngapped[] = {{0, 0}, {1, 1}, {2, 1},  {3, 2},
                                                    {6, 3}, {7, 4}, {99, 4}, {-3, 0}};
    for (const auto& [column, bases] : gappedToUngapped) {
        EXPECT_EQ(contig.GappedToUngapped(column), bases) << column;
    }
    // The way back yields the column of base n, never a gap column: base 1 is C in column 2, base
    // 3 is T in column 6. From n = 4 on, the result is the length of the text, 7.
    const std::pair<int, int> ungappedToGapped[] = {{0, 0}, {1, 2}, {2, 3},
                                                    {3, 6}, {4, 7}, {50, 7}};
    for (const auto& [n, column] : ungappedToGapped) {
        EXPECT_EQ(contig.UngappedToGapped(n), column) << n;
    }
}

TEST_F(ContigTest, CopiesMadeFromTheProjectFollowThePlacements) {
    CKySeqFrag& a = AddRead("a", "ACGTACGT");
    CKySeqFrag& b = AddRead("b", "TTACGG");
    std::vector<std::unique_ptr<CKySeqFragPos>> placements;
    placements.push_back(Place(a, 0, {2}));
    placements.push_back(Place(b, 4, {}, true));
    auto contig = MakeContig(std::move(placements));

    ASSERT_EQ(contig->m_sources.size(), 2u);
    ASSERT_EQ(contig->m_placed.size(), 2u);
    // These refer to the placements themselves, not to the list's slots, so they stay valid when
    // the stray placement is appended below and the list may move its pointers.
    const CKySeqFragPos& pa = *contig->m_placements[0];
    const CKySeqFragPos& pb = *contig->m_placements[1];
    EXPECT_EQ(contig->FindSourceFragment(pa)->m_sequence, "ACGTACGT");
    EXPECT_EQ(contig->FindPlacedFragment(pa)->m_sequence, "AC-GTACGT");
    // Reversed: the reverse complement of TTACGG.
    EXPECT_EQ(contig->FindPlacedFragment(pb)->m_sequence, "CCGTAA");
    // The row of a covers columns 0 to 8, that of b columns 4 to 9. In the overlap T and C make Y,
    // A and C make M, C and G make S, G and T make K, T and A make W; column 9 has only the A of
    // b.
    EXPECT_EQ(contig->m_consensus, "AC-GYMSKWA");
    EXPECT_EQ(contig->FindPlacedFragmentByKey(b.m_key), contig->FindPlacedFragment(pb));
    EXPECT_EQ(contig->FindSourceFragmentByKey(a.m_key), contig->FindSourceFragment(pa));
    EXPECT_EQ(contig->FindPlacedFragmentByName("b"), contig->FindPlacedFragment(pb));
    EXPECT_EQ(contig->FindPlacementByKey(b.m_key), &pb);
    EXPECT_EQ(contig->FindPlacementByItemId(pa.m_item_id), &pa);
    EXPECT_EQ(contig->FindPlacementByKey(999), nullptr);
    EXPECT_EQ(contig->FindPlacedFragmentByName("c"), nullptr);

    // Content entries: each read as placed in this contig.
    ASSERT_EQ(contig->GetFragmentList().size(), 2u);
    // The entry carries the read's name and key together with the id of the contig, which is why
    // MakeContig assigns that id before it builds the entries.
    EXPECT_EQ(*contig->GetFragmentList()[0],
              CObjInfo("a", a.m_key, objFragmentInContig, contig->m_id));
    EXPECT_EQ(contig->FindContentInfo(b.m_key)->m_name, "b");
    EXPECT_EQ(contig->FindContentInfo(12345), nullptr);

    // A second refresh makes nothing twice; a placement whose read left the project is passed
    // over.
    contig->RefreshFragmentCopies(*project);
    EXPECT_EQ(contig->m_placed.size(), 2u);
    // No read of the project has this id. The placement stays in the list but gets no copy, so
    // there are now three placements and still two sources.
    auto stray = std::make_unique<CKySeqFragPos>();
    stray->m_id = "4711";
    contig->m_placements.push_back(std::move(stray));
    contig->RefreshFragmentCopies(*project);
    EXPECT_EQ(contig->m_sources.size(), 2u);

    // The read changes in the project: its copies follow, the placed one with its gaps.
    a.ReplaceBase(1, 'G');
    // The contig holds copies, not the project's read, so the change arrives only through this
    // call. The row is made anew from AGGTACGT with the gap at 2, giving AG-GTACGT.
    contig->UpdateFragment(a);
    EXPECT_EQ(contig->FindSourceFragment(pa)->m_sequence, "AGGTACGT");
    EXPECT_EQ(contig->FindPlacedFragment(pa)->m_sequence, "AG-GTACGT");
    // The row starts without the read's edits: only its own gaps are recorded in it.
    for (const auto& op : contig->FindPlacedFragment(pa)->GetOperations()) {
        EXPECT_NE(op->m_kind, CFragmentOperation::kindReplace);
    }
}

TEST_F(ContigTest, CopyIsDeepAndKeepsChangedMarks) {
    CKySeqFrag& a = AddRead("a", "ACGTACGT");
    CKySeqFrag& b = AddRead("b", "TACG");
    std::vector<std::unique_ptr<CKySeqFragPos>> placements;
    placements.push_back(Place(a, 0));
    placements.push_back(Place(b, 3));
    auto contig = MakeContig(std::move(placements));
    contig->m_comment = "note";
    contig->m_strings = {"x", "y"};
    contig->SetChanged(true);
    contig->FindPlacedFragmentByKey(b.m_key)->SetChanged(true);

    // Equal records show that the stored fields were copied. The changed marks and the content
    // entries are then checked on their own, with b marked and a left unmarked so that a copy
    // which marks all rows alike would fail.
    CKyContig copy(*contig);
    EXPECT_EQ(StoreObject(copy), StoreObject(*contig));
    EXPECT_TRUE(copy.IsChanged());
    EXPECT_TRUE(copy.FindPlacedFragmentByKey(b.m_key)->IsChanged());
    EXPECT_FALSE(copy.FindPlacedFragmentByKey(a.m_key)->IsChanged());
    EXPECT_EQ(copy.GetFragmentList().size(), 2u);
    // Writing to the copy must leave the first contig as it was; a shared placement or read would
    // show the change in both.
    copy.m_placements[0]->m_start = 5;
    copy.FindPlacedFragmentByKey(a.m_key)->m_sequence = "T";
    EXPECT_EQ(contig->m_placements[0]->m_start, 0);
    EXPECT_EQ(contig->FindPlacedFragmentByKey(a.m_key)->m_sequence, "ACGTACGT");
}

TEST_F(ContigTest, StoredWithOnlyItsChangedCopiesAndReadBackEqual) {
    CKySeqFrag& a = AddRead("a", "ACGTACGTAA");
    CKySeqFrag& b = AddRead("b", "GTACGTTAGG");
    CKySeqFrag& c = AddRead("c", "CCTAGGA");
    std::vector<std::unique_ptr<CKySeqFragPos>> placements;
    placements.push_back(Place(a, 0, {4}));
    placements.push_back(Place(b, 2, {}, true));
    placements.push_back(Place(c, 7, {1, 3}));
    auto contig = MakeContig(std::move(placements));
    contig->m_exchange_id = 12;
    contig->m_comment = "comment";
    contig->m_strings = {"first", "second"};

    // Nothing changed: both copy lists are written empty and made again when read.
    const std::string plain = StoreObject(*contig);
    EXPECT_NE(plain.find("\r\nobj|Object*|0\r\nend\r\nobj|Object*|0\r\nend"), std::string::npos);
    // The contig read here starts out empty, so its three sources and three rows can only come
    // from the project. Storing it again gives the same bytes because copies made while reading do
    // not count as changed.
    CKyContig plainRead;
    LoadObject(plain, plainRead, *project);
    EXPECT_EQ(StoreObject(plainRead), plain);
    EXPECT_EQ(plainRead.m_sources.size(), 3u);
    EXPECT_EQ(plainRead.m_placed.size(), 3u);

    // A row edited in a contig window and saved: its copies are marked and stored, and read
    // back as they were, although the project read differs.
    CKySeqFrag* placedB = contig->FindPlacedFragmentByKey(b.m_key);
    // The row of b is the reverse complement of GTACGTTAGG, CCTAACGTAC, so it begins with C until
    // this edit. A row made again from the project would begin with C, and the check for 'A' below
    // tells the two apart.
    placedB->ReplaceBase(0, 'A');
    placedB->SetChanged(true);
    // Source and row are separate objects with separate marks, so both have to be marked for both
    // to be stored.
    contig->FindSourceFragmentByKey(b.m_key)->SetChanged(true);
    const std::string bytes = StoreObject(*contig);
    EXPECT_EQ(bytes.find("|a|"), std::string::npos);  // the unchanged reads are not stored

    CKyContig read;
    LoadObject(bytes, read, *project);
    EXPECT_EQ(read.m_name, "Contig 1");
    EXPECT_EQ(read.m_id, contig->m_id);
    EXPECT_EQ(read.m_id_text, contig->m_id_text);
    EXPECT_EQ(read.m_exchange_id, 12);
    EXPECT_EQ(read.m_strings, contig->m_strings);
    EXPECT_EQ(read.m_consensus, contig->m_consensus);
    EXPECT_EQ(read.m_view_settings, contig->m_view_settings);
    ASSERT_EQ(read.m_placements.size(), 3u);
    for (const auto& p : contig->m_placements) {
        const CKySeqFragPos* q = read.FindPlacementByKey(p->m_key);
        ASSERT_NE(q, nullptr);
        // StoreObject takes a non-const reference, hence the cast. Comparing stored bytes covers
        // all recorded fields at once, for the placement as well as for its two copies.
        EXPECT_EQ(StoreObject(*const_cast<CKySeqFragPos*>(q)), StoreObject(*p));
        EXPECT_EQ(StoreObject(*read.FindPlacedFragment(*q)),
                  StoreObject(*contig->FindPlacedFragment(*p)))
            << p->m_id;
        EXPECT_EQ(StoreObject(*read.FindSourceFragment(*q)),
                  StoreObject(*contig->FindSourceFragment(*p)))
            << p->m_id;
    }
    EXPECT_EQ(read.GetFragmentList().size(), 3u);
    EXPECT_EQ(read.FindPlacedFragmentByKey(b.m_key)->m_sequence[0], 'A');
    EXPECT_EQ(StoreObject(read), bytes);
    static_cast<void>(c);

    // Written before contigs carried an exchange number.
    const std::string tail = "|12\r\nend";
    ASSERT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    CKyContig older;
    LoadObject(bytes.substr(0, bytes.size() - tail.size()) + "\r\nend", older, *project);
    EXPECT_EQ(older.m_exchange_id, 0);
    EXPECT_EQ(older.m_placed.size(), 3u);
}

TEST_F(ContigTest, PlacementDescriptions) {
    CKySeqFrag& read = AddRead("read7", std::string(100, 'A'));
    struct Case {
        bool reversed;
        std::string text;
    };
    // Columns are shown counting from 1, so the placement from 0 to 99 reads 1 to 100. The arrows
    // are single bytes, and the space after each ends the hex escape, which would otherwise take
    // in the digits that follow.
    const Case cases[] = {
        {false, "read7: 1 \xBB 100"},
        {true, "read7: 1 \xAB 100 (complementary)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPlacementDescription(*Place(read, 0, {}, c.reversed), *project), c.text);
    }
    // An id that no read of the project has gives an empty text rather than an error, for a
    // placement of either kind.
    CKySeqFragPos missing;
    missing.m_id = "999";
    EXPECT_EQ(GetPlacementDescription(missing, *project), "");
    missing.m_kind = CKySeqFragPos::kindContigItem;
    EXPECT_EQ(GetPlacementDescription(missing, *project), "");
    // Another project holds no such read.
    EXPECT_EQ(GetPlacementDescription(*Place(read, 0), CKySeqProject()), "");

    // A contig's lines in one go, each in its placement's place.
    CKyContig::PlacementList placements;
    // The unknown placement in the middle must still produce a line, an empty one, or the lines
    // after it would no longer match their placements by index.
    placements.push_back(Place(read, 0, {}, true));
    placements.push_back(std::make_unique<CKySeqFragPos>(missing));
    placements.push_back(Place(read, 0));
    const std::vector<std::string> lines = GetPlacementDescriptions(placements, *project);
    EXPECT_EQ(lines, (std::vector<std::string>{cases[1].text, "", cases[0].text}));
}

TEST_F(ContigTest, ConsensusFragment) {
    CKyContig contig;
    contig.AssignNewId(*project);
    contig.m_name = "Contig 4";
    contig.m_consensus = "ac-GT--N";
    contig.m_created = 11;
    contig.m_modified = 22;
    // Taken after the contig has its own id, so the next number the project hands out is the one
    // the new fragment must get, as key and as text id.
    const std::int32_t before = project->GetLastObjectId();
    const auto frag = contig.CreateConsensusFragment(*project);
    EXPECT_EQ(frag->m_name, "Contig 4");
    // The three gaps of ac-GT--N are dropped and the letters made upper case. The complement is
    // also reversed: ACGTN becomes NACGT.
    EXPECT_EQ(frag->m_sequence, "ACGTN");
    EXPECT_EQ(frag->m_original, "ACGTN");
    EXPECT_EQ(frag->m_complement, "NACGT");
    EXPECT_EQ(frag->m_key, before + 1);
    EXPECT_EQ(frag->m_id, std::to_string(before + 1));
    EXPECT_EQ(frag->m_from_contig, 1);
    EXPECT_EQ(frag->m_created, 11);
    EXPECT_EQ(frag->m_modified, 22);
    // A consensus has no trace of its own, yet the fragment gets chromatogram data with one peak
    // and one map entry for each of its five bases.
    EXPECT_EQ(frag->m_base_map.size(), 5u);
    ASSERT_NE(frag->GetChromData(), nullptr);
    EXPECT_EQ(frag->GetChromData()->GetPeaks().size(), 5u);
}

TEST_F(ContigTest, ContigsOfFormatOneAreBroughtUpToDate) {
    CKySeqFrag& a = AddRead("a", "ACGTACGT");
    std::vector<std::unique_ptr<CKySeqFragPos>> placements;
    placements.push_back(Place(a, 0, {2, 7}));
    auto contig = MakeContig(std::move(placements));
    CKySeqFrag& placed = *contig->m_placed[0];
    ASSERT_EQ(placed.m_sequence, "AC-GTAC-GT");
    // In format 1.0 rows kept their deletions as recorded, unapplied edits. Two deletions on
    // either side of nothing but bases: each must count the text before the other.
    placed.ClearOperations();
    placed.RevertOperations();
    // In the unapplied state a deletion overwrites bases with '-' and keeps the length, so 5 to 6
    // and 3 both count in the same ten letters: G at 3 and AC at 5 and 6 go, while the '-' at 2
    // and 7 are the real gaps.
    ASSERT_TRUE(placed.DeleteRange(5, 6, 1, 1));
    ASSERT_TRUE(placed.DeleteRange(3, 3, 1, 1));
    ASSERT_EQ(placed.m_sequence, "AC--T---GT");

    contig->UpgradeVersion1Copies();
    // Applying the edits removes columns 3, 5 and 6, leaving seven letters, so the placement ends
    // at 6. The gap at 2 has no deletion before it and stays; the one at 7 has three and moves to
    // 4.
    EXPECT_EQ(placed.m_sequence, "AC-T-GT");
    EXPECT_EQ(placed.m_ops_applied, 1);
    const CKySeqFragPos& p = *contig->m_placements[0];
    EXPECT_EQ(p.m_end, 6);
    ASSERT_EQ(p.GetGapCount(), 2);
    EXPECT_TRUE(p.IsGapActive(0));
    EXPECT_EQ(p.GetGapOffset(0), 2);
    EXPECT_TRUE(p.IsGapActive(1));
    EXPECT_EQ(p.GetGapOffset(1), 4);
    // The contig has a single row, so the rebuilt consensus must equal that row.
    EXPECT_EQ(contig->m_consensus, "AC-T-GT");
}

}  // namespace
