// The saved-reads property's account of a failing session, printed in text whatever bytes its
// rows' names hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionStepsTestSupport.h"

namespace {

using session_steps::UserStep;

// A failing session's account: the bytes of the rows' names that are not text escaped, the steps
// in words that read back as the same steps.
TEST(SessionAccount, EscapesTheBytesThatAreNotTextAndReadsBack) {
    EXPECT_EQ(session_steps::Printable("\xab 000256_11cF.scf fails:\nrows\tdiffer\x7f"),
              "\\xab 000256_11cF.scf fails:\nrows\\x09differ\\x7f");
    const std::vector<UserStep> steps = {{UserStep::Kind::moveBlock, "a.scf", 3, 9, -4, {}},
                                         {UserStep::Kind::insertBases, "a.scf", 2, 0, 0, "----"}};
    const std::string text = session_steps::Describe(steps);
    EXPECT_EQ(text, "move bases 3..9 of a.scf by -4; insert ---- at 2 of a.scf");
    EXPECT_EQ(session_steps::ParseSteps(text), steps);
}

}  // namespace
