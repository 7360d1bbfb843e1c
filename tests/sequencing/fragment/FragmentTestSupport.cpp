/*
 * Builds the fragments that the editing tests work on and judges edited fragments by comparing
 * their parts with one another. Both builders go the same way: first the bases and the read
 * letters, then a chromatogram with its owner, traces and peaks, and last the base map and the
 * complement, which are derived from what was set before. Consistent runs WithinItself first and
 * then checks the links between bases, map, peaks and operations. SameState uses the text from
 * Operations to compare two operation lists. The checks return gtest results instead of failing on
 * their own, so the calling test decides what a mismatch means.
 */
#include "tests/sequencing/fragment/FragmentTestSupport.h"

namespace frag_test {

// Null comes back for more than a missing tag: a dye order shorter than four letters, a dye letter
// outside ACGT and traces that SetTraces refuses end the load too.
std::unique_ptr<CKySeqFrag> LoadAbif(const std::string& name) {
    platform::RandomAccessFile file(kAbiDir + name);
    AbifDirectory dir;
    if (!dir.Read(file)) {
        return nullptr;
    }
    // An entry the directory lacks becomes an empty optional, so a single condition below can
    // cover all five entries.
    const auto data = [&](const char* tag,
                          std::int32_t number) -> std::optional<platform::ByteArray> {
        const AbifDirEntry* entry = dir.FindEntry(tag, number);
        if (entry == nullptr) {
            return std::nullopt;
        }
        return dir.ReadEntryData(file, *entry, true);
    };
    // Takes the bytes two at a time in the byte order of the host, so they must already be in that
    // order. The memcpy avoids a misaligned read, and an odd last byte is dropped: 7 bytes give 3
    // values.
    const auto shorts = [](const platform::ByteArray& bytes) {
        std::vector<std::int32_t> values;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t v = 0;
            std::memcpy(&v, bytes.data() + i, 2);
            values.push_back(v);
        }
        return values;
    };
    const auto edited = data("PBAS", 1);
    const auto called = data("PBAS", 2);
    const auto peaks = data("PLOC", 1);
    const auto origPeaks = data("PLOC", 2);
    const auto order = data("FWO_", 1);
    // The size test belongs here because the loop below indexes the dye order with 0 to 3.
    if (!edited || !called || !peaks || !origPeaks || !order || order->size() < 4) {
        return nullptr;
    }
    CKyChromData::Trace traces[4];
    for (int k = 0; k < 4; ++k) {
        const auto samples = data("DATA", 9 + k);
        if (!samples) {
            return nullptr;
        }
        const std::string dyes = "ACGT";
        // The position in "ACGT" is the slot of the trace. With a dye order of "GATC", DATA 9 goes
        // to slot 2 (G), DATA 10 to slot 0 (A), DATA 11 to slot 3 (T) and DATA 12 to slot 1 (C).
        const auto slot = dyes.find(static_cast<char>((*order)[static_cast<std::size_t>(k)]));
        if (slot == std::string::npos) {
            return nullptr;
        }
        for (const std::int32_t v : shorts(*samples)) {
            // Samples are signed in the file and unsigned in a trace. Without the clamp a sample
            // of -1 would turn into 65535, the highest peak of all.
            traces[slot].push_back(static_cast<std::uint16_t>(std::max(v, 0)));
        }
    }
    auto frag =
        std::make_unique<CKySeqFrag>(1, std::string(edited->begin(), edited->end()), "1", name);
    frag->m_original.assign(called->begin(), called->end());
    frag->m_chrom = std::make_unique<CKyChromData>();
    frag->m_chrom->SetOwner(frag.get());
    if (!frag->m_chrom->SetTraces(traces[0], traces[1], traces[2], traces[3])) {
        return nullptr;
    }
    // The peaks must be in place before BuildBaseMap, which matches edited peaks with original
    // ones when the two sequences differ in length.
    frag->m_chrom->SetPeaks(shorts(*peaks), shorts(*origPeaks));
    frag->m_has_chrom = 1;
    frag->UpperCaseSequences();
    frag->BuildBaseMap();
    frag->RebuildComplement();
    return frag;
}

// Working bases and read letters are the same text and both peak lists are the same list, so every
// base starts out on its original peak.
std::unique_ptr<CKySeqFrag> MakeFragment(const std::string& letters) {
    auto frag = std::make_unique<CKySeqFrag>(1, letters, "1", "read");
    frag->m_original = letters;
    frag->m_chrom = std::make_unique<CKyChromData>();
    frag->m_chrom->SetOwner(frag.get());
    // Nine samples per letter put each peak in the middle of its stretch: three letters give 27
    // samples and peaks at 4, 13 and 22. The values fit 16 bits up to 7270 letters; beyond that
    // they would wrap round and repeat.
    const std::size_t samples = 9 * letters.size();
    CKyChromData::Trace a, c, g, t;
    for (std::size_t s = 0; s < samples; ++s) {
        a.push_back(static_cast<std::uint16_t>(100 + s));
        c.push_back(static_cast<std::uint16_t>(101 + s));
        g.push_back(static_cast<std::uint16_t>(102 + s));
        t.push_back(static_cast<std::uint16_t>(103 + s));
    }
    frag->m_chrom->SetTraces(a, c, g, t);
    CKyChromData::Peaks peaks;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        peaks.push_back(static_cast<std::int32_t>(9 * i + 4));
    }
    frag->m_chrom->SetPeaks(peaks, peaks);
    frag->m_has_chrom = 1;
    frag->BuildBaseMap();
    frag->RebuildComplement();
    return frag;
}

