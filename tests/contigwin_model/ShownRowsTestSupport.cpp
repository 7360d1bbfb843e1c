/*
 * Takes value snapshots of a contig window's rows, compares two of them, and works out which
 * letters an edit step should leave behind. ShownRows copies what the working copy holds, so a
 * snapshot taken before an edit stays as it was while the copy changes. ExpectedAfter needs the
 * snapshot from before the step, since it reads the row's length and a moved block's letters from
 * it; ShowsExpected then checks its answer against rows taken after the step. Both find the row by
 * its read name, not by the name shown.
 */
#include "ShownRowsTestSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "contigwin/model/ContigRow.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace session_steps {

using contigwin::ContigWorkingCopy;

std::vector<RowAsShown> ShownRows(const ContigWorkingCopy& copy) {
    std::vector<RowAsShown> rows;
    for (const auto& row : copy.FragmentRows()) {
        const CKySeqFrag& placed = row->Fragment();
        const CKyChromData* traces = placed.GetChromData();
        rows.push_back({row->Name(), placed.m_name, row->Columns().first, placed.m_sequence,
                        placed.m_base_map,
                        traces != nullptr ? traces->GetPeaks() : std::vector<std::int32_t>{}});
    }
    // The consensus comes last, under one name for both fields, and with no peaks, so comparisons
    // of it rest on its letters alone.
    rows.push_back({std::string(kConsensusRow),
                    std::string(kConsensusRow),
                    0,
                    copy.ConsensusRow().Fragment().m_sequence,
                    {},
                    {}});
    return rows;
}

// The first row that differs, shown around its first difference.
::testing::AssertionResult SameRows(const std::vector<RowAsShown>& before,
                                    const std::vector<RowAsShown>& after) {
    // Equal counts are settled first, because the loop indexes both lists by the same position.
    if (before.size() != after.size()) {
        return ::testing::AssertionFailure()
               << before.size() << " rows were shown, " << after.size() << " are now";
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        const RowAsShown& a = before[i];
        const RowAsShown& b = after[i];
        if (a == b) {
            continue;
        }
        std::size_t at = 0;
        // When one text is the start of the other, or only peaks or the first column differ, this
        // stops at the shorter text's end.
        while (at < a.text.size() && at < b.text.size() && a.text[at] == b.text[at]) {
            ++at;
        }
        // Up to 12 matching letters lead in to the difference: one at letter 20 prints letters 8
        // to 37. The start never passes the end of either text, so substr cannot throw.
        const std::size_t from = at < 12 ? 0 : at - 12;
        return ::testing::AssertionFailure()
               << a.name << " (now " << b.name << ") was shown from column " << a.first << " as "
               << a.text.size() << " letters, now from " << b.first << " as " << b.text.size()
               << "; from letter " << from << ":\n  " << a.text.substr(from, 30) << "\n  "
               << b.text.substr(from, 30)
               << (a.map != b.map ? "\nthe peaks under the letters differ" : "")
               << (a.tracePeaks != b.tracePeaks ? "\nthe trace peaks differ" : "");
    }
    return ::testing::AssertionSuccess();
}

namespace {

// The pointer leads into the caller's vector and holds only while that vector is unchanged; null
// when no row has the name.
const RowAsShown* RowNamed(const std::vector<RowAsShown>& rows, const std::string& name) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&name](const RowAsShown& row) { return row.read == name; });
    return it != rows.end() ? &*it : nullptr;
}

// The letters of the keys typed, when every key types a letter.
std::optional<std::string> TypedLetters(const std::string& keys) {
    std::string letters;
    for (const int code : KeyCodes(keys)) {
        // Letter keys have the codes of their capitals, so one key outside A to Z, such as Delete,
        // makes the whole step unforeseeable.
        if (code < 'A' || code > 'Z') {
            return std::nullopt;
        }
        letters += static_cast<char>(code);
    }
    return letters;
}

}  // namespace

