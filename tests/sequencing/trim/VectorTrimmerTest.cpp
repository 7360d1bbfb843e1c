#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "moldata/archive/RhArchive.h"
#include "platform/IniFile.h"
#include "platform/Profile.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/trim/FragVecTrimmer.h"
#include "sequencing/util/Iupac.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"

namespace fs = std::filesystem;

namespace {

// A main data folder of its own with a vector folder holding copies of vector files.
class VectorFolder {
public:
    VectorFolder()
        : root(fs::path(::testing::TempDir()) /
               ("quorvane-vectors-" + std::to_string(::getpid()) + "-" + std::to_string(++count))) {
        fs::remove_all(root);
        fs::create_directories(root / "VecContData");
    }
    ~VectorFolder() { fs::remove_all(root); }

    void CopyVector(const std::string& file) {
        fs::copy_file(fs::path(QV_TESTDATA_DIR) / "vectors" / file, root / "VecContData" / file);
    }
    void WriteProfile(const std::string& text) {
        std::ofstream(root / "VecContData" / "VecContData.ini", std::ios::binary) << text;
    }
    CFragVecTimSettings Load(platform::Profile& profile) const {
        CFragVecTimSettings settings;
        settings.SetMainFolder(root.string());
        settings.Load({}, profile);
        return settings;
    }

    fs::path root;
    static inline int count = 0;
};

// The fragment of plain bases.
std::unique_ptr<CKySeqFrag> Fragment(const std::string& bases) {
    return std::make_unique<CKySeqFrag>(1, bases, "1", "read");
}

struct Cut {
    std::int32_t left;
    std::int32_t right;
    int result;
};

Cut TrimWith(const CFragVecTimSettings& settings, const std::string& bases) {
    const auto fragment = Fragment(bases);
    CFragVecTrimmer trimmer;
    trimmer.SetSettings(&settings);
    trimmer.SetFragment(fragment.get());
    CFragTrimJob job;
    const int result = trimmer.Trim(&job, CFragTrimJob::progressRange);
    return {trimmer.GetLeftTrim(), trimmer.GetRightTrim(), result};
}

class VectorTrimmerTest : public project_test::ProjectFixture {};

}  // namespace

// Reads of a real amplicon behind the last bases of pUC18 before its polylinker: cut at the join.
TEST_F(VectorTrimmerTest, RealReadsAreCutAtTheVectorJoin) {
    VectorFolder folder;
    for (const char* file : {"puc18.seq", "pBS.seq", "m13mp18.seq", "lorist6.seq"})
        folder.CopyVector(file);
    folder.WriteProfile(
        "[puc18]\r\nisUsed=1\r\nsCheckedPoss= 396 454\r\nsUnCheckedPoss= 7\r\n"
        "[m13mp18]\r\nisUsed=0\r\nsCheckedPoss= 6230\r\n");
    platform::MemoryProfile profile;
    const CFragVecTimSettings settings = folder.Load(profile);
    // lorist6.seq begins with a comment line, which plain sequence text does not allow.
    ASSERT_EQ(settings.GetContaminationCount(), 3u);

    ImportMutationReads(6);
    const CContaminationDesc* puc18 = nullptr;
    for (std::size_t i = 0; i < settings.GetContaminationCount(); ++i) {
        if (settings.GetContamination(i).m_name == "puc18")
            puc18 = &settings.GetContamination(i);
    }
    ASSERT_NE(puc18, nullptr);
    EXPECT_TRUE(puc18->IsUsed());
    EXPECT_EQ(puc18->GetPositions(), (std::vector<std::int32_t>{396, 454}));
    const std::string beforeSite = puc18->GetInsertionSides(0).first;
    for (const CKySeqFrag* read : ProjectReads()) {
        const Cut plain = TrimWith(settings, read->m_sequence);
        EXPECT_EQ(plain.left, 0) << read->m_name;
        for (const std::size_t stretch : {40u, 120u}) {
            const std::string joined =
                beforeSite.substr(beforeSite.size() - stretch) + read->m_sequence;
            const Cut cut = TrimWith(settings, joined);
            EXPECT_EQ(cut.result, CFragTrimmer::resultTrimmed);
            EXPECT_NEAR(cut.left, static_cast<int>(stretch), 3) << read->m_name << " " << stretch;
            EXPECT_EQ(cut.right, plain.right) << read->m_name;
        }
    }
}

