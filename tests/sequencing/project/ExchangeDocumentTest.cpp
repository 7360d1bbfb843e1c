/*
 * Sends assemblies through the exchange format and checks what comes out. Export and Import go
 * through a project, while ReadDocument and WriteDocument move the bare CBlAssembly, so a test can
 * alter a document between an export and an import. Two tests import into a second project and
 * look at what arrived there; the damage test imports back into the exporting project and expects
 * it to stay as it was. Each test starts from the assembly node that SetUp makes from the mutation
 * reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "moldata/archive/RhArchiveException.h"
#include "sequencing/project/ExchangeDocument.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

namespace {

using project_test::ProjectFixture;

std::string Export(CKySeqProject& project, const CAssemblyTree* node) {
    platform::MemFile file;
    {
        // The inner scope ends the archive before the bytes are copied, so nothing it might still
        // hold back is missing from the text.
        CRhArchive ar(file, CRhArchive::store);
        EXPECT_TRUE(project.ExportToExchange(node, ar));
    }
    return std::string(file.Data().begin(), file.Data().end());
}

void Import(CKySeqProject& project, const std::string& text) {
    platform::MemFile file(text.data(), text.size());
    CRhArchive ar(file, CRhArchive::load);
    // A failed expectation here does not stop the calling test, which goes on with whatever was
    // imported.
    EXPECT_EQ(project.ImportFromExchange(ar), 1);
}

CBlAssembly ReadDocument(const std::string& text) {
    CBlAssembly doc;
    platform::MemFile file(text.data(), text.size());
    CRhArchive ar(file, CRhArchive::load);
    ar.XObjectByClass(&CBlAssembly::Runtime(), doc);
    return doc;
}

// The document is not const because the same XObjectByClass call both reads and writes; the mode
// of the archive decides which.
std::string WriteDocument(CBlAssembly& doc) {
    platform::MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectByClass(&CBlAssembly::Runtime(), doc);
    }
    return std::string(file.Data().begin(), file.Data().end());
}

// Every id the project handed out to its reads, contigs, placements and chromatograms.
std::vector<std::int32_t> AllIds(const CKySeqProject& project) {
    std::vector<std::int32_t> ids;
    // The list is null in a project that never held a fragment, so this may only be called once
    // reads are there.
    for (const auto& fragment : *project.GetFragmentList()) {
        ids.push_back(fragment->m_key);
        if (fragment->m_chrom != nullptr)
            ids.push_back(fragment->m_chrom->GetChromId());
    }
    for (const CAssemblyTree* node : project.GetAssemblyTree()->CollectNodes(nullptr)) {
        if (node->GetAssembly() == nullptr)
            continue;
        ids.push_back(node->GetAssembly()->m_id);
        for (const auto& contig : node->GetAssembly()->m_contigs) {
            ids.push_back(contig->m_id);
            // The placement's own id is m_item_id. Its m_key is the key of the read it places,
            // which is collected above, so taking that would make the ids look repeated.
            for (const auto& p : contig->m_placements)
                ids.push_back(p->m_item_id);
        }
    }
    return ids;
}

class ExchangeTest : public ProjectFixture {
protected:
    void SetUp() override {
        ImportMutationReads();
        node = Assemble(ProjectReads());
        // A fatal failure in SetUp keeps the test body from running, so the tests use the node
        // without checking it again.
        ASSERT_NE(node, nullptr);
    }

    CAssemblyTree* node = nullptr;
};

}  // namespace

TEST_F(ExchangeTest, AnAssemblyTravelsIntoAnEmptyProjectAndAgainWithoutCollisions) {
    const std::string text = Export(*project, node);
    // The record begins with a two-character line break, which is why its header is expected at
    // offset 2 and not 0.
    EXPECT_EQ(text.find("obj|BlAssembly|BioLIMS|"), 2u) << text.substr(0, 40);

    project_test::ProjectShell otherShell;
    otherShell.assemblySettings = &assemblySettings;
    otherShell.fragViewSettings = &fragViewSettings;
    CKySeqProject other(otherShell);
    // The value marks the receiving project's own settings. The import replaces the description
    // but has to leave this field alone.
    const std::int32_t base = other.m_settings.m_base_pos5 = 33;
    Import(other, text);
    EXPECT_EQ(other.m_settings.m_base_pos5, base);
    EXPECT_EQ(other.m_settings.m_description, "Loaded from BioLIMS");

    // The same reads, keys and traces.
    ASSERT_EQ(other.GetFragmentList()->size(), 20u);
    for (const auto& read : *project->GetFragmentList()) {
        // Looking the copy up by the old key is itself the check that the key was kept, which is
        // possible because the receiving project had no ids in use.
        const CKySeqFrag* copy = other.FindFragmentByKey(read->m_key);
        ASSERT_NE(copy, nullptr) << read->m_name;
        EXPECT_EQ(copy->m_name, read->m_name);
        EXPECT_EQ(copy->m_sequence, read->m_sequence);
        ASSERT_NE(copy->m_chrom, nullptr);
        EXPECT_EQ(copy->m_has_chrom, 1);
        EXPECT_EQ(copy->m_chrom->GetTraceG(), read->m_chrom->GetTraceG());
        EXPECT_EQ(copy->m_chrom->GetPeaks(), read->m_chrom->GetPeaks());
    }
    // The same contig, placements and consensus.
    const CAssemblyTree* imported = other.FindAssemblyByName(node->GetAssembly()->m_name);
    ASSERT_NE(imported, nullptr);
    const CKyContig& before = *node->GetAssembly()->m_contigs[0];
    const CKyContig& after = *imported->GetAssembly()->m_contigs[0];
    EXPECT_EQ(after.m_id, before.m_id);
    EXPECT_EQ(after.m_consensus, before.m_consensus);
    ASSERT_EQ(after.m_placements.size(), before.m_placements.size());
    for (const auto& p : before.m_placements) {
        // Placements are matched by the key of their read and not by index, so the check does not
        // depend on their order.
        const CKySeqFragPos* q = after.FindPlacementByKey(p->m_key);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->m_start, p->m_start);
        EXPECT_EQ(q->m_end, p->m_end);
        EXPECT_EQ(q->m_reversed, p->m_reversed);
        EXPECT_EQ(q->m_gaps, p->m_gaps);
        // Beyond equal numbers, the placement has to lead to a read through its new contig, and
        // that read has to carry the same bases.
        ASSERT_NE(after.FindPlacedFragment(*q), nullptr);
        EXPECT_EQ(after.FindPlacedFragment(*q)->m_sequence,
                  before.FindPlacedFragment(*p)->m_sequence);
    }
    EXPECT_EQ(project_test::Entries(*imported), project_test::Entries(*node));
    // The ids taken over are reserved: the counter has moved past them.
    const std::vector<std::int32_t> kept = AllIds(other);
    // Greater than the maximum less one means at least the maximum: with a highest id of 50, a
    // counter of 50 passes and 49 fails.
    EXPECT_GT(other.GetLastObjectId(), *std::max_element(kept.begin(), kept.end()) - 1);

    // The same document again: new ids, none met twice, the reads renamed beside the first.
    Import(other, text);
    EXPECT_EQ(other.GetFragmentList()->size(), 40u);
    const std::vector<std::int32_t> ids = AllIds(other);
    // A set drops repeats, so equal sizes mean that no id occurs twice, whether within one kind of
    // object or between two kinds.
    EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(other.GetAssemblyTree()->GetChildren().size(), 2u);
    for (const CAssemblyTree* n : other.GetAssemblyTree()->CollectNodes(nullptr)) {
        if (n->GetAssembly() == nullptr)
            continue;
        // When the second copy's reads get new keys, the placements that refer to them have to
        // follow. In both copies each placement must still find its read through its own contig.
        for (const auto& contig : n->GetAssembly()->m_contigs) {
            for (const auto& p : contig->m_placements)
                EXPECT_NE(contig->FindPlacedFragment(*p), nullptr);
        }
    }
}

TEST_F(ExchangeTest, AReadPlacedInTwoContigsIsWrittenOnce) {
    CAssembly& assembly = *node->GetAssembly();
    auto twin = std::make_unique<CKyContig>();
    twin->CopyFrom(*assembly.m_contigs[0]);
    twin->m_name = "Twin";
    // The twin goes straight into the assembly, so both contigs place the same reads: 40
    // placements in all, but only 20 fragments to write.
    assembly.m_contigs.push_back(std::move(twin));
    const CBlAssembly doc = ReadDocument(Export(*project, node));
    EXPECT_EQ(doc.m_contigs.size(), 2u);
    EXPECT_EQ(doc.m_contigs[1]->m_placements.size(), 20u);
    EXPECT_EQ(doc.m_fragments.size(), 20u);
}

TEST_F(ExchangeTest, DamagedDocumentsAreRefusedAndChangeNothing) {
    const std::string good = Export(*project, node);
    struct Case {
        const char* what;
        void (*damage)(CBlAssembly&);
    };
    // Lambdas without captures convert to the plain function pointer in Case. Each one spoils a
    // single aspect of an otherwise good document.
    const Case cases[] = {
        {"a placement longer than its read",
         [](CBlAssembly& d) { d.m_contigs[0]->m_placements[0]->m_end += 5; }},
        {"a placement before the first column",
         [](CBlAssembly& d) {
             // The end moves by the same 3 as the start would from column 0, so for such a
             // placement the length stays right and only the position is wrong.
             d.m_contigs[0]->m_placements[0]->m_start = -3;
             d.m_contigs[0]->m_placements[0]->m_end -= 3;
         }},
        {"a gap past the placement",
         [](CBlAssembly& d) {
             auto& p = *d.m_contigs[0]->m_placements[0];
             p.m_gaps.push_back(60000);
             // One more gap makes the placement one column longer. With the end moved too, the
             // length still adds up and only the gap's position is out of range.
             p.m_end += 1;
         }},
        {"a placement of a read the document lacks",
         [](CBlAssembly& d) { d.m_contigs[0]->m_placements[1]->m_key = 987654; }},
        {"a read placed twice",
         [](CBlAssembly& d) {
             // Two contigs may share a read, as the twin test shows; here one contig holds it
             // twice.
             auto copy = std::make_unique<CBlFragPos>(*d.m_contigs[0]->m_placements[0]);
             d.m_contigs[0]->AddFragPos(std::move(copy));
         }},
        {"peaks that do not fit the bases",
         [](CBlAssembly& d) { d.m_fragments[2]->m_chrom->m_peaks.pop_back(); }},
        {"traces of different lengths",
         [](CBlAssembly& d) { d.m_fragments[3]->m_chrom->m_trace_t.pop_back(); }},
    };
    // The stored bytes stand for the whole project, so a read or node added before the refusal
    // would show up as a difference.
    const std::string before = project_test::Store(*project);
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the good text, so damage from one case does not
        // reach the next.
        CBlAssembly doc = ReadDocument(good);
        c.damage(doc);
        const std::string text = WriteDocument(doc);
        platform::MemFile file(text.data(), text.size());
        CRhArchive ar(file, CRhArchive::load);
        try {
            project->ImportFromExchange(ar);
            ADD_FAILURE() << c.what << " was taken";
        } catch (const CRhArchiveException& e) {
            // The message is checked as well as the type, because an archive exception raised for
            // some other reason would not show that the damage was recognised.
            EXPECT_NE(e.detail().find("The exchange document is damaged"), std::string::npos)
                << c.what;
        }
        EXPECT_EQ(project_test::Store(*project), before) << c.what;
    }
}

TEST_F(ExchangeTest, ADocumentFromElsewhereGetsNewIdsAndFindsReadsByExchangeId) {
    CBlAssembly doc = ReadDocument(Export(*project, node));
    doc.m_exchange_id = 77;
    std::int32_t number = 500;
    for (auto& fragment : doc.m_fragments) {
        fragment->m_exchange_id = ++number;
        // Placements are matched by the old key, so this has to run before the fragment's key is
        // negated below. Afterwards the placements still hold the old key and only the exchange
        // id, 501 for the first read, ties them to their fragment.
        for (auto& p : doc.m_contigs[0]->m_placements) {
            if (p->m_key == fragment->m_key)
                p->m_fragment_exchange_id = number;
        }
        fragment->m_key = -fragment->m_key;  // foreign keys mean nothing here
    }
    project_test::ProjectShell otherShell;
    otherShell.assemblySettings = &assemblySettings;
    otherShell.fragViewSettings = &fragViewSettings;
    CKySeqProject other(otherShell);
    Import(other, WriteDocument(doc));
    ASSERT_EQ(other.GetAssemblyTree()->GetChildren().size(), 1u);
    const CAssemblyTree* imported = other.FindAssemblyByName(node->GetAssembly()->m_name);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->GetAssembly()->m_exchange_id, 77);
    const CKyContig& contig = *imported->GetAssembly()->m_contigs[0];
    ASSERT_EQ(contig.m_placements.size(), 20u);
    for (const auto& p : contig.m_placements) {
        const CKySeqFrag* read = other.FindFragmentByKey(p->m_key);
        ASSERT_NE(read, nullptr);
        // The reads arrived with negated keys, so a positive key shows that the project gave out
        // its own.
        EXPECT_GT(read->m_key, 0);
        EXPECT_NE(contig.FindPlacedFragment(*p), nullptr);
    }
}