std::optional<ExpectedLetters> ExpectedAfter(const UserStep& step,
                                             const std::vector<RowAsShown>& before) {
    using Kind = UserStep::Kind;
    // Column steps name no row, so their letters are looked for in the consensus.
    const std::string name = step.row.empty() ? std::string(kConsensusRow) : step.row;
    const RowAsShown* row = RowNamed(before, name);
    if (row == nullptr) {
        return std::nullopt;
    }
    const auto size = static_cast<std::int32_t>(row->text.size());
    switch (step.kind) {
        case Kind::insertColumns:
        case Kind::insertBases:
            return ExpectedLetters{name, step.first, step.text};
        case Kind::replaceColumn:
        case Kind::replaceBase:
            return ExpectedLetters{name, step.first, step.text.substr(0, 1)};
        case Kind::type:
        case Kind::homeThenType:
        case Kind::endThenType: {
            const std::optional<std::string> letters = TypedLetters(step.text);
            if (!letters) {
                return std::nullopt;
            }
            // End is the length before the step: in a row of 8 letters, typing A+C after End
            // expects "AC" from letter 8.
            const std::int32_t at = step.kind == Kind::homeThenType  ? 0
                                    : step.kind == Kind::endThenType ? size
                                                                     : step.first;
            // The check for no letters keeps size() - 1 from wrapping below zero.
            if (step.kind == Kind::type && step.last == step.first && !letters->empty()) {
                // One selected base stays selected: each letter replaces it, the last stays.
                return ExpectedLetters{name, at, letters->substr(letters->size() - 1)};
            }
            return ExpectedLetters{name, at, *letters};
        }
        case Kind::moveBlock: {
            // The block's bases and the gaps it passes change places.
            const std::int32_t first = step.first;
            const std::int32_t last = step.last;
            const std::int32_t gaps = std::abs(step.delta);
            // Moving left, the changed stretch starts at the first gap passed; moving right, at
            // the block itself.
            const std::int32_t from = step.delta < 0 ? first - gaps : first;
            // A move past either end has no full run of gaps to read, so nothing is foretold: in a
            // row of 6, a block ending at 4 cannot pass 2 places.
            if (from < 0 || last + (step.delta > 0 ? gaps : 0) >= size) {
                return std::nullopt;
            }
            const std::string block = row->text.substr(static_cast<std::size_t>(first),
                                                       static_cast<std::size_t>(last - first + 1));
            const std::string passed =
                row->text.substr(static_cast<std::size_t>(step.delta < 0 ? from : last + 1),
                                 static_cast<std::size_t>(gaps));
            // A block moves only over gaps: short of them it stops where the user sees it stop.
            if (passed.find_first_not_of('-') != std::string::npos) {
                return std::nullopt;
            }
            // In "AC--GT", moving 4..5 by -2 expects "GT--" from letter 2.
            return ExpectedLetters{name, from, step.delta < 0 ? block + passed : passed + block};
        }
        default:
            return std::nullopt;
    }
}

::testing::AssertionResult ShowsExpected(const ExpectedLetters& expected,
                                         const std::vector<RowAsShown>& rows) {
    const RowAsShown* row = RowNamed(rows, expected.row);
    if (row == nullptr) {
        return ::testing::AssertionFailure() << "no row is named " << expected.row;
    }
    const auto at = static_cast<std::size_t>(std::max(expected.at, 0));
    // A place beyond the text yields an empty string instead of an exception, and so fails against
    // any letters expected. Only as many letters as expected are compared; what follows them is
    // not checked.
    const std::string shown =
        at <= row->text.size() ? row->text.substr(at, expected.text.size()) : std::string();
    if (shown == expected.text) {
        return ::testing::AssertionSuccess();
    }
    constexpr std::size_t kShownLetters = 40;
    return ::testing::AssertionFailure()
           << expected.row << " shows from letter " << expected.at << " "
           << shown.substr(0, kShownLetters)
           << ", not the letters meant: " << expected.text.substr(0, kShownLetters);
}

}  // namespace session_steps