// Reads of a real amplicon with a stretch of M13mp18 beside its SmaI site joined to one end, as
// reads of either strand show it, some with bases gained or lost inside the stretch: each is cut
// at the join. The reads alone are cut at neither end, but where a 3' end is mostly N.
TEST_F(VectorTrimmerTest, ReadsOfEitherStrandAreCutAtTheJoinThroughGainedOrLostBases) {
    VectorFolder folder;
    folder.CopyVector("m13mp18.seq");
    folder.WriteProfile("[m13mp18]\r\nisUsed=1\r\n");
    platform::MemoryProfile profile;
    CFragVecTimSettings settings = folder.Load(profile);
    ASSERT_EQ(settings.GetContaminationCount(), 1u);
    CContaminationDesc& m13 = settings.GetContamination(0);
    ASSERT_TRUE(m13.AddEnzymeSites(std::string(QV_TESTDATA_DIR) + "/enzymes/renzyme_bairoch"));
    for (std::size_t i = 0; i < m13.GetMarks().size(); ++i) {
        if (m13.GetMarks()[i].m_label == "SmaI")
            m13.GetMarks()[i].m_user_value = 1;  // checked, as the user marks it
    }
    m13.RebuildPositions();
    ASSERT_EQ(m13.GetPositions(), (std::vector<std::int32_t>{6248}));  // CCC^GGG, once
    const auto [before, after] = m13.GetInsertionSides(0);

    struct Orientation {
        const char* what;
        std::string part;
        bool atStart;
    };
    const Orientation orientations[] = {
        {"before, 5'", before, true},
        {"reverse complement of after, 5'", ReverseComplementIupac(after), true},
        {"after, 3'", after, false},
        {"reverse complement of before, 3'", ReverseComplementIupac(before), false},
    };
    struct Edit {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    const Edit edits[] = {
        {"none", [](std::string s) { return s; }},
        {"one gained", [](std::string s) { return s.insert(s.size() / 2, "A"); }},
        {"two gained together", [](std::string s) { return s.insert(s.size() / 3, "GT"); }},
        {"two gained apart",
         [](std::string s) { return s.insert(2 * s.size() / 3, "C").insert(s.size() / 3, "T"); }},
        {"one lost", [](std::string s) { return s.erase(s.size() / 2, 1); }},
        {"two lost together", [](std::string s) { return s.erase(s.size() / 3, 2); }},
        {"one gained, one lost",
         [](std::string s) { return s.erase(2 * s.size() / 3, 1).insert(s.size() / 3, "G"); }},
    };
    constexpr std::int32_t kSlack = 3;  // bases the cut may be off the join

    ImportMutationReads();
    std::size_t r = 0;
    for (const CKySeqFrag* read : ProjectReads()) {
        // The read alone: its 5' end is clean; its 3' end is cut only where it ends in a run of
        // N, which the count with ambiguities lets match any vector part.
        const Cut plain = TrimWith(settings, read->m_sequence);
        EXPECT_EQ(plain.left, 0) << read->m_name;
        const std::string cutEnd = read->m_sequence.substr(read->m_sequence.size() - plain.right);
        EXPECT_GE(std::count(cutEnd.begin(), cutEnd.end(), 'N') * 2,
                  static_cast<std::ptrdiff_t>(plain.right))
            << read->m_name << " " << cutEnd;

        // Each read takes one orientation, with every edit, and its own stretch length.
        const Orientation& o = orientations[r % std::size(orientations)];
        const std::size_t length = 30 + 10 * (r % 7);  // 30 to 90 bases of vector
        ++r;
        const std::string stretch =
            o.atStart ? o.part.substr(o.part.size() - length) : o.part.substr(0, length);
        for (const Edit& e : edits) {
            const std::string edited = e.apply(stretch);
            const auto join = static_cast<std::int32_t>(edited.size());
            const Cut cut = TrimWith(
                settings, o.atStart ? edited + read->m_sequence : read->m_sequence + edited);
            const std::string where =
                read->m_name + ", " + o.what + ", " + std::to_string(length) + ", " + e.what;
            EXPECT_EQ(cut.result, CFragTrimmer::resultTrimmed) << where;
            EXPECT_NEAR(o.atStart ? cut.left : cut.right, join, kSlack) << where;
            EXPECT_EQ(o.atStart ? cut.right : cut.left, o.atStart ? plain.right : 0) << where;
        }
    }
}

TEST(VectorTrimmer, MatchThresholdsAndEnds) {
    CFragVecTimSettings settings;  // 5, 80 %, 10
    const std::string vector = "GATCCTCTAGAGTCGACCTGCAGGCATGCAAGCTTGGCACTGGCCGTCGT";
    const std::string insert(200, 'A');
    CFragVecTrimmer trimmer;
    trimmer.SetSettings(&settings);
    struct Case {
        std::string fragment;
        std::string part;
        CFragVecTrimmer::Side side;
        std::int32_t expected;
    };
    const std::string last10 = vector.substr(vector.size() - 10);
    std::string nine = last10;
    nine[4] = 'N';
    std::string eight = last10;
    eight[2] = eight[6] = 'N';
    const std::string last15 = vector.substr(vector.size() - 15);
    std::string twelve = last15;
    twelve[1] = twelve[5] = twelve[9] = 'N';
    const Case cases[] = {
        {vector.substr(vector.size() - 30) + insert, vector, CFragVecTrimmer::leftSide, 30},
        {insert.substr(0, 20) + vector + insert, vector, CFragVecTrimmer::leftSide, 20 + 50},
        {nine + insert, vector, CFragVecTrimmer::leftSide, 10},    // 90 % exact
        {eight + insert, vector, CFragVecTrimmer::leftSide, 0},    // 80 %, and 10 is not over 10
        {twelve + insert, vector, CFragVecTrimmer::leftSide, 15},  // 80 %, 100 % with N over 10
        {insert + vector.substr(0, 25), vector, CFragVecTrimmer::rightSide, 25},
        {insert + vector + insert.substr(0, 30), vector, CFragVecTrimmer::rightSide, 30 + 50},
        {"ACGT", vector, CFragVecTrimmer::leftSide, 0},  // shorter than the minimum overlap
        {insert, "ACGT", CFragVecTrimmer::leftSide, 0},
    };
    for (const Case& c : cases) {
        const auto fragment = Fragment(c.fragment);
        trimmer.SetFragment(fragment.get());
        EXPECT_EQ(trimmer.GetSimpleTrimSample(c.part, c.side, nullptr), c.expected)
            << c.fragment.substr(0, 20);
    }
}

// A vector stretch that gained or lost bases, wholly inside the read or at its end, on either
// side: the cut still ends at the stretch's far end.
TEST(VectorTrimmer, StretchesThatGainedOrLostBases) {
    CFragVecTimSettings settings;
    const std::string vector = "GATCCTCTAGAGTCGACCTGCAGGCATGCAAGCTTGGCACTGGCCGTCGT";
    const std::string insert(200, 'A');
    const std::string lost = std::string(vector).erase(25, 1);
    const std::string gained = std::string(vector).insert(25, "C");
    const std::string last30 = vector.substr(vector.size() - 30);
    const std::string first25 = vector.substr(0, 25);
    CFragVecTrimmer trimmer;
    trimmer.SetSettings(&settings);
    struct Case {
        std::string fragment;
        CFragVecTrimmer::Side side;
        std::int32_t expected;
    };
    const Case cases[] = {
        {insert.substr(0, 20) + lost + insert, CFragVecTrimmer::leftSide, 20 + 49},
        {insert + gained + insert.substr(0, 30), CFragVecTrimmer::rightSide, 51 + 30},
        {std::string(last30).insert(12, "TG") + insert, CFragVecTrimmer::leftSide, 32},
        {insert + std::string(first25).erase(13, 1), CFragVecTrimmer::rightSide, 24},
    };
    for (const Case& c : cases) {
        const auto fragment = Fragment(c.fragment);
        trimmer.SetFragment(fragment.get());
        EXPECT_EQ(trimmer.GetSimpleTrimSample(vector, c.side, nullptr), c.expected) << c.fragment;
    }
}

// A read from either strand of the vector: the 5' end holds the bases before the site or the
// reverse complement of those after it; the 3' end the bases after it or the reverse complement
// of those before it.
TEST(VectorTrimmer, EachEndIsSearchedForBothStrandsOfTheVectorAtTheSite) {
    CFragVecTimSettings settings;
    const std::string before = "TTGACCGGTACCATGGCCAAGCTTGCATGCCTGCAGGTCGACTC";
    const std::string after = "TAGAGGATCCCCGGGTACCGAGCTCGAATTCACTGGCCGTCGTTT";
    const std::string insert(300, 'A');
    const std::string beforeReverse = ReverseComplementIupac(before);
    const std::string afterReverse = ReverseComplementIupac(after);
    CFragVecTrimmer trimmer;
    trimmer.SetSettings(&settings);
    struct Case {
        std::string read;
        std::int32_t left;
        std::int32_t right;
    };
    const Case cases[] = {
        {before.substr(before.size() - 30) + insert + after.substr(0, 25), 30, 25},
        {afterReverse.substr(afterReverse.size() - 30) + insert + beforeReverse.substr(0, 25), 30,
         25},
        // The reverse complement of the bases before the site at the 5' end is not a read of
        // the site.
        {beforeReverse.substr(beforeReverse.size() - 30) + insert, 0, 0},
    };
    for (const Case& c : cases) {
        const auto fragment = Fragment(c.read);
        trimmer.SetFragment(fragment.get());
        std::int32_t left = -1;
        std::int32_t right = -1;
        trimmer.MatchSite(before, after, nullptr, left, right);
        EXPECT_EQ(left, c.left) << c.read;
        EXPECT_EQ(right, c.right) << c.read;
    }
}

TEST(VectorTrimmer, ExtraCutsUnusedVectorsAndCancel) {
    CFragVecTimSettings settings;
    settings.m_n5AddtlTrim = 5;
    settings.m_n3AddtlTrim = 1000;
    auto vector = std::make_unique<CContaminationDesc>();
    vector->m_name = "v";
    vector->m_sequence = "TTGACCGGTACCATGGCCAAGCTTGCATGCCTGCAGGTCGACTCTAGAGGATCC";
    vector->AddMark(20, 1, 20, "S20", true);
    vector->RebuildPositions();
    vector->SetUsed(true);
    const std::string before = vector->m_sequence.substr(0, 20);
    settings.AddContamination(std::move(vector));
    const std::string insert(300, 'C');

    const Cut cut = TrimWith(settings, before + insert);
    EXPECT_EQ(cut.left, 25);  // 20 and 5 more at a contaminated end
    EXPECT_EQ(cut.right, 0);  // a clean end stays whatever the extra cut
    settings.GetContamination(0).SetUsed(false);
    EXPECT_EQ(TrimWith(settings, before + insert).left, 0);
    settings.GetContamination(0).SetUsed(true);
    settings.GetContamination(0).GetMarks()[0].m_user_value = 0;
    settings.GetContamination(0).RebuildPositions();
    EXPECT_EQ(TrimWith(settings, before + insert).left, 0);  // no checked mark

    settings.GetContamination(0).GetMarks()[0].m_user_value = 1;
    settings.GetContamination(0).RebuildPositions();
    const auto fragment = Fragment(before + insert);
    CFragVecTrimmer trimmer;
    trimmer.SetSettings(&settings);
    trimmer.SetFragment(fragment.get());
    CFragTrimJob job;
    job.Cancel();
    EXPECT_EQ(trimmer.Trim(&job, 100), CFragTrimmer::resultCancelled);
}

TEST(VectorSettings, MarksAndValuesSurviveSaveLoadAndSetupFiles) {
    VectorFolder folder;
    folder.CopyVector("puc18.seq");
    folder.WriteProfile("[puc18]\r\nisUsed=1\r\nsCheckedPoss= 12 40 12\r\nsUnCheckedPoss= 7\r\n");
    platform::MemoryProfile profile;
    profile.WriteInt(CFragVecTimSettings::profileSection, "m_nMinOverlap", 9);
    CFragVecTimSettings settings = folder.Load(profile);
    ASSERT_EQ(settings.GetContaminationCount(), 1u);
    EXPECT_EQ(settings.m_nMinOverlap, 9);
    const CContaminationDesc& puc18 = settings.GetContamination(0);
    EXPECT_EQ(puc18.GetMarks().size(), 3u);
    EXPECT_EQ(puc18.GetPositions(), (std::vector<std::int32_t>{12, 40}));
    EXPECT_EQ(puc18.GetMarks()[0].m_label, "S12");
    const platform::IniFile saved =
        platform::IniFile::Load((folder.root / "VecContData" / "VecContData.ini").string());
    EXPECT_EQ(saved.GetString("puc18", "sCheckedPoss"), "12 40");
    EXPECT_EQ(saved.GetString("puc18", "sUnCheckedPoss"), "7");

    // A setup file holds the values and the vectors with their marks.
    RegisterArchiveClasses();
    platform::MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObject(settings, "FragVecTimSettings");
    }
    CFragVecTimSettings read;
    file.SeekToBegin();
    {
        CRhArchive ar(file, CRhArchive::load);
        ar.XObject(read, "FragVecTimSettings");
    }
    ASSERT_EQ(read.GetContaminationCount(), 1u);
    EXPECT_EQ(read.m_nMinOverlap, 9);
    EXPECT_EQ(read.GetContamination(0).m_sequence, puc18.m_sequence);
    EXPECT_EQ(read.GetContamination(0).GetPositions(), puc18.GetPositions());
    EXPECT_EQ(read.GetContamination(0).GetMarks().size(), 3u);
    EXPECT_TRUE(read.GetContamination(0).IsUsed());

    // Nothing new to add; a new file is added.
    EXPECT_FALSE(settings.RescanContaminationFiles(profile));
    folder.CopyVector("pBS.seq");
    EXPECT_TRUE(settings.RescanContaminationFiles(profile));
    EXPECT_EQ(settings.GetContaminationCount(), 2u);
}

