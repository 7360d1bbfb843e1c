#pragma once

// What a contig window shows of its rows, as the saved-reads property compares them: each read's
// row with its letters, the peaks under them and the trace's peaks, and the consensus row; the
// rows compared, with the first difference shown; and the letters a user's step is meant to
// leave in the row it edits.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SessionStepsTestSupport.h"
#include "contigwin/model/ContigWorkingCopy.h"

namespace session_steps {

// What the window shows of a row: its text over the columns, with the peak under every letter
// and the trace's peaks on the columns' grid.
struct RowAsShown {
    std::string name;
    std::string
        read;  // the read's name, which the user's steps use; kConsensusRow for the consensus
    std::int32_t first = 0;
    std::string text;
    std::vector<std::int32_t> map;
    std::vector<std::int32_t> tracePeaks;
    bool operator==(const RowAsShown&) const = default;
};

std::vector<RowAsShown> ShownRows(const contigwin::ContigWorkingCopy& copy);

// The first row that differs, shown around its first difference.
::testing::AssertionResult SameRows(const std::vector<RowAsShown>& before,
                                    const std::vector<RowAsShown>& after);

// Letters a row is to show from a place on.
struct ExpectedLetters {
    std::string row;
    std::int32_t at = 0;
    std::string text;
};

// What the step, done, leaves in the row it edits, from the rows shown before it: the letters
// pasted or typed in the order given (over one selected base, the last letter typed), the base
// or column replaced, a block moved over gaps that go to its other side; nothing where the step's
// letters are not foretold (deletions, keys other than letters, moves of whole reads).
std::optional<ExpectedLetters> ExpectedAfter(const UserStep& step,
                                             const std::vector<RowAsShown>& before);

// Whether the rows show the letters expected.
::testing::AssertionResult ShowsExpected(const ExpectedLetters& expected,
                                         const std::vector<RowAsShown>& rows);

}  // namespace session_steps
