// The project's exchange documents: building project content from one, and writing one
// assembly as one.

#include <algorithm>
#include <map>
#include <set>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "moldata/dbtime/DBTime.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/ExchangeDocument.h"
#include "sequencing/project/KySeqProject.h"

namespace {

constexpr const char* kProgramName = "Quorvane";
constexpr const char* kImportedDescription = "Loaded from BioLIMS";

// Never returns, and CheckDocument relies on that: after refusing a null fragment it goes on to
// dereference the pointer without a return of its own.
[[noreturn]] void Refuse(const std::string& detail) {
    throw CRhArchiveException(CRhArchiveException::parameterOutOfLimits, "BlAssembly",
                              "The exchange document is damaged: " + detail);
}

// Documents hold times as 32-bit seconds; DBTimeFromSeconds is the way back on import.
std::int32_t SecondsFromDBTime(DBTime stamp) {
    return static_cast<std::int32_t>(FromDBTime(stamp).GetTime());
}

DBTime DBTimeFromSeconds(std::int32_t seconds) {
    return ToDBTime(platform::CTime(seconds));
}

// Where a placement's read is among the document's fragments: through the exchange ids when
// the document comes from elsewhere, through the keys when it is one of this program's.
const CBlFragment* FragmentOfPlacement(const CBlAssembly& doc, const CBlFragPos& placement) {
    for (const auto& fragment : doc.m_fragments) {
        // The document's own exchange id picks the kind of match for all its placements: nonzero
        // compares exchange ids, zero compares keys. The first fragment that matches wins.
        if (doc.m_exchange_id != 0 ? fragment->m_exchange_id == placement.m_fragment_exchange_id
                                   : fragment->m_key == placement.m_key)
            return fragment.get();
    }
    return nullptr;
}

// Checks everything the project would take from the document before anything is placed:
// chromatograms with a peak for each base (a peak past the traces reads as blank, as real trace
// files have them), placements that name a read of the document and cover it
// with their gaps exactly.
void CheckDocument(const CBlAssembly& doc) {
    for (const auto& fragment : doc.m_fragments) {
        const CBlChromData* chrom = fragment->m_chrom.get();
        if (chrom == nullptr)
            continue;
        // The A trace sets the length the other three must have; four empty traces pass, since
        // only equality is asked for.
        const std::size_t samples = chrom->m_trace_a.size();
        if (chrom->m_trace_c.size() != samples || chrom->m_trace_g.size() != samples ||
            chrom->m_trace_t.size() != samples)
            Refuse("the traces of fragment '" + fragment->m_name + "' differ in length");
        if (chrom->m_peaks.size() != fragment->m_sequence.size())
            Refuse("fragment '" + fragment->m_name + "' has " +
                   std::to_string(fragment->m_sequence.size()) + " bases but " +
                   std::to_string(chrom->m_peaks.size()) + " peaks");
    }
    for (const auto& contig : doc.m_contigs) {
        // The set is new for each contig, so a read may be placed in several contigs but only once
        // in any one of them.
        std::set<const CBlFragment*> placed;
        for (const auto& p : contig->m_placements) {
            const CBlFragment* fragment = FragmentOfPlacement(doc, *p);
            const std::string where = "contig '" + contig->m_name + "'";
            if (fragment == nullptr)
                Refuse(where + " places a fragment the document does not hold");
            if (!placed.insert(fragment).second)
                Refuse(where + " places fragment '" + fragment->m_name + "' twice");
            // Both ends are inclusive, hence the + 1, and the sum is done in 64 bits so that
            // extreme ends cannot wrap. A placement from 10 to 21 spans 12 columns, which fits a
            // read of 10 bases with 2 gaps.
            const std::int64_t span = static_cast<std::int64_t>(p->m_end) - p->m_start + 1;
            if (p->m_start < 0 || span < 1 || (p->m_reversed != 0 && p->m_reversed != 1))
                Refuse(where + " holds a placement without extent");
            if (span != static_cast<std::int64_t>(fragment->m_sequence.size() + p->m_gaps.size()))
                Refuse(where + ": the placement of '" + fragment->m_name +
                       "' does not span its bases and gaps");
            std::set<std::uint16_t> gaps;
            for (const std::uint16_t gap : p->m_gaps) {
                // Gap offsets count from the start of the placement, so a span of 12 allows 0 to
                // 11. A repeated offset is refused too: it would count twice in the span test
                // above yet mark only one column.
                if (gap >= span || !gaps.insert(gap).second)
                    Refuse(where + ": a gap of '" + fragment->m_name + "' lies outside it");
            }
        }
    }
}

// The largest id the document holds.
std::int32_t LargestId(const CBlAssembly& doc) {
    // Takes in the ids of the document, its fragments, chromatograms, contigs and placements,
    // because they all share the project's one id counter. Import raises that counter to this
    // value when it keeps the document's ids.
    std::int32_t largest = doc.m_id;
    for (const auto& fragment : doc.m_fragments) {
        largest = std::max(largest, fragment->m_key);
        if (fragment->m_chrom != nullptr)
            largest = std::max(largest, fragment->m_chrom->m_chrom_id);
    }
    for (const auto& contig : doc.m_contigs) {
        largest = std::max(largest, contig->m_id);
        for (const auto& p : contig->m_placements)
            largest = std::max(largest, p->m_item_id);
    }
    return largest;
}

// The smallest id the document holds that the project would take over.
std::int32_t SmallestId(const CBlAssembly& doc) {
    // The document's own id counts only when there are contigs, since without them no assembly is
    // made to carry it. A document with neither contigs nor fragments gives INT32_MAX, which
    // collides with nothing.
    std::int32_t smallest = doc.m_contigs.empty() ? INT32_MAX : doc.m_id;
    for (const auto& fragment : doc.m_fragments) {
        smallest = std::min(smallest, fragment->m_key);
        if (fragment->m_chrom != nullptr)
            smallest = std::min(smallest, fragment->m_chrom->m_chrom_id);
    }
    for (const auto& contig : doc.m_contigs) {
        smallest = std::min(smallest, contig->m_id);
        for (const auto& p : contig->m_placements)
            smallest = std::min(smallest, p->m_item_id);
    }
    return smallest;
}

// Builds the project's chromatogram from the document's. With newIds the id is drawn from ids,
// otherwise the document's id is kept; the exchange id is carried over in both cases. The caller
// still has to set the owner.
std::unique_ptr<CKyChromData> ChromatogramOf(const CBlChromData& doc, bool newIds,
                                             ObjectIdSource& ids) {
    auto chrom = std::make_unique<CKyChromData>();
    if (newIds)
        chrom->AssignNewId(ids);
    else
        chrom->SetChromId(doc.m_chrom_id);
    chrom->SetExchangeId(doc.m_exchange_id);
    chrom->SetTraces(doc.m_trace_a, doc.m_trace_c, doc.m_trace_g, doc.m_trace_t);
    chrom->SetSpacing(doc.m_spacing);
    // The document holds a single peak list, so the same copy serves for both arguments of
    // SetPeaks.
    const CKyChromData::Peaks peaks(doc.m_peaks.begin(), doc.m_peaks.end());
    chrom->SetPeaks(peaks, peaks);
    return chrom;
}

}  // namespace