TEST(VectorSettings, DeletingAVectorNeverReachesOutsideItsFolder) {
    VectorFolder folder;
    folder.CopyVector("puc18.seq");
    const fs::path victim = folder.root / "victim.seq";
    std::ofstream(victim) << "ACGT\n";
    platform::MemoryProfile profile;
    CFragVecTimSettings settings = folder.Load(profile);
    for (const char* name : {"../victim", "..", "sub/../../victim"}) {
        auto entry = std::make_unique<CContaminationDesc>();
        entry->m_name = name;
        settings.AddContamination(std::move(entry));
        settings.DeleteContaminationFile(settings.GetContaminationCount() - 1);
        EXPECT_TRUE(fs::exists(victim)) << name;
    }
    EXPECT_EQ(settings.GetContaminationCount(), 1u);
    settings.DeleteContaminationFile(0);
    EXPECT_FALSE(fs::exists(folder.root / "VecContData" / "puc18.seq"));
    EXPECT_EQ(settings.GetContaminationCount(), 0u);
}

// The settings dialog deletes a removed vector's file at once, which its Cancel does not bring
// back: the settings then no longer list that vector (a trim would still use it, the dialog
// would show it again and its OK would keep it), and keep everything else as it was.
TEST(VectorSettings, AVectorRemovedInACancelledEditGoesWithItsFile) {
    class RemoveThenCancel final : public CFragTrimSettingsEditor {
    public:
        bool EditEndSettings(CFragEndTimSettings&) override { return false; }
        bool EditVectorSettings(CFragVecTimSettings& copy) override {
            copy.m_nMinOverlap = 12;
            copy.DeleteContaminationFile(0);
            return false;
        }
    };
    VectorFolder folder;
    folder.CopyVector("puc18.seq");
    folder.CopyVector("pBS.seq");
    platform::MemoryProfile profile;
    CFragVecTimSettings settings = folder.Load(profile);
    ASSERT_EQ(settings.GetContaminationCount(), 2u);
    const std::string kept = settings.GetContamination(1).m_name;
    RemoveThenCancel editor;
    EXPECT_FALSE(settings.Edit(editor, profile));
    ASSERT_EQ(settings.GetContaminationCount(), 1u);
    EXPECT_EQ(settings.GetContamination(0).m_name, kept);
    EXPECT_EQ(settings.m_nMinOverlap, 5) << "the Cancel took a value of the dialog's copy";
}

