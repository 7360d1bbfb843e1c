/*
 * Keeps one assembly's contigs and explorer entries, stores them in an archive record, and turns a
 * finished run into such an assembly. BuildFromResults copies the engine's contigs, has
 * TurnRoundReversedContig mirror a lone backwards contig, then sorts the reads into unassembled
 * and other entries before it renews the contigs' copies, consensus and content. The assembly's id
 * has to be assigned before that, because the new entries store it as their parent.
 * ContainsFragment is the test by which tree nodes decide which contigs they inherit.
 */
#include "sequencing/project/Assembly.h"

#include <algorithm>
#include <set>

#include "moldata/archive/RhArchive.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/ObjectIds.h"
#include "sequencing/util/OwnedList.h"

CAssembly::CAssembly(const CAssembly& other) : CObject() {
    *this = other;
}

CAssembly& CAssembly::operator=(const CAssembly& other) {
    if (this == &other) {
        return *this;
    }
    m_name = other.m_name;
    m_id = other.m_id;
    m_created = other.m_created;
    m_modified = other.m_modified;
    m_description = other.m_description;
    m_exchange_id = other.m_exchange_id;
    m_exchange_text = other.m_exchange_text;
    // The lists own their objects, so a copy needs objects of its own; a change to one assembly
    // then leaves the other alone.
    m_contigs = DeepCopy(other.m_contigs);
    m_fragments = DeepCopy(other.m_fragments);
    m_unassembled = DeepCopy(other.m_unassembled);
    m_others = DeepCopy(other.m_others);
    return *this;
}

CAssembly::~CAssembly() = default;

void CAssembly::AssignId(ObjectIdSource& ids) {
    m_id = ids.NextObjectId();
}

void CAssembly::Exchange(CRhArchive& ar) {
    ar.XMember(m_name).XMember(m_id).XMember(m_created).XMember(m_modified);
    if (ar.IsLoading()) {
        m_contigs.clear();
        m_fragments.clear();
        m_unassembled.clear();
        m_others.clear();
    }
    // Reading and writing share these calls, so their order is the layout of the record, and
    // moving one breaks stored files.
    ar.XObList(m_contigs);
    ar.XObList(m_fragments);
    ar.XObList(m_unassembled);
    ar.XObList(m_others);
    ar.XMember(m_description);
    // Added later: written by the exchange import, absent in older records.
    if (ar.IsLoading() && ar.IsEndOfObject()) {
        m_exchange_id = 0;
        m_exchange_text.clear();
        return;
    }
    ar.XMember(m_exchange_id);
    if (ar.IsLoading() && ar.IsEndOfObject()) {
        m_exchange_text.clear();
        return;
    }
    ar.XMember(m_exchange_text);
}

// Entries in m_others do not count: a read that took no part in the run is not contained, even
// though the assembly lists it.
bool CAssembly::ContainsFragment(std::int32_t key) const {
    for (const auto& contig : m_contigs) {
        if (contig->FindPlacementByKey(key) != nullptr) {
            return true;
        }
    }
    return std::any_of(m_unassembled.begin(), m_unassembled.end(),
                       [key](const auto& entry) { return entry->m_id == key; });
}

void CAssembly::TurnRoundReversedContig(const CKySeqProject& project,
                                        std::size_t jobFragmentCount) {
    if (m_contigs.size() != 1) {
        return;
    }
    CKyContig& contig = *m_contigs.front();
    auto& placements = contig.m_placements;
    if (placements.empty() || placements.size() != jobFragmentCount ||
        !std::all_of(placements.begin(), placements.end(),
                     [](const auto& p) { return p->IsReversed(); })) {
        return;
    }
    for (const auto& p : placements) {
        const CKySeqFrag* fragment = project.FindFragmentForPlacement(*p);
        if (fragment == nullptr) {
            continue;
        }
        p->m_reversed = 0;
        const auto length =
            static_cast<std::int32_t>(fragment->m_sequence.size()) + p->GetGapCount();
        // Seen from the other end, offset g becomes length - g - 1, with length counting symbols
        // and gaps. For 10 symbols and 2 gaps, offsets 3 and 7 become 8 and 4; the list is then
        // reversed so that it rises again, 4 and 8.
        for (CSymbolOffset& gap : p->m_gaps) {
            gap.m_offset = length - gap.m_offset - 1;
        }
        std::reverse(p->m_gaps.begin(), p->m_gaps.end());
    }
    const auto columns = static_cast<std::int32_t>(contig.m_consensus.size());
    for (const auto& p : placements) {
        const std::int32_t start = p->m_start;
        // The old start is kept aside because m_start is overwritten first. With 100 columns, a
        // read at 10 to 39 moves to 60 to 89 and still covers 30 columns.
        p->m_start = columns - p->m_end - 1;
        p->m_end = columns - start - 1;
    }
    std::reverse(placements.begin(), placements.end());
}

