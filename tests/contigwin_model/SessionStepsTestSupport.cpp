#include "SessionStepsTestSupport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>

#include "ContigModelTestSupport.h"
#include "baserow/model/RowKeys.h"
#include "contigwin/model/ContigRow.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace session_steps {

namespace {

using Kind = UserStep::Kind;

struct NamedKey {
    std::string_view name;
    int code;
};
constexpr std::array kKeys = {
    NamedKey{"A", 'A'},
    NamedKey{"C", 'C'},
    NamedKey{"G", 'G'},
    NamedKey{"T", 'T'},
    NamedKey{"N", 'N'},
    NamedKey{"Delete", baserow::kVkDelete},
    NamedKey{"BackSpace", baserow::kVkBack},
    NamedKey{"Space", baserow::kVkSpace},
};
constexpr std::string_view kLetters = "ACGTN";
constexpr std::size_t kLetterKeys = 5;

// The words each kind of step is written with, where they are fixed.
constexpr std::string_view kAnswerNo = "answer the edit question No";
constexpr std::string_view kAnswerReadOnly = "answer the edit question read-only";
constexpr std::string_view kSaveProject = "save the project";
constexpr std::string_view kReopenProject = "reopen the project";
constexpr std::string_view kRevertYes = "revert, Yes";
constexpr std::string_view kRevertNo = "revert, No";

// How often each kind of action is drawn, by its place in the switch of RandomUser::Next.
constexpr std::array kActionWeights = {
    3,  // columns deleted
    2,  // letters inserted into the consensus
    1,  // a column replaced
    2,  // bases deleted from a read
    2,  // letters or a gap inserted into a read
    1,  // a base of a read replaced
    3,  // keys typed at a caret or over a selection
    1,  // Home or End, then keys
    1,  // a fragment moved
    1,  // a fragment reverse-complemented
    4,  // a block moved across an inserted gap
    3,  // undo
    1,  // redo
    1,  // the edit question's next answer
    1,  // the project saved or reverted to its file (in the program), or read back from it
};
// Where the user reverts to the saved project, its saves and reverts are drawn so much more
// often: a revert then often meets the window with edits it has not saved.
constexpr int kProjectFileWeightWithReverts = 4;
// After an undo, the share of draws that redo at once (one in so many).
constexpr int kRedoAfterUndo = 2;
// Places next to a gap: so far on either side of it.
constexpr int kNextToGap = 2;
// Places next to a read's end: so many positions from it.
constexpr int kNextToEnd = 3;
// A moved block holds one base or more, up to a stretch of a read; it moves over one gap or
// over a run of up to so many gaps, which a fresh move pastes first.
constexpr int kMostBlockBases = 60;
constexpr int kMostMovedGaps = 8;
// Pasted letters: mostly a few, sometimes up to a hundred into a read, and, when the user pastes
// long runs, sometimes a run of the sizes a user copies from another sequence, into the
// consensus or a read.
constexpr int kFewestPastedLetters = 100;
constexpr int kMostPastedLetters = 2000;
constexpr int kMostLettersIntoARead = 100;
constexpr int kLongerIntoAReadOneIn = 6;

std::string Range(std::int32_t first, std::int32_t last) {
    return std::to_string(first) + ".." + std::to_string(last);
}

std::optional<std::int32_t> Number(std::string_view word) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::pair<std::int32_t, std::int32_t>> ParseRange(std::string_view word) {
    const std::size_t dots = word.find("..");
    if (dots == std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = Number(word.substr(0, dots));
    const auto last = Number(word.substr(dots + 2));
    if (!first || !last) {
        return std::nullopt;
    }
    return std::pair{*first, *last};
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::optional<UserStep> ParseStep(std::string_view text) {
    for (const auto& [words, kind] :
         {std::pair{kAnswerNo, Kind::answerNo}, std::pair{kAnswerReadOnly, Kind::answerReadOnly},
          std::pair{kSaveProject, Kind::saveProject},
          std::pair{kReopenProject, Kind::reopenProject}, std::pair{kRevertYes, Kind::revertYes},
          std::pair{kRevertNo, Kind::revertNo}, std::pair{std::string_view("save"), Kind::save},
          std::pair{std::string_view("reopen"), Kind::reopen},
          std::pair{std::string_view("undo"), Kind::undo},
          std::pair{std::string_view("redo"), Kind::redo}}) {
        if (text == words) {
            return Plain(kind);
        }
    }
    const std::vector<std::string> w = Words(text);
    const auto word = [&w](std::size_t i) {
        return i < w.size() ? std::string_view(w[i]) : std::string_view();
    };
    UserStep step;
    const auto range = [&step](std::string_view from) {
        const auto r = ParseRange(from);
        if (r) {
            step.first = r->first;
            step.last = r->second;
        }
        return r.has_value();
    };
    const auto number = [](std::string_view from, std::int32_t& into) {
        const auto n = Number(from);
        if (n) {
            into = *n;
        }
        return n.has_value();
    };
    const std::string_view verb = word(0);
    bool read = false;
    if (verb == "delete" && word(1) == "columns" && w.size() == 3) {
        step.kind = Kind::deleteColumns;
        read = range(word(2));
    } else if (verb == "delete" && word(2) == "of" && w.size() == 4) {
        step.kind = Kind::deleteBases;
        step.row = word(3);
        read = range(word(1));
    } else if (verb == "insert" && word(3) == "column" && w.size() == 5) {
        step.kind = Kind::insertColumns;
        step.text = word(1);
        read = number(word(4), step.first);
    } else if (verb == "insert" && word(4) == "of" && w.size() == 6) {
        step.kind = Kind::insertBases;
        step.text = word(1);
        step.row = word(5);
        read = number(word(3), step.first);
    } else if (verb == "replace" && word(1) == "column" && w.size() == 5) {
        step.kind = Kind::replaceColumn;
        step.text = word(4);
        read = number(word(2), step.first);
    } else if (verb == "replace" && word(2) == "of" && w.size() == 6) {
        step.kind = Kind::replaceBase;
        step.row = word(3);
        step.text = word(5);
        read = number(word(1), step.first);
    } else if (verb == "type" && w.size() == 6 && (word(2) == "over" || word(2) == "at")) {
        step.kind = Kind::type;
        step.text = word(1);
        step.row = word(5);
        step.last = -1;
        read = word(2) == "over" ? range(word(3)) : number(word(3), step.first);
    } else if ((verb == "Home," || verb == "End,") && word(1) == "type" && w.size() == 5) {
        step.kind = verb == "Home," ? Kind::homeThenType : Kind::endThenType;
        step.text = word(2);
        step.row = word(4);
        read = true;
    } else if (verb == "move" && word(1) == "bases" && w.size() == 7) {
        step.kind = Kind::moveBlock;
        step.row = word(4);
        read = range(word(2)) && number(word(6), step.delta);
    } else if (verb == "move" && w.size() == 4) {
        step.kind = Kind::moveFragment;
        step.row = word(1);
        read = number(word(3), step.delta);
    } else if (verb == "reverse" && w.size() == 2) {
        step.kind = Kind::reverse;
        step.row = word(1);
        read = true;
    }
    return read ? std::optional(step) : std::nullopt;
}

}  // namespace

std::string Describe(const UserStep& step) {
    const std::string& row = step.row;
    switch (step.kind) {
        case Kind::deleteColumns:
            return "delete columns " + Range(step.first, step.last);
        case Kind::insertColumns:
            return "insert " + step.text + " at column " + std::to_string(step.first);
        case Kind::replaceColumn:
            return "replace column " + std::to_string(step.first) + " by " + step.text;
        case Kind::deleteBases:
            return "delete " + Range(step.first, step.last) + " of " + row;
        case Kind::insertBases:
            return "insert " + step.text + " at " + std::to_string(step.first) + " of " + row;
        case Kind::replaceBase:
            return "replace " + std::to_string(step.first) + " of " + row + " by " + step.text;
        case Kind::type:
            return "type " + step.text +
                   (step.last < 0 ? " at " + std::to_string(step.first)
                                  : " over " + Range(step.first, step.last)) +
                   " of " + row;
        case Kind::homeThenType:
            return "Home, type " + step.text + " in " + row;
        case Kind::endThenType:
            return "End, type " + step.text + " in " + row;
        case Kind::moveFragment:
            return "move " + row + " by " + std::to_string(step.delta);
        case Kind::reverse:
            return "reverse " + row;
        case Kind::moveBlock:
            return "move bases " + Range(step.first, step.last) + " of " + row + " by " +
                   std::to_string(step.delta);
        case Kind::undo:
            return "undo";
        case Kind::redo:
            return "redo";
        case Kind::answerNo:
            return std::string(kAnswerNo);
        case Kind::answerReadOnly:
            return std::string(kAnswerReadOnly);
        case Kind::save:
            return "save";
        case Kind::reopen:
            return "reopen";
        case Kind::saveProject:
            return std::string(kSaveProject);
        case Kind::reopenProject:
            return std::string(kReopenProject);
        case Kind::revertYes:
            return std::string(kRevertYes);
        case Kind::revertNo:
            return std::string(kRevertNo);
    }
    return {};
}

std::string Describe(const std::vector<UserStep>& steps) {
    std::string text;
    for (const UserStep& step : steps) {
        text += (text.empty() ? "" : "; ") + Describe(step);
    }
    return text;
}

std::optional<std::vector<UserStep>> ParseSteps(std::string_view text) {
    std::vector<UserStep> steps;
    while (!text.empty()) {
        const std::size_t end = text.find("; ");
        const auto step = ParseStep(text.substr(0, end));
        if (!step) {
            return std::nullopt;
        }
        steps.push_back(*step);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
    }
    return steps;
}

std::vector<int> KeyCodes(const std::string& keys) {
    std::vector<int> codes;
    std::string_view rest = keys;
    while (!rest.empty()) {
        const std::size_t plus = rest.find('+');
        const std::string_view name = rest.substr(0, plus);
        const auto key = std::find_if(kKeys.begin(), kKeys.end(),
                                      [name](const NamedKey& k) { return k.name == name; });
        if (key != kKeys.end()) {
            codes.push_back(key->code);
        }
        rest = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1);
    }
    return codes;
}

// --- The random user -------------------------------------------------------------------------

int RandomUser::Below(int n) {
    return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(rng_);
}

const contigwin::ContigRow& RandomUser::AnyRead() {
    const auto& rows = copy_->FragmentRows();
    return *rows[static_cast<std::size_t>(Below(static_cast<int>(rows.size())))];
}

// One of `count` positions of the row: often next to one of its gaps or its ends.
std::int32_t RandomUser::Place(const contigwin::ContigRow& row, std::int32_t count) {
    const std::string& text = row.Fragment().m_sequence;
    std::int32_t at = 0;
    switch (Below(6)) {
        case 0:
        case 1: {
            std::vector<std::int32_t> gaps;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '-') {
                    gaps.push_back(static_cast<std::int32_t>(i));
                }
            }
            at = gaps.empty()
                     ? Below(count)
                     : gaps[static_cast<std::size_t>(Below(static_cast<int>(gaps.size())))] +
                           Below(2 * kNextToGap + 1) - kNextToGap;
            break;
        }
        case 2:
            at = Below(2) == 0 ? Below(kNextToEnd) : count - 1 - Below(kNextToEnd);
            break;
        default:
            at = Below(count);
            break;
    }
    return std::clamp(at, 0, std::max(count - 1, 0));
}

