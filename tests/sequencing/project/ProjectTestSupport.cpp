/*
 * Builds reads, contigs and engines in memory, so that project tests can drive an assembly run
 * without aligning anything. A layout function such as PairLayout places the job's reads and has
 * EngineContig wrap the placements, and LayoutEngine turns such a function into an engine that
 * also notifies the listener. Store and Entries turn objects and tree nodes into text that a test
 * can compare.
 */
#include "tests/sequencing/project/ProjectTestSupport.h"

namespace project_test {

CKySeqFrag& AddPlainRead(CKySeqProject& project, const std::string& name,
                         const std::string& bases) {
    auto frag = std::make_unique<CKySeqFrag>(1, bases, "", name);
    frag->AssignNewId(project);
    frag->m_original = bases;
    frag->UpperCaseSequences();
    frag->RebuildComplement();
    frag->CreateSyntheticChromatogram(project);
    frag->BuildBaseMap();
    // Taken before the move, which leaves frag null. The returned reference refers to the object
    // handed to the project.
    CKySeqFrag* raw = frag.get();
    EXPECT_TRUE(project.AddFragment(std::move(frag)));
    return *raw;
}

std::unique_ptr<CKyContig> EngineContig(ObjectIdSource& ids,
                                        std::vector<std::unique_ptr<CKySeqFragPos>> placements) {
    auto contig = std::make_unique<CKyContig>();
    contig->AssignNewId(ids);
    contig->m_name = "Contig";
    std::int32_t end = 0;
    for (const auto& p : placements) {
        end = std::max(end, p->m_end);
    }
    // m_end is the last column covered, hence the extra one: placements ending at 10 and 14 give
    // 15 letters. Without placements the consensus is a single N.
    contig->m_consensus.assign(static_cast<std::size_t>(end) + 1, 'N');
    contig->m_placements = std::move(placements);
    return contig;
}

AssemblyEngine LayoutEngine(
    std::function<void(const std::vector<std::unique_ptr<CKySeqFrag>>&,
                       std::vector<std::unique_ptr<CKyContig>>&, ObjectIdSource&)>
        layout) {
    return [layout](const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                    const CAssemblySettings&, std::vector<std::unique_ptr<CKyContig>>& contigs,
                    ObjectIdSource& ids, CapProgress& progress, CapCancelEvent&,
                    CapListener* listener) {
        // Stored before the listener is called, so that the listener finds the new values.
        progress.Store("Laying out", 50);
        if (listener != nullptr) {
            listener->OnCapInProgress(progress);
        }
        layout(fragments, contigs, ids);
        // A layout that adds no contig is how a test gets a failed run.
        const bool ok = !contigs.empty();
        if (!ok) {
            contigs.clear();
        }
        if (listener != nullptr) {
            ok ? listener->OnCapSuccess() : listener->OnCapFailure();
        }
        return ok;
    };
}

void PairLayout(const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                std::vector<std::unique_ptr<CKyContig>>& contigs, ObjectIdSource& ids) {
    // An odd last read is left out: five reads give two contigs, one read gives none.
    for (std::size_t i = 0; i + 1 < fragments.size(); i += 2) {
        std::vector<std::unique_ptr<CKySeqFragPos>> placements;
        // With reads of 10 bases, the first covers columns 0 to 10 and the second 3 to 14.
        placements.push_back(Placement(ids, *fragments[i], 0, {7}));
        placements.push_back(Placement(ids, *fragments[i + 1], 3, {2, 9}, true));
        contigs.push_back(EngineContig(ids, std::move(placements)));
    }
}

std::string Store(CObject& object) {
    platform::MemFile file;
    {
        // The inner scope ends the archive's life before the file's bytes are taken.
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectByClass(nullptr, object);
    }
    // One block copy: a copy letter by letter costs more than the storing under the sanitizers.
    return std::string(reinterpret_cast<const char*>(file.Data().data()), file.Data().size());
}

std::vector<std::string> Entries(const CAssemblyTree& node) {
    std::vector<std::string> lines;
    for (const auto& e : node.Entries()) {
        lines.push_back(e->m_name + ":" + std::to_string(e->m_type) + ":" +
                        std::to_string(e->m_parent));
    }
    return lines;
}

}  // namespace project_test
