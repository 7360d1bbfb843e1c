// The assembly engine's entry over the project's reads: the reads in, the contigs out.

#include <chrono>
#include <cstdio>
#include <new>
#include <string>

#include "moldata/dbtime/DBTime.h"
#include "sequencing/assembly/CapEngine.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/util/ObjectIds.h"

namespace {

// A new contig made from a rendered chain: a new id, the current time, one placement per read
// with a new item id, and the consensus.
std::unique_ptr<CKyContig> MakeContig(const CapContigLayout& layout,
                                      const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                                      ObjectIdSource& ids) {
    auto contig = std::make_unique<CKyContig>();
    contig->AssignNewId(ids);
    contig->m_created = GetCurrentDBTime();
    contig->m_modified = contig->m_created;
    contig->m_placements.reserve(layout.placements.size());
    for (const CapPlacement& p : layout.placements) {
        const CKySeqFrag& frag = *fragments[static_cast<std::size_t>(p.fragment)];
        auto placement = std::make_unique<CKySeqFragPos>();
        placement->AssignNewItemId(ids);
        placement->m_id = frag.m_id;
        placement->m_key = frag.m_key;
        placement->m_kind = frag.m_from_contig;
        placement->m_reversed = p.reversed;
        placement->m_start = p.start;
        placement->m_end = p.end;
        placement->m_gaps.reserve(p.gaps.size());
        for (const std::int32_t gap : p.gaps) {
            placement->m_gaps.emplace_back(gap, 1);
        }
        contig->m_placements.push_back(std::move(placement));
    }
    contig->m_consensus = layout.consensus;
    contig->m_modified = GetCurrentDBTime();
    return contig;
}

}  // namespace

bool CapEngine::CapAssemble(const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                            const CAssemblySettings& settings,
                            std::vector<std::unique_ptr<CKyContig>>& contigs, ObjectIdSource& ids) {
    // Contigs the caller had in the list stay untouched; only this run's are filtered, named
    // and, on failure, taken out again.
    const std::size_t first = contigs.size();
    bool ok = false;
    try {
        // The reads as the engine sees them. A stored complement that does not match its
        // sequence is made again, so that both strands hold the read's bases.
        std::vector<CapFragmentView> views;
        std::vector<std::string> complements(fragments.size());
        views.reserve(fragments.size());
        for (std::size_t k = 0; k < fragments.size(); ++k) {
            const CKySeqFrag& frag = *fragments[k];
            std::string_view complement = frag.m_complement;
            if (complement.size() != frag.m_sequence.size()) {
                ReverseComplementString(frag.m_sequence, complements[k]);
                complement = complements[k];
            }
            views.push_back({frag.m_name, frag.m_sequence, complement});
        }
        ok = RunToStep1(views, settings) && RunToLayout();
        auto clock = std::chrono::steady_clock::now();
        ok = ok && CapBuildResultContigs([&](const CapContigLayout& layout) {
                 contigs.push_back(MakeContig(layout, fragments, ids));
                 return true;
             });
        // Single reads make no contig; the others are numbered from 1.
        if (ok) {
            std::size_t kept = first;
            for (std::size_t k = first; k < contigs.size(); ++k) {
                if (contigs[k]->m_placements.size() >= 2) {
                    contigs[kept++] = std::move(contigs[k]);
                }
            }
            contigs.resize(kept);
            for (std::size_t k = first; k < contigs.size(); ++k) {
                char name[32];
                std::snprintf(name, sizeof name, "Contig %d", static_cast<int>(k - first + 1));
                contigs[k]->m_name = name;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        m_figures.output += std::chrono::duration<double>(now - clock).count();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    ok = ok && contigs.size() > first && !CapIsCancelled();
    if (!ok) {
        contigs.erase(contigs.begin() + static_cast<std::ptrdiff_t>(first), contigs.end());
    }
    return CapFinish(ok);
}