// A vector the user edited is written back into its file when the settings are saved, so that
// its marks, saved by position, stand on the same bases when it is read again. Vectors not
// edited keep their files as they are, and no name reaches outside the folder.
TEST(VectorSettings, AnEditedVectorIsSavedIntoItsFileWithItsMarks) {
    VectorFolder folder;
    folder.CopyVector("puc18.seq");
    folder.CopyVector("pBS.seq");
    const fs::path vectors = folder.root / "VecContData";
    const auto bytes = [](const fs::path& path) { return test_support::FileContents(path); };
    const std::string pbs = bytes(vectors / "pBS.seq");
    platform::MemoryProfile profile;
    CFragVecTimSettings settings = folder.Load(profile);
    ASSERT_EQ(settings.GetContaminationCount(), 2u);
    CContaminationDesc& puc18 = settings.GetContamination(1);
    ASSERT_EQ(puc18.m_name, "puc18");
    const std::string edited = "TTTT" + puc18.m_sequence.substr(0, 100);
    puc18.m_sequence = edited;
    puc18.m_length = static_cast<std::int32_t>(edited.size());
    puc18.MarkSequenceEdited();
    puc18.AddMark(64, 1, 64, "S64", true);
    auto outside = std::make_unique<CContaminationDesc>(puc18);
    outside->m_name = "../victim";
    settings.AddContamination(std::move(outside));
    const CFragVecTimSettings copy(settings);  // as the dialog hands the settings back
    copy.Save(profile);

    EXPECT_EQ(bytes(vectors / "puc18.seq"), edited.substr(0, 60) + "\n" + edited.substr(60) + "\n");
    EXPECT_EQ(bytes(vectors / "pBS.seq"), pbs);
    EXPECT_FALSE(fs::exists(folder.root / "victim.seq"));
    const CFragVecTimSettings read = folder.Load(profile);
    ASSERT_EQ(read.GetContaminationCount(), 2u);
    EXPECT_EQ(read.GetContamination(1).m_sequence, edited);
    EXPECT_EQ(read.GetContamination(1).GetPositions(), (std::vector<std::int32_t>{64}));
    EXPECT_FALSE(read.GetContamination(1).IsSequenceEdited());
}