// A column, often one next to a read's gap or end.
std::int32_t RandomUser::Column() {
    const auto columns = static_cast<std::int32_t>(copy_->Contig().m_consensus.size());
    if (Below(2) == 0) {
        return Below(columns);
    }
    const contigwin::ContigRow& row = AnyRead();
    return std::clamp(row.Columns().first + Place(row, row.Editor().BaseCount()), 0,
                      std::max(columns - 1, 0));
}

std::string RandomUser::Letters() {
    return Letters(1 + Below(2));
}

std::string RandomUser::Letters(int count) {
    std::string letters(static_cast<std::size_t>(count), 'A');
    for (char& c : letters) {
        c = kLetters[static_cast<std::size_t>(Below(static_cast<int>(kLetters.size())))];
    }
    return letters;
}

// One to three keys: the first any key, the others letters.
std::string RandomUser::Keys() {
    std::string keys(kKeys[static_cast<std::size_t>(Below(kKeys.size()))].name);
    for (int more = Below(3); more > 0; --more) {
        keys += "+";
        keys += kKeys[static_cast<std::size_t>(Below(kLetterKeys))].name;
    }
    return keys;
}

// A paste: mostly one or two letters, sometimes a long run of up to `most`.
std::string RandomUser::PastedLetters(int most) {
    if (longPasteOneIn_ == 0 || Below(longPasteOneIn_) != 0) {
        return Letters();
    }
    const int fewest = std::min(kFewestPastedLetters, most);
    return Letters(fewest + Below(most - fewest + 1));
}