// Reads one document and adds its fragments to the project, then, if it has contigs, an assembly
// under a new child of the root. Both ways out return 1; a document that fails the checks leaves
// by the exception Refuse throws.
std::int32_t CKySeqProject::ImportFromExchange(CRhArchive& ar) {
    CBlAssembly doc;
    ar.XObjectByClass(&CBlAssembly::Runtime(), doc);
    // Must come before the first write to the project: a refused document then leaves settings,
    // fragments and tree as they were. The code below also leans on it, for instance when it takes
    // a placement's ends unchecked.
    CheckDocument(doc);

    // The document's own ids are kept when it is one of this program's and none of them can
    // meet an id the project handed out already; otherwise every object gets a new one.
    const bool newIds = doc.m_exchange_id != 0 || SmallestId(doc) <= GetLastObjectId();

    // The project's own settings are replaced, even by a document that brings only fragments and
    // no contigs.
    m_settings.m_base_pos3 = doc.m_parameters.m_base_pos3;
    m_settings.m_cutoff_score = doc.m_parameters.m_cutoff_score;
    m_settings.m_gap_extension_penalty = doc.m_parameters.m_gap_extension_penalty;
    m_settings.m_gap_open_penalty = doc.m_parameters.m_gap_open_penalty;
    m_settings.m_jump_increment = doc.m_parameters.m_jump_increment;
    m_settings.m_light_gap_extension_penalty = doc.m_parameters.m_light_gap_extension_penalty;
    m_settings.m_light_mismatch_score = doc.m_parameters.m_light_mismatch_score;
    m_settings.m_min_identity = doc.m_parameters.m_min_identity;
    m_settings.m_min_overlap_length = doc.m_parameters.m_min_overlap_length;
    m_settings.m_match_score = doc.m_parameters.m_match_score;
    m_settings.m_ambiguous_match_score = doc.m_parameters.m_ambiguous_match_score;
    m_settings.m_mismatch_score = doc.m_parameters.m_mismatch_score;
    m_settings.m_description = kImportedDescription;
    // Moves the counter past the kept ids before anything else can draw one. With a last id of 40
    // and document ids 41 to 57, all are kept and the counter becomes 57; were 40 among them,
    // every object would be renumbered and the counter left to AssignNewId and its like.
    if (!newIds)
        SetLastObjectId(std::max(GetLastObjectId(), LargestId(doc)));

    const DBTime now = GetCurrentDBTime();
    // Leads from a document's fragment to the project's copy, so that placements can find their
    // read after renumbering. The keys are plain pointers into doc, which lives until the function
    // ends.
    std::map<const CBlFragment*, const CKySeqFrag*> added;
    for (const auto& source : doc.m_fragments) {
        auto fragment = std::make_unique<CKySeqFrag>(1, source->m_sequence, "", source->m_name);
        if (newIds) {
            fragment->AssignNewId(*this);
        } else {
            // The key is kept in two forms, as a number and as text, and both must be set
            // together.
            fragment->m_key = source->m_key;
            fragment->m_id = std::to_string(source->m_key);
        }
        fragment->m_exchange_id = source->m_exchange_id;
        fragment->m_created = now;
        fragment->m_modified = now;
        // Copied before the upper-casing call, while m_sequence still holds the letters as the
        // document gave them.
        fragment->m_original = fragment->m_sequence;
        fragment->UpperCaseSequences();
        fragment->RebuildComplement();
        // Each fragment first gets a synthetic chromatogram; one from the document then takes its
        // place. m_has_chrom is set to 1 for the latter, and ExportToExchange writes a
        // chromatogram only under that value.
        fragment->CreateSyntheticChromatogram(*this);
        if (source->m_chrom != nullptr) {
            fragment->m_chrom = ChromatogramOf(*source->m_chrom, newIds, *this);
            fragment->m_chrom->SetOwner(fragment.get());
            fragment->m_has_chrom = 1;
        }
        // Comes after the choice between synthetic and supplied chromatogram, so the map is built
        // with the final one in place.
        fragment->BuildBaseMap();
        fragment->m_from_contig = 0;
        fragment->m_gel_name = source->m_gel_name;
        fragment->m_run_start = DBTimeFromSeconds(source->m_run_start);
        fragment->m_run_stop = DBTimeFromSeconds(source->m_run_stop);
        if (m_host != nullptr)
            fragment->m_view_settings = m_host->GetFragViewSettings();
        // The plain pointer is taken before ownership moves into AddFragment, and is recorded only
        // if that call reports success.
        const CKySeqFrag* kept = fragment.get();
        if (AddFragment(std::move(fragment)))
            added[source.get()] = kept;
    }
    // Set here as well as at the end, because a document without contigs returns on the next lines
    // with its fragments already added.
    SetModified();
    if (doc.m_contigs.empty())
        return 1;

    auto assembly = std::make_unique<CAssembly>();
    assembly->m_name = doc.m_name;
    if (newIds)
        assembly->AssignId(*this);
    else
        assembly->m_id = doc.m_id;
    assembly->m_exchange_id = doc.m_exchange_id;
    assembly->m_exchange_text = doc.m_exchange_text;
    // The document has a single time, which serves as both created and modified here and for the
    // contigs below; the fragments were stamped with the current time instead.
    assembly->m_created = assembly->m_modified = DBTimeFromSeconds(doc.m_time);
    for (const auto& source : doc.m_contigs) {
        auto contig = std::make_unique<CKyContig>();
        if (newIds) {
            contig->AssignNewId(*this);
        } else {
            contig->m_id = source->m_id;
            contig->m_id_text = std::to_string(source->m_id);
        }
        contig->m_exchange_id = source->m_exchange_id;
        contig->m_name = source->m_name;
        contig->m_consensus = source->m_consensus;
        contig->m_created = assembly->m_created;
        contig->m_modified = assembly->m_modified;
        if (m_host != nullptr)
            contig->m_view_settings = m_host->GetContigViewSettings();
        for (const auto& p : source->m_placements) {
            auto placement = std::make_unique<CKySeqFragPos>();
            if (newIds)
                placement->AssignNewItemId(*this);
            else
                placement->m_item_id = p->m_item_id;
            placement->m_exchange_id = p->m_exchange_id;
            // The placement is matched inside the document, by the document's ids, and the
            // resulting pointer leads to the project's fragment. This works whether or not the ids
            // were renumbered, as doc itself is never changed.
            const auto found = added.find(FragmentOfPlacement(doc, *p));
            if (found != added.end()) {
                // The ids come from the project's fragment and not from the document, whose key is
                // stale once new ids were given.
                placement->m_id = found->second->m_id;
                placement->m_key = found->second->m_key;
                placement->m_kind = found->second->m_from_contig;
            }
            placement->m_reserved = 0;
            placement->m_start = p->m_start;
            placement->m_end = p->m_end;
            placement->m_reversed = p->m_reversed;
            // The document stores only the offset of a gap; each becomes a CSymbolOffset with 1 as
            // its second value.
            for (const std::uint16_t gap : p->m_gaps)
                placement->AddGap(CSymbolOffset(gap, 1));
            contig->m_placements.push_back(std::move(placement));
        }
        // Needs all placements of the contig in the list and the fragments already in the project,
        // which is why the fragments are imported first. The consensus is rebuilt after it.
        contig->RefreshFragmentCopies(*this);
        contig->RebuildConsensus();
        assembly->m_contigs.push_back(std::move(contig));
    }
    if (m_host != nullptr)
        assembly->m_description = m_host->GetAssemblySettings().m_description;

    // The node is completed before it joins the tree: contigs linked to it, assembly handed over,
    // contents built, number base set. The contigs keep a plain pointer to the node, which stays
    // valid because attaching moves only the ownership.
    auto node = std::make_unique<CAssemblyTree>(m_root.get(), nullptr, *this);
    for (const auto& contig : assembly->m_contigs) {
        contig->SetAssemblyTree(node.get());
        contig->BuildContentInfos(*this);
    }
    // Counted before the move below, after which assembly is null.
    const auto contigCount = static_cast<std::int32_t>(assembly->m_contigs.size());
    node->SetNodeData(std::move(assembly));
    node->BuildContents();
    // The base is the root's base plus the contigs just imported: a root base of 3 and two contigs
    // give 5.
    node->SetContigNumberBase(m_root->GetContigNumberBase() + contigCount);
    m_root->AttachChild(std::move(node));
    SetModified();
    return 1;
}

