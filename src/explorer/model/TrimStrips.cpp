/*
 * Builds the texts a trimming strip shows and carries the checked trims into the project's
 * fragments. ApplyTrims drives the writing: for each strip it finds the fragment by key, asks the
 * shell's questions if the fragment is in an assembly, looks the fragment up again and hands it to
 * TrimFragmentEnds. That function cuts a copy and merges it back, so the project's fragment is
 * written in one place. The shell hears of each changed fragment as it is done and of the project
 * once at the end.
 */
#include "explorer/model/TrimStrips.h"

#include <algorithm>
#include <cctype>

#include "moldata/dbtime/DBTime.h"
#include "sequencing/chrom/EditModeFlags.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/Iupac.h"

namespace explorer {

namespace {

// The edit-mode flags of the copy that is cut: nine samples per base, edits applied.
constexpr std::uint32_t kTrimCopyEditFlags = kEditSamplesForInserts | kEditApplied;
// The characters a strip keeps for "..." and its margins beside the three texts.
constexpr std::int32_t kStripTextReserve = 9;
constexpr std::int32_t kStripTextPieces = 4;
constexpr std::int32_t kEllipsisWidth = 3;
constexpr char kEllipsis[] = "...";
// A cut with samples, compacting the base map.
constexpr std::int32_t kWithSamples = 1;
constexpr std::int32_t kCompact = 1;

// A start at or past the end must return early, because an iterator beyond end() is undefined; a
// count that runs past the end is cut to the text.
std::int32_t CountAmbiguities(const std::string& text, std::size_t from, std::size_t count) {
    if (from >= text.size()) {
        return 0;
    }
    const auto last =
        text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), from + count));
    return static_cast<std::int32_t>(std::count_if(text.begin() + static_cast<std::ptrdiff_t>(from),
                                                   last,
                                                   [](char c) { return IsAmbiguousBase(c); }));
}