// A block of bases beside a run of inserted gaps moves over some or all of them; in a read
// without such a run, the gaps go in first. Blocks of every size up to a stretch of the read
// move by every number of columns the run allows.
std::vector<UserStep> RandomUser::BlockMove() {
    // The runs of removable inserted gaps of a read: first and last position of each.
    const auto runsOf = [](const CKySeqFrag& fragment) {
        std::vector<std::pair<std::int32_t, std::int32_t>> runs;
        const auto size = static_cast<std::int32_t>(fragment.m_sequence.size());
        for (std::int32_t p = 0; p < size; ++p) {
            if (!fragment.IsRemovableInsertedGap(p)) {
                continue;
            }
            if (!runs.empty() && runs.back().second + 1 == p) {
                runs.back().second = p;
            } else {
                runs.emplace_back(p, p);
            }
        }
        return runs;
    };
    std::vector<const contigwin::ContigRow*> withGaps;
    for (const auto& row : copy_->FragmentRows()) {
        if (!runsOf(row->Fragment()).empty()) {
            withGaps.push_back(row.get());
        }
    }
    const bool fresh = withGaps.empty() || Below(4) == 0;
    const contigwin::ContigRow& row =
        fresh ? AnyRead()
              : *withGaps[static_cast<std::size_t>(Below(static_cast<int>(withGaps.size())))];
    const std::string name = row.Fragment().m_name;
    std::vector<UserStep> steps;
    std::int32_t gapFirst = 0;
    std::int32_t gapLast = 0;
    std::int32_t size = row.Editor().BaseCount();
    if (fresh) {
        const std::int32_t gaps = 1 + Below(kMostMovedGaps);
        gapFirst = Place(row, size + 1);
        gapLast = gapFirst + gaps - 1;
        steps.push_back({Kind::insertBases, name, gapFirst, 0, 0, std::string(gaps, '-')});
        size += gaps;
    } else {
        const auto runs = runsOf(row.Fragment());
        std::tie(gapFirst, gapLast) =
            runs[static_cast<std::size_t>(Below(static_cast<int>(runs.size())))];
    }
    const std::int32_t bases = 1 + (Below(2) == 0 ? Below(3) : Below(kMostBlockBases));
    const std::int32_t gaps = 1 + Below(gapLast - gapFirst + 1);
    if (Below(2) == 0 && gapLast + 1 < size) {
        // The block after the run moves back over its last `gaps` gaps.
        const std::int32_t first = gapLast + 1;
        steps.push_back(
            {Kind::moveBlock, name, first, std::min(first + bases - 1, size - 1), -gaps, {}});
    } else if (gapFirst > 0) {
        // The block before the run moves on over its first `gaps` gaps.
        const std::int32_t last = gapFirst - 1;
        steps.push_back({Kind::moveBlock, name, std::max(last - bases + 1, 0), last, gaps, {}});
    }
    return steps;
}