std::unique_ptr<CKySeqFrag> Unapplied(const std::string& letters) {
    auto frag = MakeFragment(letters);
    frag->RevertOperations();
    return frag;
}

std::string Describe(const std::vector<std::int32_t>& values) {
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size() && i < 60; ++i) {
        // Inserted bases show as "I" so that they stand out from the other negative entries: a map
        // of 0, BASE_INSERTED, 1, -1 becomes "0 I 1 -1 ".
        out << (values[i] == BASE_INSERTED ? std::string("I") : std::to_string(values[i])) << ' ';
    }
    if (values.size() > 60) {
        out << "...";
    }
    return out.str();
}

::testing::AssertionResult WithinItself(const CKySeqFrag& f) {
    const auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
    // A negative length turns into a huge unsigned number here and so fails as well.
    if (static_cast<std::size_t>(f.m_length) != f.m_sequence.size()) {
        return fail("length " + std::to_string(f.m_length) + " for " +
                    std::to_string(f.m_sequence.size()) + " bases");
    }
    if (const CKyChromData* c = f.GetChromData()) {
        const auto count = static_cast<std::size_t>(c->GetPointCount());
        if (c->GetTraceC().size() != count || c->GetTraceG().size() != count ||
            c->GetTraceT().size() != count || c->GetSampleFlags().size() != count) {
            return fail("traces and flags differ in length");
        }
    }
    for (const auto& op : f.m_operations) {
        // The order of the ends is tested first, so the length compared with the letters is that
        // of a range with at least one position.
        if (op->m_first > op->m_last ||
            op->m_bases.size() != static_cast<std::size_t>(op->GetLength())) {
            return fail("a malformed operation");
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Consistent(const CKySeqFrag& f, bool unapplied) {
    const auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
    // Goes first because the code below relies on it: every operation has its ends in order, so
    // the walk over its positions visits at least one.
    if (const ::testing::AssertionResult within = WithinItself(f); !within) {
        return within;
    }
    const std::size_t n = f.m_sequence.size();
    if (f.m_base_map.size() != n) {
        return fail("map has " + std::to_string(f.m_base_map.size()) + " entries for " +
                    std::to_string(n) + " bases");
    }
    std::string complement;
    ReverseComplementString(f.m_sequence, complement);
    if (complement != f.m_complement) {
        return fail("complement not in step");
    }
    // Starting at -1 lets read index 0 come first. Each further index must be greater than the one
    // before, so with four read letters the entries 0, 2, 3 pass, while 0, 2, 1 and 0, 2, 2 fail.
    std::int32_t previous = -1;
    std::int32_t reads = 0;
    for (const std::int32_t v : f.m_base_map) {
        if (v >= 0) {
            if (v <= previous || v >= static_cast<std::int32_t>(f.m_original.size())) {
                return fail("read entries out of order: " + Describe(f.m_base_map));
            }
            previous = v;
            ++reads;
        }
    }
    // The indexes are distinct and within the read, so an equal count proves that each read letter
    // appears exactly once. Applied deletions take positions out of the bases, which is why the
    // count is demanded only in the unapplied state.
    if (unapplied && reads != static_cast<std::int32_t>(f.m_original.size())) {
        return fail("read bases missing from the map");
    }
    if (const CKyChromData* c = f.GetChromData()) {
        const auto count = static_cast<std::size_t>(c->GetPointCount());
        const auto& peaks = c->GetPeaks();
        const auto& orig = c->GetOrigPeaks();
        if (peaks.size() != n) {
            return fail(std::to_string(peaks.size()) + " edited peaks for " + std::to_string(n) +
                        " bases: " + Describe(peaks));
        }
        // This also makes the lookup below valid: the map entries were checked against the number
        // of read letters, and here the original peaks are shown to be just as many.
        if (orig.size() != f.m_original.size()) {
            return fail(std::to_string(orig.size()) + " original peaks for " +
                        std::to_string(f.m_original.size()) + " read letters");
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Equal neighbours are allowed, so two bases may share a sample; only a step backwards
            // fails.
            if (peaks[i] < 0 || static_cast<std::size_t>(peaks[i]) >= count ||
                (i > 0 && peaks[i] < peaks[i - 1])) {
                return fail("edited peaks out of order or off the traces: " + Describe(peaks));
            }
            const std::int32_t v = f.m_base_map[i];
            if (v >= 0 && orig[static_cast<std::size_t>(v)] != peaks[i]) {
                return fail("read base " + std::to_string(i) + " is not on its original peak");
            }
        }
        if (!std::is_sorted(orig.begin(), orig.end())) {
            return fail("original peaks out of order");
        }
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    for (const auto& op : f.m_operations) {
        ranges.emplace_back(op->m_first, op->m_last);
        // With the operations applied, a deletion's positions are no longer among the bases, so
        // its range can't be looked up there. Its range still counts for the overlap check.
        if (!unapplied) {
            continue;
        }
        // Must come before the loop, which uses the positions as indexes into the bases and the
        // map.
        if (op->m_first < 0 || static_cast<std::size_t>(op->m_last) >= n) {
            return fail("an operation outside the bases");
        }
        for (std::int32_t p = op->m_first; p <= op->m_last; ++p) {
            const auto at = static_cast<std::size_t>(p);
            // An unapplied deletion keeps its positions: each shows "-" but still has a map entry
            // other than the inserted mark, since the position came from the read.
            if (op->m_kind == CFragmentOperation::kindDelete &&
                (f.m_sequence[at] != '-' || f.m_base_map[at] == BASE_INSERTED)) {
                return fail("deletion at " + std::to_string(p) + " over a base");
            }
            if (op->m_kind == CFragmentOperation::kindInsert && f.m_base_map[at] != BASE_INSERTED) {
                return fail("insertion at " + std::to_string(p) + " over a read base");
            }
        }
    }
    // Once sorted by first position, comparing neighbours is enough to find an overlap. Ranges 2-4
    // and 4-6 collide at 4, while 2-4 and 5-6 only touch and pass.
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].first <= ranges[i - 1].second) {
            return fail("operations overlap at " + std::to_string(ranges[i].first));
        }
    }
    return ::testing::AssertionSuccess();
}

// Leaves out what the deletions saved, which SameState compares separately. List order counts, so
// the same operations recorded in another order give another text.
std::string Operations(const CKySeqFrag& f) {
    std::ostringstream out;
    for (const auto& op : f.m_operations) {
        out << op->m_kind << ':' << op->m_first << '-' << op->m_last << ':' << op->m_bases << ' ';
    }
    return out.str();
}

::testing::AssertionResult SameState(const CKySeqFrag& a, const CKySeqFrag& b, bool withSaved) {
    const auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
    if (a.m_sequence != b.m_sequence) {
        return fail("sequences differ:\n" + a.m_sequence + "\n" + b.m_sequence);
    }
    if (a.m_original != b.m_original) {
        return fail("original reads differ");
    }
    if (a.m_complement != b.m_complement || a.m_length != b.m_length) {
        return fail("complements differ");
    }
    if (a.m_base_map != b.m_base_map) {
        return fail("maps differ:\n" + Describe(a.m_base_map) + "\n" + Describe(b.m_base_map));
    }
    if (a.m_ops_applied != b.m_ops_applied) {
        return fail("states differ");
    }
    // Once this has passed, both chromatograms exist or neither does, so the one of b can be used
    // below without its own null check.
    if ((a.GetChromData() == nullptr) != (b.GetChromData() == nullptr)) {
        return fail("one chromatogram is missing");
    }
    if (const CKyChromData* ca = a.GetChromData()) {
        const CKyChromData* cb = b.GetChromData();
        if (ca->GetPeaks() != cb->GetPeaks()) {
            return fail("edited peaks differ");
        }
        if (ca->GetOrigPeaks() != cb->GetOrigPeaks()) {
            return fail("original peaks differ");
        }
        if (ca->GetTraceA() != cb->GetTraceA() || ca->GetTraceC() != cb->GetTraceC() ||
            ca->GetTraceG() != cb->GetTraceG() || ca->GetTraceT() != cb->GetTraceT()) {
            return fail("traces differ");
        }
        if (ca->GetSampleFlags() != cb->GetSampleFlags()) {
            return fail("sample flags differ");
        }
    }
    if (Operations(a) != Operations(b)) {
        return fail("operations differ:\n" + Operations(a) + "\n" + Operations(b));
    }
    // Equal operation texts were required just above, so both lists have the same count and one
    // index serves both. With withSaved false the loop doesn't run at all.
    for (std::size_t i = 0; withSaved && i < a.m_operations.size(); ++i) {
        const CFragmentOperation& x = *a.m_operations[i];
        const CFragmentOperation& y = *b.m_operations[i];
        if (x.m_map_part != y.m_map_part || x.m_orig_bases != y.m_orig_bases ||
            x.m_peaks != y.m_peaks || x.m_orig_peaks != y.m_orig_peaks ||
            x.m_samples_a != y.m_samples_a || x.m_samples_t != y.m_samples_t ||
            x.m_sample_flags != y.m_sample_flags) {
            return fail("saved data of operation " + std::to_string(i) + " differ");
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace frag_test
