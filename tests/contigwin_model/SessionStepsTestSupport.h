#pragma once

// The steps of a user's session in a contig window, for the saved-reads property and the revert
// sessions of the program: each step as a value that a random user draws from what the window
// shows, that a session replays, and that a failure's account writes as a line of text ("delete
// columns 3..5; save") and reads back, so that a failing sequence can be replayed as it was
// printed; the edits carried out on the window's working copy as the user makes them; and the
// shrinking of a failing sequence to the fewest steps that still fail.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "contigwin/model/ContigWorkingCopy.h"

namespace session_steps {

struct UserStep {
    enum class Kind {
        deleteColumns,   // "delete columns 3..5"
        insertColumns,   // "insert GA at column 3"
        replaceColumn,   // "replace column 3 by N"
        deleteBases,     // "delete 3..4 of READ"
        insertBases,     // "insert GA at 3 of READ" ("-" inserts a gap)
        replaceBase,     // "replace 3 of READ by N"
        type,            // "type A+Delete over 3..5 of READ" or "type T at 3 of consensus"
        homeThenType,    // "Home, type A in READ"
        endThenType,     // "End, type BackSpace in consensus"
        moveFragment,    // "move READ by -2"
        reverse,         // "reverse READ"
        moveBlock,       // "move bases 3..5 of READ by -2": the block command, once per column
        undo,            // "undo"
        redo,            // "redo"
        answerNo,        // "answer the edit question No": the next time it is asked
        answerReadOnly,  // "answer the edit question read-only"
        save,            // "save": the contig into the project
        reopen,          // "reopen": the saved contig read back and opened again
        saveProject,     // "save the project": the project into its file
        reopenProject,   // "reopen the project": the project read back from what it holds now
        revertYes,       // "revert, Yes": Project > Revert to Saved Project, Yes to its question
        revertNo,        // "revert, No"
    };
    Kind kind = Kind::save;
    std::string row;  // a read's name, or "consensus" for typing into the consensus
    std::int32_t first = 0;
    std::int32_t last = 0;  // for typing: -1 puts the caret before `first`, no selection
    std::int32_t delta = 0;
    std::string text;  // letters inserted or replaced, or the keys typed joined by "+"

    bool operator==(const UserStep&) const = default;
};

// A step of a kind that needs nothing else (undo, save, ...).
inline UserStep Plain(UserStep::Kind kind) {
    UserStep step;
    step.kind = kind;
    return step;
}

inline constexpr std::string_view kConsensusRow = "consensus";

// The step as a failure's account writes it, and the steps joined by "; ".
std::string Describe(const UserStep& step);
std::string Describe(const std::vector<UserStep>& steps);
// The steps of such an account; nothing when a step cannot be read.
std::optional<std::vector<UserStep>> ParseSteps(std::string_view text);

// The keys of a typing step ("A+Delete+Space") as key codes for RowEditor::HandleKey.
std::vector<int> KeyCodes(const std::string& keys);

// Whether a random user reverts to the saved project: only where the session runs in the
// program, whose explorer has the command.
enum class Reverts { never, drawn };

// Draws a user's next actions from what the window shows: places next to gaps and read ends,
// redo after undo and block moves across inserted gaps come often.
class RandomUser {
public:
    // `longPasteOneIn`: one paste in so many, into the consensus or a read, is a long one (0:
    // none).
    RandomUser(std::uint32_t seed, int longPasteOneIn, Reverts reverts = Reverts::never)
        : rng_(seed), longPasteOneIn_(longPasteOneIn), reverts_(reverts) {}

    // The next action on the contig the window shows now (sometimes two steps: a gap inserted,
    // then a block moved over it); never a save or reopen of the contig, which the session puts
    // in.
    std::vector<UserStep> Next(const contigwin::ContigWorkingCopy& copy);
    int Below(int n);

private:
    using Kind = UserStep::Kind;

    const contigwin::ContigRow& AnyRead();
    std::int32_t Place(const contigwin::ContigRow& row, std::int32_t count);
    std::int32_t Column();
    std::string Letters();
    std::string Letters(int count);
    std::string PastedLetters(int most);
    std::string Keys();
    std::vector<UserStep> BlockMove();

    const contigwin::ContigWorkingCopy* copy_ = nullptr;
    std::mt19937 rng_;
    int longPasteOneIn_ = 0;
    Reverts reverts_ = Reverts::never;
    bool lastWasUndo_ = false;
    // Whether the project was saved to its file in this session: only then can it revert.
    bool projectSaved_ = false;
};

// Whether the step edits the contig in its window (an edit, a move, an undo or a redo).
bool EditsInTheWindow(const UserStep& step);

// The row a step names: a read's by its name, or the consensus row; null for none.
contigwin::ContigRow* RowOfStep(contigwin::ContigWorkingCopy& copy, const std::string& name);

// Runs one call that edits the contig and reports whether it changed anything; the checks the
// caller makes of it.
using EditCall = std::function<::testing::AssertionResult(const std::function<bool()>& call)>;

// Carries out an edit step on the window's working copy as the user makes it: letters pasted
// where a click put the insertion point, keys typed at a caret or over a selection, a block
// moved by the block command once for each column. Every call that edits goes through `act`.
::testing::AssertionResult DoEdit(contigwin::ContigWorkingCopy& copy, const UserStep& step,
                                  const EditCall& act);

// A shortest sublist of `steps` for which `fails` still holds (delta debugging: chunks of
// halving size are left out while the rest fails, then single steps until no step can go),
// trying at most `mostTries` sublists.
std::vector<UserStep> Shrink(std::vector<UserStep> steps,
                             const std::function<bool(const std::vector<UserStep>&)>& fails,
                             int mostTries);

// The text with every byte that is not a printable letter or a line's end written as \xNN.
std::string Printable(std::string_view text);

}  // namespace session_steps