// Vector files named with letters beyond ASCII (UTF-8, as the file system names it) give the
// vectors their names as the program's text, "?" for a letter it lacks, so that "ж" and "ш" are
// both "?"; saving each vector's edit and deleting a vector reach that vector's own file.
TEST(VectorSettings, AVectorNamedBeyondAsciiKeepsItsFile) {
    struct Vector {
        const char* file;   // without ".seq"
        const char* name;   // as the program's text
        const char* bases;  // the edit saved into it
        bool deleted;
    };
    const Vector kVectors[] = {
        {"J\xC3\xBCrgen", "J\xFCrgen", "ACGTACGT", true},
        {"pUC-\xC3\xA9", "pUC-\xE9", "CCGGAATT", false},
        {"pUC-\xD0\xB6", "pUC-?", "GGGGCCCC", false},  // ж
        {"pUC-\xD1\x88", "pUC-?", "TTTTAAAA", true},   // ш
    };
    VectorFolder folder;
    const fs::path vectors = folder.root / "VecContData";
    const auto fileOf = [&vectors](const Vector& v) {
        return vectors / (v.file + std::string(".seq"));
    };
    for (const Vector& v : kVectors) {
        fs::copy_file(fs::path(QV_TESTDATA_DIR) / "vectors" / "puc18.seq", fileOf(v));
    }
    platform::MemoryProfile profile;
    CFragVecTimSettings settings = folder.Load(profile);
    ASSERT_EQ(settings.GetContaminationCount(), std::size(kVectors));
    // The folder's listing is sorted by the files' bytes, as the table is.
    for (std::size_t i = 0; i < std::size(kVectors); ++i) {
        CContaminationDesc& vector = settings.GetContamination(i);
        EXPECT_EQ(vector.m_name, kVectors[i].name);
        vector.m_sequence = kVectors[i].bases;
        vector.m_length = 8;
        vector.MarkSequenceEdited();
    }
    settings.Save(profile);
    for (const Vector& v : kVectors) {
        EXPECT_EQ(test_support::FileContents(fileOf(v)), std::string(v.bases) + "\n") << v.file;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(vectors), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(std::size(kVectors)) + 1)
        << "the vectors' files and the marks";
    for (std::size_t i = std::size(kVectors); i-- > 0;) {
        if (kVectors[i].deleted) {
            settings.DeleteContaminationFile(i);
        }
    }
    for (const Vector& v : kVectors) {
        EXPECT_EQ(fs::exists(fileOf(v)), !v.deleted) << v.file;
    }
    // What is left is what the folder holds: nothing new to add.
    EXPECT_FALSE(settings.RescanContaminationFiles(profile));
}