std::vector<UserStep> RandomUser::Next(const contigwin::ContigWorkingCopy& copy) {
    copy_ = &copy;
    if (lastWasUndo_ && Below(kRedoAfterUndo) == 0) {
        lastWasUndo_ = false;
        return {Plain(Kind::redo)};
    }
    std::array weights = kActionWeights;
    if (reverts_ == Reverts::drawn) {
        weights.back() = kProjectFileWeightWithReverts;
    }
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    const int action = pick(rng_);
    lastWasUndo_ = action == 11;
    switch (action) {
        case 0: {
            const std::int32_t c = Column();
            const auto columns = static_cast<std::int32_t>(copy_->Contig().m_consensus.size());
            return {{Kind::deleteColumns, {}, c, std::min(c + Below(3), columns - 1), 0, {}}};
        }
        case 1:
            return {{Kind::insertColumns, {}, Column(), 0, 0, PastedLetters(kMostPastedLetters)}};
        case 2:
            return {{Kind::replaceColumn, {}, Column(), 0, 0, Letters().substr(0, 1)}};
        case 3: {
            const contigwin::ContigRow& row = AnyRead();
            const std::int32_t n = row.Editor().BaseCount();
            const std::int32_t at = Place(row, n);
            return {{Kind::deleteBases,
                     row.Fragment().m_name,
                     at,
                     std::min(at + Below(2), n - 1),
                     0,
                     {}}};
        }
        case 4: {
            const contigwin::ContigRow& row = AnyRead();
            const std::string letters = Below(3) == 0 ? std::string("-")
                                        : Below(kLongerIntoAReadOneIn) == 0
                                            ? Letters(1 + Below(kMostLettersIntoARead))
                                            : PastedLetters(kMostPastedLetters);
            return {{Kind::insertBases, row.Fragment().m_name,
                     Place(row, row.Editor().BaseCount() + 1), 0, 0, letters}};
        }
        case 5: {
            const contigwin::ContigRow& row = AnyRead();
            const std::string letter = Below(4) == 0 ? std::string("-") : Letters().substr(0, 1);
            return {{Kind::replaceBase, row.Fragment().m_name, Place(row, row.Editor().BaseCount()),
                     0, 0, letter}};
        }
        case 6: {
            const bool consensus = Below(4) == 0;
            const contigwin::ContigRow& row = consensus ? copy_->ConsensusRow() : AnyRead();
            const std::int32_t n = row.Editor().BaseCount();
            const std::int32_t at = consensus ? Column() : Place(row, n);
            const std::int32_t last = Below(2) == 0 ? -1 : std::min(at + Below(3), n - 1);
            return {{Kind::type, consensus ? std::string(kConsensusRow) : row.Fragment().m_name, at,
                     last, 0, Keys()}};
        }
        case 7: {
            const bool consensus = Below(4) == 0;
            return {{Below(2) == 0 ? Kind::homeThenType : Kind::endThenType,
                     consensus ? std::string(kConsensusRow) : AnyRead().Fragment().m_name, 0, 0, 0,
                     Keys()}};
        }
        case 8:
            return {{Kind::moveFragment,
                     AnyRead().Fragment().m_name,
                     0,
                     0,
                     Below(2) == 0 ? -1 - Below(2) : 1 + Below(2),
                     {}}};
        case 9:
            return {{Kind::reverse, AnyRead().Fragment().m_name, 0, 0, 0, {}}};
        case 10:
            return BlockMove();
        case 11:
            return {Plain(Kind::undo)};
        case 12:
            return {Plain(Kind::redo)};
        case 13:
            return {Plain(Below(5) == 0 ? Kind::answerReadOnly : Kind::answerNo)};
        default:
            if (reverts_ == Reverts::never) {
                // Without the program's file commands: the project read back from its file.
                return {Plain(Kind::reopenProject)};
            }
            if (!projectSaved_ || Below(3) == 0) {
                projectSaved_ = true;
                return {Plain(Kind::saveProject)};
            }
            return {Plain(Below(2) == 0 ? Kind::revertYes : Kind::revertNo)};
    }
}