bool CAssembly::BuildFromResults(const CKySeqProject& project, CAssembly* parent,
                                 const FragmentList& jobFragments,
                                 const ContigList& engineContigs) {
    if (jobFragments.empty() || engineContigs.empty()) {
        return false;
    }
    for (const auto& contig : engineContigs) {
        m_contigs.push_back(std::make_unique<CKyContig>(*contig));
    }
    // Runs while m_consensus still has the engine's length, which the mirroring takes as its
    // number of columns; the consensus itself is renewed at the end.
    TurnRoundReversedContig(project, jobFragments.size());

    const DBTime now = GetCurrentDBTime();
    m_created = now;
    m_modified = now;
    if (parent != nullptr) {
        parent->m_modified = now;
    }

    std::set<std::int32_t> jobKeys;
    for (const auto& frag : jobFragments) {
        jobKeys.insert(frag->m_key);
    }
    // The reads of the run that no contig took.
    for (const auto& frag : jobFragments) {
        if (frag->m_from_contig != 0) {
            continue;
        }
        const bool placed = std::any_of(m_contigs.begin(), m_contigs.end(), [&](const auto& c) {
            return std::any_of(c->m_placements.begin(), c->m_placements.end(),
                               [&](const auto& p) { return p->m_id == frag->m_id; });
        });
        if (!placed) {
            m_unassembled.push_back(std::make_unique<CObjInfo>(frag->m_name, frag->m_key,
                                                               objFragmentUnassembled, m_id));
        }
    }
    // The reads of the parent set that took no part.
    auto addOther = [&](const std::string& name, std::int32_t id) {
        if (jobKeys.count(id) == 0) {
            m_others.push_back(
                std::make_unique<CObjInfo>(name, id, objFragmentNotParticipated, m_id));
        }
    };
    // A read in one of the parent's contigs gets no entry here; the tree shows such contigs by
    // inheritance. With parent others 9, parent unassembled 4 and 7, and a run over 4 and 12, the
    // result is 9 and 7.
    if (parent != nullptr) {
        for (const auto& entry : parent->m_others) {
            addOther(entry->m_name, entry->m_id);
        }
        for (const auto& entry : parent->m_unassembled) {
            addOther(entry->m_name, entry->m_id);
        }
    } else if (project.GetFragmentList() != nullptr) {
        for (const auto& frag : *project.GetFragmentList()) {
            addOther(frag->m_name, frag->m_key);
        }
    }
    // The reads of a contig that took part through that contig's consensus.
    for (const auto& frag : jobFragments) {
        if (frag->m_from_contig == 0) {
            continue;
        }
        // For a job read that stands for a contig, m_id holds that contig's id. The contig's reads
        // took part through it, so they must not stay among the others.
        const CKyContig* source = project.FindContigById(frag->m_id);
        if (source == nullptr) {
            continue;
        }
        for (const auto& p : source->m_placements) {
            const auto found = std::find_if(m_others.begin(), m_others.end(),
                                            [&](const auto& e) { return e->m_id == p->m_key; });
            if (found != m_others.end()) {
                m_others.erase(found);
            }
        }
    }
    for (const auto& contig : m_contigs) {
        contig->RefreshFragmentCopies(project);
        contig->RebuildConsensus();
        contig->BuildContentInfos(project);
    }
    return true;
}
