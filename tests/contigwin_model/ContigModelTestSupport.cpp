/*
 * Builds contigs from rows of text and turns a working copy back into text or plain values, so
 * that tests can check an alignment by simple comparison. HandContig makes each placement and read
 * by hand and rebuilds the consensus last; Layout, Seen and ExpectConsistent read the rows back
 * once such a contig is loaded into a ContigWorkingCopy. ShownRead and ReadsEqualRows share one
 * conversion that puts a read into its own direction, so a reversed row can equal the forward read
 * kept in the project.
 */
#include "ContigModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "sequencing/chrom/KyChromData.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/util/ObjectIds.h"

namespace contig_test {

std::unique_ptr<CKyContig> HandContig(const std::vector<std::string>& rows) {
    auto contig = std::make_unique<CKyContig>();
    contig->m_id = kContigId;
    contig->m_id_text = std::to_string(kContigId);
    contig->m_name = "Contig 1";
    ObjectIdCounter ids(1000);
    std::int32_t key = 0;
    for (const std::string& row : rows) {
        // A row needs at least one letter: for an empty or blank row this is npos, and substr then
        // throws std::out_of_range.
        const auto first = row.find_first_not_of(' ');
        const std::string text = row.substr(first);
        auto p = std::make_unique<CKySeqFragPos>();
        p->m_key = ++key;
        p->m_id = "r" + std::to_string(key);
        p->m_start = static_cast<std::int32_t>(first);
        // m_end is the last covered column, not one past it: "   TACGGA" has first 3 and six
        // letters, so it covers 3 to 8.
        p->m_end = p->m_start + static_cast<std::int32_t>(text.size()) - 1;
        auto read = std::make_unique<CKySeqFrag>(1, text, p->m_id, p->m_id);
        read->m_key = key;
        read->m_original = text;
        read->RebuildComplement();
        read->CreateSyntheticChromatogram(ids);
        read->BuildBaseMap();
        p->MarkGapsFromText(text);
        // Placement and read are added together, so the same index in both lists means the same
        // row.
        contig->m_placements.push_back(std::move(p));
        contig->m_placed.push_back(std::move(read));
    }
    contig->RebuildConsensus();
    return contig;
}

std::unique_ptr<CKyContig> ThreeReadGraphContig() {
    const auto repeat = [](int times) {
        std::string out;
        for (int i = 0; i < times; ++i) {
            out += "ACGT";
        }
        return out;
    };
    // At four letters a repeat, the reads cover columns 0-119, 40-159 and 90-189. The first two
    // agree where they overlap, as 40 is a multiple of 4; the third starts two letters out of
    // step, so column 90 holds G, G and A.
    std::unique_ptr<CKyContig> contig = HandContig(
        {repeat(30), std::string(40, ' ') + repeat(30), std::string(90, ' ') + repeat(25)});
    for (const auto& p : contig->m_placements) {
        p->m_item_id = 100 + p->m_key;
    }
    return contig;
}

std::vector<std::string> Layout(const contigwin::ContigWorkingCopy& copy) {
    std::vector<std::string> lines;
    for (const auto& row : copy.FragmentRows()) {
        lines.push_back(std::string(static_cast<std::size_t>(row->Columns().first), ' ') +
                        row->Fragment().m_sequence);
    }
    lines.push_back("=" + copy.ConsensusRow().Fragment().m_sequence);
    return lines;
}

std::vector<std::string> Seen(const contigwin::ContigWorkingCopy& copy) {
    std::vector<std::string> seen = Layout(copy);
    for (const auto& row : copy.FragmentRows()) {
        seen.push_back(row->Name());
    }
    seen.push_back(copy.Contig().m_consensus);
    return seen;
}

// A missing placement ends only this function, through ASSERT_NE; the calling test runs on.
void ExpectConsistent(const contigwin::ContigWorkingCopy& copy) {
    const CKyContig& contig = copy.Contig();
    const auto length = static_cast<std::int32_t>(contig.m_consensus.size());
    EXPECT_EQ(copy.ConsensusRow().Fragment().m_sequence, contig.m_consensus);
    std::int32_t reach = -1;
    for (const auto& row : copy.FragmentRows()) {
        const CKySeqFragPos* p = contig.FindPlacementByKey(row->Key());
        ASSERT_NE(p, nullptr);
        const auto text = static_cast<std::int32_t>(row->Fragment().m_sequence.size());
        // In a contig of 11 columns, a row over 3 to 8 must carry 3 * kSamplesPerColumn blanks
        // before it and 2 * kSamplesPerColumn after it.
        const contigwin::RowColumns expected{
            p->m_start, p->m_end, p->m_start * contigwin::kSamplesPerColumn,
            (length - 1 - p->m_end) * contigwin::kSamplesPerColumn};
        EXPECT_EQ(row->Columns(), expected) << row->Name();
        EXPECT_EQ(p->m_end - p->m_start + 1, text) << row->Name();
        EXPECT_GE(p->m_start, 0) << row->Name();
        reach = std::max(reach, p->m_end);
    }
    // As reach starts at -1, a contig without rows must have an empty consensus.
    EXPECT_EQ(length, reach + 1);
}

std::string WithoutGaps(const std::string& text) {
    std::string bases;
    std::copy_if(text.begin(), text.end(), std::back_inserter(bases),
                 [](char c) { return c != '-'; });
    return bases;
}

namespace {

ReadAsShown AsShown(const CKySeqFrag& fragment, bool reversed) {
    ReadAsShown read;
    const auto lastRead = static_cast<std::int32_t>(fragment.m_original.size()) - 1;
    for (std::size_t i = 0; i < fragment.m_sequence.size(); ++i) {
        if (fragment.m_sequence[i] == '-') {
            continue;
        }
        read.bases += fragment.m_sequence[i];
        const std::int32_t peak =
            i < fragment.m_base_map.size() ? fragment.m_base_map[i] : BASE_INSERTED;
        // A reversed read counts its peaks from the other end: with six called bases, peak 1
        // becomes 5 - 1 = 4. Negative values are marks, not positions, and pass unchanged.
        read.peaks.push_back(reversed && peak >= 0 ? lastRead - peak : peak);
    }
    // Letters and peaks were gathered in row order, so both are turned round to keep each base
    // beside its peak.
    if (reversed) {
        std::string forward;
        ReverseComplementString(read.bases, forward);
        read.bases = forward;
        std::reverse(read.peaks.begin(), read.peaks.end());
    }
    return read;
}

std::string Describe(const ReadAsShown& read) {
    std::ostringstream text;
    text << read.bases << "\n  peaks";
    for (const std::int32_t peak : read.peaks) {
        text << ' ' << (peak == BASE_INSERTED ? std::string("ins") : std::to_string(peak));
    }
    return text.str();
}

}  // namespace

ReadAsShown ShownRead(const contigwin::ContigWorkingCopy& copy, const contigwin::ContigRow& row) {
    const CKySeqFragPos* p = copy.Contig().FindPlacementByKey(row.Key());
    return AsShown(row.Fragment(), p != nullptr && p->IsReversed());
}

::testing::AssertionResult ReadsEqualRows(const CKySeqProject& project,
                                          const contigwin::ContigWorkingCopy& copy) {
    for (const auto& row : copy.FragmentRows()) {
        const CKySeqFrag* read = project.FindFragmentByKey(row->Key());
        if (read == nullptr) {
            return ::testing::AssertionFailure() << row->Name() << " is not in the project";
        }
        // The project's read is compared as it stands, hence false; only the row's copy is turned,
        // by its placement.
        const ReadAsShown saved = AsShown(*read, false);
        const ReadAsShown shown = ShownRead(copy, *row);
        if (saved != shown) {
            return ::testing::AssertionFailure()
                   << row->Name() << " saved as\n  " << Describe(saved)
                   << "\nwhile its row shows\n  " << Describe(shown);
        }
    }
    return ::testing::AssertionSuccess();
}

const CKySeqFragPos* ReadBesideTheLast(const CKyContig& contig) {
    const CKySeqFragPos& last = *contig.GetLastPlacement();
    const CKySeqFragPos* best = nullptr;
    std::int32_t shared = 0;
    for (const auto& p : contig.m_placements) {
        if (p.get() == &last) {
            break;
        }
        // This is one less than the number of shared columns: 0-5 and 4-9 give 5 - 4 = 1. With
        // shared starting at 0, a single common column does not count, and on a tie the earlier
        // read stays.
        const std::int32_t overlap =
            std::min(p->m_end, last.m_end) - std::max(p->m_start, last.m_start);
        if (p->m_end < last.m_end && overlap > shared) {
            best = p.get();
            shared = overlap;
        }
    }
    return best;
}

}  // namespace contig_test