// --- The edits as the user makes them ----------------------------------------------------------

bool EditsInTheWindow(const UserStep& step) {
    switch (step.kind) {
        case Kind::answerNo:
        case Kind::answerReadOnly:
        case Kind::save:
        case Kind::reopen:
        case Kind::saveProject:
        case Kind::reopenProject:
        case Kind::revertYes:
        case Kind::revertNo:
            return false;
        default:
            return true;
    }
}

contigwin::ContigRow* RowOfStep(contigwin::ContigWorkingCopy& copy, const std::string& name) {
    if (name == kConsensusRow) {
        return copy.FindRow(copy.ConsensusRow().Key());
    }
    for (const auto& row : copy.FragmentRows()) {
        if (row->Fragment().m_name == name) {
            return row.get();
        }
    }
    return nullptr;
}

::testing::AssertionResult DoEdit(contigwin::ContigWorkingCopy& copy, const UserStep& step,
                                  const EditCall& act) {
    contigwin::ContigRow* named = RowOfStep(copy, step.row);
    if (!step.row.empty() && named == nullptr) {
        return ::testing::AssertionFailure() << "no row is named " << step.row;
    }
    contigwin::ContigRow& row =
        named != nullptr ? *named : *copy.FindRow(copy.ConsensusRow().Key());
    const auto edit = [&](const contigwin::ContigWorkingCopy::RowEdit& e) {
        return act([&] { return copy.EditRow(row.Key(), e); });
    };
    // A click between two letters: the selection goes, the insertion point comes.
    const auto click = [&row](std::int32_t gap) {
        row.SetSelection(-1, -1, false, false);
        row.SetCaretPos(gap, baserow::CaretSide::kBefore);
    };
    const auto type = [&](const std::string& keys) {
        for (const int key : KeyCodes(keys)) {
            if (::testing::AssertionResult typed =
                    edit([key](baserow::RowEditor& e) { static_cast<void>(e.HandleKey(key, {})); });
                !typed) {
                return typed;
            }
        }
        return ::testing::AssertionSuccess();
    };
    const std::int32_t first = step.first;
    const std::int32_t last = step.last;
    const char letter = step.text.empty() ? 'N' : step.text.front();
    switch (step.kind) {
        case Kind::deleteColumns:
        case Kind::deleteBases:
            return edit(
                [&](baserow::RowEditor& e) { e.DeleteRange(first, last, contig_test::kUserEdit); });
        case Kind::insertColumns:
        case Kind::insertBases:
            // The paste goes where the window's Paste puts it: at the insertion point.
            click(first);
            return edit([&](baserow::RowEditor& e) {
                static_cast<void>(e.PasteText({0, step.text, row.GetCaretPos()}, true));
            });
        case Kind::replaceColumn:
        case Kind::replaceBase:
            return edit([&](baserow::RowEditor& e) {
                e.ReplaceRange(first, first, letter, contig_test::kUserEdit);
            });
        case Kind::type:
            if (last < 0) {
                click(first);
            } else {
                row.SetSelection(first, last, false, false);
            }
            return type(step.text);
        case Kind::homeThenType:
        case Kind::endThenType:
            if (step.kind == Kind::homeThenType) {
                row.PutCaretAtStart();
            } else {
                row.PutCaretAtEnd();
            }
            return type(step.text);
        case Kind::moveFragment:
            return act([&] { return copy.MoveFragment(row.Key(), step.delta).ok(); });
        case Kind::reverse:
            return act([&] { return copy.ReverseFragment(row.Key()).ok(); });
        case Kind::moveBlock: {
            // The block command once for each column, while the block moves.
            const std::int32_t one = step.delta < 0 ? -1 : 1;
            bool moving = true;
            for (std::int32_t done = 0; moving && done != step.delta; done += one) {
                if (::testing::AssertionResult moved = act([&] {
                        moving = copy.MoveBlock(row.Key(), first + done, last + done, one);
                        return moving;
                    });
                    !moved) {
                    return moved;
                }
            }
            break;
        }
        case Kind::undo:
            copy.Undo();
            break;
        case Kind::redo:
            copy.Redo();
            break;
        default:
            return ::testing::AssertionFailure()
                   << "\"" << Describe(step) << "\" is no edit in the window";
    }
    return ::testing::AssertionSuccess();
}