// Writes the assembly of one node as a document. A null node, the root, or a node without an
// assembly returns false before the archive is touched.
bool CKySeqProject::ExportToExchange(const CAssemblyTree* node, CRhArchive& ar) {
    if (node == nullptr || node->GetParent() == nullptr || node->GetAssembly() == nullptr)
        return false;
    const CAssembly& assembly = *node->GetAssembly();
    CBlAssembly doc(assembly.m_id, assembly.m_name);
    doc.m_exchange_id = assembly.m_exchange_id;
    // Only the modified time is written, so after a later import the assembly's created time
    // equals it.
    doc.m_time = SecondsFromDBTime(assembly.m_modified);
    // The parameters are those of the project, as the import puts them back into the project's
    // settings; the two lists of fields must be kept in step.
    doc.m_parameters.m_base_pos3 = m_settings.m_base_pos3;
    doc.m_parameters.m_cutoff_score = m_settings.m_cutoff_score;
    doc.m_parameters.m_gap_extension_penalty = m_settings.m_gap_extension_penalty;
    doc.m_parameters.m_gap_open_penalty = m_settings.m_gap_open_penalty;
    doc.m_parameters.m_jump_increment = m_settings.m_jump_increment;
    doc.m_parameters.m_light_gap_extension_penalty = m_settings.m_light_gap_extension_penalty;
    doc.m_parameters.m_light_mismatch_score = m_settings.m_light_mismatch_score;
    doc.m_parameters.m_min_identity = m_settings.m_min_identity;
    doc.m_parameters.m_min_overlap_length = m_settings.m_min_overlap_length;
    doc.m_parameters.m_match_score = m_settings.m_match_score;
    doc.m_parameters.m_ambiguous_match_score = m_settings.m_ambiguous_match_score;
    doc.m_parameters.m_mismatch_score = m_settings.m_mismatch_score;
    doc.m_program = kProgramName;
    doc.m_exchange_text = assembly.m_exchange_text;

    // A read placed in several contigs is written once.
    std::set<std::int32_t> written;
    // Fragments reach the document only through the placements of these contigs, so reads of the
    // project that this assembly does not place are left out.
    for (const auto& contig : assembly.m_contigs) {
        auto blContig = std::make_unique<CBlContig>(contig->m_id, contig->m_exchange_id,
                                                    assembly.m_exchange_id, contig->m_name);
        blContig->m_assembly_id = assembly.m_id;
        blContig->m_consensus = contig->m_consensus;
        for (const auto& p : contig->m_placements) {
            // A placement whose key the project cannot resolve is dropped, while its contig is
            // still written with the others.
            const CKySeqFrag* fragment = FindFragmentByKey(p->m_key);
            if (fragment == nullptr)
                continue;
            // Carries the read's exchange id as well as its key below, because a reader matches by
            // one or the other depending on the document's exchange id.
            auto blPos = std::make_unique<CBlFragPos>(p->m_exchange_id, fragment->m_exchange_id);
            blPos->m_item_id = p->m_item_id;
            blPos->m_key = p->m_key;
            blPos->m_reversed = p->m_reversed;
            blPos->m_start = p->m_start;
            blPos->m_end = p->m_end;
            for (const CSymbolOffset& gap : p->m_gaps)
                blPos->m_gaps.push_back(static_cast<std::uint16_t>(gap.m_offset));
            blContig->AddFragPos(std::move(blPos));
            // Tested after the placement has been added, so that skipping affects the fragment
            // alone. A read with key 12 placed in two contigs gives two placements but one
            // fragment.
            if (!written.insert(fragment->m_key).second)
                continue;
            auto blFragment = std::make_unique<CBlFragment>(fragment->m_key, fragment->m_name);
            blFragment->m_exchange_id = fragment->m_exchange_id;
            blFragment->m_sequence = fragment->m_sequence;
            blFragment->m_length = static_cast<std::int32_t>(fragment->m_sequence.size());
            blFragment->m_gel_name = fragment->m_gel_name;
            blFragment->m_run_start = SecondsFromDBTime(fragment->m_run_start);
            blFragment->m_run_stop = SecondsFromDBTime(fragment->m_run_stop);
            // Both conditions are needed: the pointer may be set while m_has_chrom is not 1, and
            // such a fragment is written without a chromatogram.
            if (fragment->m_has_chrom == 1 && fragment->m_chrom != nullptr) {
                const CKyChromData& chrom = *fragment->m_chrom;
                auto blChrom = std::make_unique<CBlChromData>();
                blChrom->m_exchange_id = chrom.GetExchangeId();
                blChrom->m_chrom_id = chrom.GetChromId();
                blChrom->m_spacing = chrom.GetSpacing();
                blChrom->m_trace_a = chrom.GetTraceA();
                blChrom->m_trace_c = chrom.GetTraceC();
                blChrom->m_trace_g = chrom.GetTraceG();
                blChrom->m_trace_t = chrom.GetTraceT();
                blChrom->m_peaks.assign(chrom.GetPeaks().begin(), chrom.GetPeaks().end());
                blFragment->m_chrom = std::move(blChrom);
            }
            doc.AddFragment(std::move(blFragment));
        }
        doc.AddContig(std::move(blContig));
    }
    // The same call reads the document in ImportFromExchange; here doc is complete, and nothing
    // has gone to the archive before this point.
    ar.XObjectByClass(&CBlAssembly::Runtime(), doc);
    return true;
}