// The `count` characters from `start`, clamped to the text: a start below 0 counts from 0 and a
// count at or below 0 gives nothing.
std::string Piece(const std::string& text, std::int32_t start, std::int32_t count) {
    if (count <= 0) {
        return {};
    }
    const std::int64_t from = std::max<std::int64_t>(start, 0);
    // The end is reckoned from the unclamped start, so start -3 with count 5 gives the first 2
    // characters. The sum is taken in 64 bits so that it cannot overflow.
    const std::int64_t to =
        std::min<std::int64_t>(std::int64_t{start} + count, static_cast<std::int64_t>(text.size()));
    if (from >= to) {
        return {};
    }
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

const char* TrimWindowTitle(TrimMode mode) {
    return mode == TrimMode::ends ? "Fragment Ends Trimmer"
                                  : "Fragment Vector Contamination Trimmer";
}

const char* TrimNoun(TrimMode mode) {
    return mode == TrimMode::ends ? "Ends" : "Contaminations";
}

std::string GoodBasesText(const std::string& sequence) {
    const std::int32_t ambiguous = CountAmbiguities(sequence, 0, sequence.size());
    const auto good = static_cast<std::int32_t>(sequence.size()) - ambiguous;
    return std::to_string(good) + " good bases, (" + std::to_string(ambiguous) + " ambigs)";
}

// The number shown is the count as passed in, while the ambiguities are counted over the clamped
// range: a count of 50 on a read of 40 bases looks at all 40. For the 3' end that range starts at
// length - n.
std::string TrimBasesText(const std::string& sequence, std::int32_t count, bool fivePrime) {
    const auto length = static_cast<std::int32_t>(sequence.size());
    const std::int32_t n = std::clamp(count, 0, length);
    const std::size_t from = fivePrime ? 0 : static_cast<std::size_t>(length - n);
    return "Trim " + std::to_string(count) + " bases, (" +
           std::to_string(CountAmbiguities(sequence, from, static_cast<std::size_t>(n))) +
           " ambigs)";
}

TrimStripText MakeTrimStripText(const std::string& sequence, TrimCounts counts,
                                std::int32_t columns) {
    const auto length = static_cast<std::int32_t>(sequence.size());
    // The four pieces are the cut 5' part, the two ends of the kept part and the cut 3' part, each
    // k characters long. With 49 columns k is (49 - 9) / 4 = 10, and the fully shortened strip
    // takes 13 + 23 + 13 = 49 characters.
    const std::int32_t k = (columns - kStripTextReserve) / kStripTextPieces;
    const std::int32_t t5 = counts.left;
    const std::int32_t t3 = counts.right;
    TrimStripText text;
    // A long 5' part keeps the bases next to the cut: with t5 = 30 and k = 10 it shows "..." and
    // then bases 20 to 29, counted from 0.
    text.left = t5 > k ? kEllipsis + Piece(sequence, t5 - k, k) : Piece(sequence, 0, t5);
    // The mirror case: the bases next to the cut come first. With length 100, t3 = 30 and k = 10
    // it shows bases 70 to 79 and then "...".
    text.right =
        t3 > k ? Piece(sequence, length - t3, k) + kEllipsis : Piece(sequence, length - t3, t3);
    // When the two cuts meet or overlap nothing is kept, and the middle stays empty.
    if (t5 + t3 < length) {
        const std::int32_t kept = length - t5 - t3;
        text.middle = kept < 2 * (k + kEllipsisWidth) ? Piece(sequence, t5, kept)
                                                      : Piece(sequence, t5, k) + kEllipsis +
                                                            Piece(sequence, length - t3 - k, k);
    }
    // Lower case sets the cut ends apart from the kept part, which keeps its own case.
    text.left = Lower(text.left);
    text.right = Lower(text.right);
    return text;
}

bool CanStartTrimming(const ObjectCommandContext& scope, bool hasFragmentWindows) {
    return hasFragmentWindows && scope.listActive && !scope.selection.empty();
}

// The pointers are to the project's own fragments and the caller does not own them. They keep the
// order of the selection, with a repeated fragment at its first place.
std::vector<CKySeqFrag*> FragmentsToTrim(const CKySeqProject& project,
                                         const std::vector<CObjInfo>& selection) {
    std::vector<CKySeqFrag*> fragments;
    for (const CObjInfo& info : selection) {
        if (!IsFragmentType(info.m_type)) {
            continue;
        }
        CKySeqFrag* fragment = project.FindFragmentByInfo(info);
        if (fragment != nullptr &&
            std::find(fragments.begin(), fragments.end(), fragment) == fragments.end()) {
            fragments.push_back(fragment);
        }
    }
    return fragments;
}

std::vector<std::int32_t> ContigsShowingFragment(const CKySeqProject& project,
                                                 std::int32_t fragmentKey) {
    std::vector<std::int32_t> ids;
    const CAssemblyTree* tree = project.GetAssemblyTree();
    if (tree == nullptr) {
        return ids;
    }
    std::vector<CKyContig*> contigs;
    tree->CollectContigsWithFragment(contigs, fragmentKey);
    // Each id is listed once, in the order first met, even if the tree yields several contigs with
    // the same id.
    for (const CKyContig* contig : contigs) {
        if (std::find(ids.begin(), ids.end(), contig->GetId()) == ids.end()) {
            ids.push_back(contig->GetId());
        }
    }
    return ids;
}

std::string TrimAssembledQuestion(const std::string& name) {
    return "The fragment \"" + name +
           "\" is included in assembly, and you are about to trim it. After you save your "
           "changes, all assemblies which contain this fragment will be deleted. \nDo you want "
           "to trim this fragment anyway?";
}

bool TrimFragmentEnds(CKySeqFrag& fragment, const StripTrims& trims) {
    // An unchecked end becomes 0 before the clamp, so its count takes no part in fitting the cuts
    // to the length.
    TrimCounts cuts{trims.cut5 ? trims.counts.left : 0, trims.cut3 ? trims.counts.right : 0};
    cuts = ClampTrims(cuts, fragment.m_length);
    // Returning here leaves the fragment and its modification time untouched.
    if (cuts.left <= 0 && cuts.right <= 0) {
        return false;
    }
    CKySeqFrag copy(fragment);
    copy.ClearOperations();
    copy.SetEditFlags(kTrimCopyEditFlags);
    // Cutting the 3' end first leaves the base positions at the 5' end as they were for the second
    // cut.
    if (cuts.right > 0) {
        copy.TrimRight(cuts.right, kWithSamples, kCompact);
    }
    if (cuts.left > 0) {
        copy.TrimLeft(cuts.left, kWithSamples, kCompact);
    }
    // The project's fragment is first written here, after both cuts on the copy are done.
    fragment.MergeFrom(copy);
    fragment.m_modified = GetCurrentDBTime();
    return true;
}

std::int32_t ApplyTrims(CKySeqProject& project, const std::vector<StripTrims>& strips,
                        TrimApplyShell& shell) {
    std::int32_t trimmed = 0;
    for (const StripTrims& strip : strips) {
        // A strip with nothing to cut is dropped before the lookup, so the user is not asked about
        // it.
        const bool cuts =
            (strip.cut5 && strip.counts.left > 0) || (strip.cut3 && strip.counts.right > 0);
        const CKySeqFrag* fragment = cuts ? project.FindFragmentByKey(strip.key) : nullptr;
        if (fragment == nullptr) {
            continue;
        }
        // The descriptor is built while the first lookup's pointer still holds. After the first
        // question has been put together, `fragment` is not used again, since the answers may run
        // code that changes the project.
        const CObjInfo info(fragment->m_name, fragment->m_key, fragment->m_from_contig, -1);
        const CAssemblyTree* tree = project.GetAssemblyTree();
        const bool assembled = tree != nullptr && tree->HasAssemblies(strip.key);
        // The second question comes only after a yes to the first, because it makes open windows
        // ask about their edits. A no to either skips this strip, and the loop goes on with the
        // next.
        if (assembled &&
            (!shell.ConfirmTrimAssembled(TrimAssembledQuestion(fragment->m_name)) ||
             !shell.ConfirmDismissal(project.ReachOfFragmentWrite(strip.key, true).dismissed))) {
            continue;
        }
        // Looked up again: a window's save that an answer ran may have changed the project.
        CKySeqFrag* read = project.FindFragmentByKey(strip.key);
        // The read may be gone by now, or the clamp may leave nothing to cut; in both cases its
        // assemblies stay and no change is reported.
        if (read == nullptr || !TrimFragmentEnds(*read, strip)) {
            continue;
        }
        // Assemblies are dismissed only after the cut has succeeded, and before the fragment's
        // window is told to reload.
        if (assembled) {
            shell.DismissAssemblies(info);
        }
        shell.FragmentChanged(strip.key);
        ++trimmed;
    }
    if (trimmed > 0) {
        shell.ProjectTrimmed();
    }
    return trimmed;
}

}  // namespace explorer