// --- Shrinking -----------------------------------------------------------------------------

std::vector<UserStep> Shrink(std::vector<UserStep> steps,
                             const std::function<bool(const std::vector<UserStep>&)>& fails,
                             int mostTries) {
    int tries = 0;
    // The steps without those of [from, from + count), tried: whether they still fail.
    const auto without = [&](std::size_t from, std::size_t count) {
        std::vector<UserStep> rest(steps.begin(),
                                   steps.begin() + static_cast<std::ptrdiff_t>(from));
        rest.insert(
            rest.end(),
            steps.begin() + static_cast<std::ptrdiff_t>(std::min(from + count, steps.size())),
            steps.end());
        ++tries;
        if (!fails(rest)) {
            return false;
        }
        steps = std::move(rest);
        return true;
    };
    // Chunks first, ever smaller: from halves down to pairs, each chunk left out while the rest
    // still fails.
    for (std::size_t chunk = steps.size() / 2; chunk >= 2 && tries < mostTries; chunk /= 2) {
        for (std::size_t from = 0; from + chunk <= steps.size() && tries < mostTries;) {
            if (!without(from, chunk)) {
                from += chunk;
            }
        }
    }
    // Then single steps, again and again until none can go: every step left is needed.
    for (bool shorter = true; shorter && tries < mostTries;) {
        shorter = false;
        for (std::size_t at = steps.size(); at-- > 0 && tries < mostTries;) {
            shorter = without(at, 1) || shorter;
        }
    }
    return steps;
}

std::string Printable(std::string_view text) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string printable;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n' || (byte >= ' ' && byte < 0x7f)) {
            printable += c;
        } else {
            printable += "\\x";
            printable += kHex[byte >> 4];
            printable += kHex[byte & 0xf];
        }
    }
    return printable;
}

}  // namespace session_steps