// Vector files whose names the program's text writes alike ("ж", "ш" and "?" all as "?", "é"
// written whole and as "e" with its accent) keep each its own use and marks through
// VecContData.ini written and read back. The file an earlier version wrote, one section per
// vector named by its name as the program's text, is read with its marks, and a name the
// program's text holds keeps its section ("[pUC-é]" with the byte E9).
TEST(VectorSettings, VectorsWhoseNamesTheProgramsTextWritesAlikeKeepTheirOwnMarks) {
    struct Vector {
        const char* file;               // without ".seq"
        std::vector<std::int32_t> old;  // the checked marks the earlier version's file gives it
        std::int32_t mark;              // the checked mark saved for it
        bool used;                      // saved for it
        const char* section;            // its section: its name's, or one of its own
    };
    const Vector kVectors[] = {
        {"pUC18", {7}, 11, true, "pUC18"},
        {"pUC-\xC3\xA9", {8}, 12, false, "pUC-\xE9"},                 // é
        {"pUC-e\xCC\x81", {8}, 13, true, "pUC-\xE9/7055432d65cc81"},  // é as "e" and its accent
        {"pUC-\xC3\xBC", {}, 14, true, "pUC-\xFC"},              // ü, which the old file lacks
        {"pUC-\xD0\xB6", {9}, 15, true, "pUC-?/7055432dd0b6"},   // ж
        {"pUC-\xD1\x88", {9}, 16, false, "pUC-?/7055432dd188"},  // ш
        {"pUC-?", {9}, 17, true, "pUC-?"},
    };
    VectorFolder folder;
    const fs::path vectors = folder.root / "VecContData";
    const auto fileOf = [&vectors](const Vector& v) {
        return (vectors / (v.file + std::string(".seq"))).string();
    };
    for (const Vector& v : kVectors) {
        fs::copy_file(fs::path(QV_TESTDATA_DIR) / "vectors" / "puc18.seq", fileOf(v));
    }
    folder.WriteProfile(
        "[pUC18]\r\nisUsed=1\r\nsCheckedPoss= 7\r\nsUnCheckedPoss=\r\n"
        "[pUC-\xE9]\r\nisUsed=1\r\nsCheckedPoss= 8\r\nsUnCheckedPoss=\r\n"
        "[pUC-?]\r\nisUsed=1\r\nsCheckedPoss= 9\r\nsUnCheckedPoss=\r\n");
    const auto vectorOf = [&fileOf](CFragVecTimSettings& settings,
                                    const Vector& v) -> CContaminationDesc* {
        for (std::size_t i = 0; i < settings.GetContaminationCount(); ++i) {
            if (settings.GetContamination(i).GetFile() == fileOf(v)) {
                return &settings.GetContamination(i);
            }
        }
        return nullptr;
    };

    platform::MemoryProfile profile;
    CFragVecTimSettings settings = folder.Load(profile);
    ASSERT_EQ(settings.GetContaminationCount(), std::size(kVectors));
    for (const Vector& v : kVectors) {
        CContaminationDesc* vector = vectorOf(settings, v);
        ASSERT_NE(vector, nullptr) << v.file;
        EXPECT_EQ(vector->GetPositions(), v.old) << v.file;
        vector->GetMarks().RemoveIf([](const SequenceViewer::CSignal&) { return true; });
        vector->AddMark(v.mark, 1, v.mark, "S" + std::to_string(v.mark), true);
        vector->RebuildPositions();
        vector->SetUsed(v.used);
    }
    settings.Save(profile);

    const platform::IniFile written =
        platform::IniFile::Load((vectors / CFragVecTimSettings::profileFileName).string());
    CFragVecTimSettings read = folder.Load(profile);
    ASSERT_EQ(read.GetContaminationCount(), std::size(kVectors));
    for (const Vector& v : kVectors) {
        EXPECT_EQ(written.GetString(v.section, "sCheckedPoss"), std::to_string(v.mark)) << v.file;
        EXPECT_EQ(written.GetString(v.section, "isUsed"), std::string(v.used ? "1" : "0"))
            << v.file;
        const CContaminationDesc* vector = vectorOf(read, v);
        ASSERT_NE(vector, nullptr) << v.file;
        EXPECT_EQ(vector->GetPositions(), std::vector<std::int32_t>{v.mark}) << v.file;
        EXPECT_EQ(vector->IsUsed(), v.used) << v.file;
    }
}
