// The question a contig asks before its first edit: every way of editing a read's row or the
// consensus row asks it (in the read's or the contig's words), Yes lets the edit and every
// later one go on, No refuses this edit and asks again at the next, and No with the read-only
// box refuses every later edit with a beep, without asking.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "baserow/model/EditGuards.h"
#include "baserow/model/RowKeys.h"
#include "contigwin/model/ContigWorkingCopy.h"

namespace edit_question_test {
namespace {

using baserow::EditContextKind;
using contig_test::HandContig;
using contig_test::Layout;
using contigwin::ContigWorkingCopy;

constexpr std::int32_t kConsensus = contig_test::kContigId;
constexpr std::int32_t kFirstRead = 1;
constexpr std::int32_t kSecondRead = 2;

class NullClipboard final : public baserow::TextClipboard {
public:
    bool PutText(const std::string&) override { return true; }
};

// A user action on the contig; whether it went through.
using Action = std::function<bool(ContigWorkingCopy&)>;

Action Key(std::int32_t row, int key, std::int32_t caret) {
    return [row, key, caret](ContigWorkingCopy& copy) {
        copy.FindRow(row)->SetCaretPos(caret, baserow::CaretSide::kBefore);
        return copy.EditRow(row, [key](baserow::RowEditor& e) { e.HandleKey(key, {}); });
    };
}

Action PasteAt(std::int32_t row, std::int32_t at) {
    return [row, at](ContigWorkingCopy& copy) {
        return copy.EditRow(row, [at](baserow::RowEditor& e) {
            platform::IgnoreFailure(e.PasteText({0, "GG", at}, true));
        });
    };
}

Action Cut(std::int32_t row, std::int32_t first, std::int32_t last) {
    return [row, first, last](ContigWorkingCopy& copy) {
        copy.FindRow(row)->SetSelection(first, last, false, false);
        NullClipboard clipboard;
        return copy.EditRow(row, [&clipboard](baserow::RowEditor& e) { e.Cut(clipboard); });
    };
}

std::string Question(EditContextKind kind) {
    const baserow::AssemblyQuestion question =
        baserow::AssemblyQuestionFor(static_cast<std::int32_t>(kind));
    EXPECT_EQ(question.objectWord, "contig");
    return question.text + "|" + question.objectWord;
}

struct ActionCase {
    const char* name;
    Action action;
    EditContextKind asks;  // the row whose question comes
};

// Two reads: A over columns 0-5, B over 4-9.
std::vector<ActionCase> Actions() {
    return {
        {"a letter typed into a read", Key(kFirstRead, 'T', 2), EditContextKind::kContigFragment},
        {"Delete in a read", Key(kFirstRead, baserow::kVkDelete, 2),
         EditContextKind::kContigFragment},
        {"BackSpace in the consensus", Key(kConsensus, baserow::kVkBack, 3),
         EditContextKind::kContigConsensus},
        {"a letter typed into the consensus", Key(kConsensus, 'G', 5),
         EditContextKind::kContigConsensus},
        {"a paste into a read", PasteAt(kSecondRead, 3), EditContextKind::kContigFragment},
        {"a cut from the consensus", Cut(kConsensus, 6, 7), EditContextKind::kContigConsensus},
        {"Move Fragment",
         [](ContigWorkingCopy& copy) { return copy.MoveFragment(kSecondRead, 1).ok(); },
         EditContextKind::kContigConsensus},
        {"Reverse Complement",
         [](ContigWorkingCopy& copy) { return copy.ReverseFragment(kFirstRead).ok(); },
         EditContextKind::kContigFragment},
    };
}

const std::vector<std::string> kReads = {"ACGTAC", "    ACCGTT"};

// A working copy of the two reads whose host answers the edit question as told, and its rows
// as they were before the first edit.
struct Asking {
    explicit Asking(baserow::AssemblyAnswer answer) {
        host.answer = answer;
        copy.Load(*HandContig(kReads));
        before = Layout(copy);
    }
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy{host};
    std::vector<std::string> before;
};

TEST(EditQuestionTest, YesLetsTheEditAndEveryLaterOneGoOnWithoutAskingAgain) {
    for (const ActionCase& c : Actions()) {
        SCOPED_TRACE(c.name);
        Asking a({true, false});
        auto& [host, copy, before] = a;
        EXPECT_TRUE(c.action(copy));
        EXPECT_EQ(host.questions, std::vector<std::string>{Question(c.asks)});
        EXPECT_EQ(host.answered, std::vector<bool>{true});
        EXPECT_NE(Layout(copy), before);
        EXPECT_TRUE(copy.IsChanged());
        // Every row, and the rows a reload makes, edit on without a question.
        EXPECT_TRUE(Key(kSecondRead, 'A', 1)(copy));
        EXPECT_TRUE(Key(kConsensus, 'C', 1)(copy));
        copy.Load(*HandContig(kReads));
        EXPECT_TRUE(Key(kFirstRead, 'A', 1)(copy));
        EXPECT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.beeps, 0);
    }
}

TEST(EditQuestionTest, NoRefusesTheEditAndTheNextEditAsksAgain) {
    for (const ActionCase& c : Actions()) {
        SCOPED_TRACE(c.name);
        Asking a({false, false});
        auto& [host, copy, before] = a;
        EXPECT_FALSE(c.action(copy));
        EXPECT_FALSE(c.action(copy));
        EXPECT_EQ(host.questions, std::vector<std::string>(2, Question(c.asks)));
        EXPECT_TRUE(host.answered.empty());
        EXPECT_EQ(Layout(copy), before);
        EXPECT_FALSE(copy.IsChanged());
        EXPECT_FALSE(copy.CanUndo());
        EXPECT_TRUE(copy.IsEditingAllowed());
        // Yes at last lets it go on.
        host.answer = {true, false};
        EXPECT_TRUE(c.action(copy));
        EXPECT_EQ(host.answered, std::vector<bool>{true});
        EXPECT_EQ(host.beeps, 0);
    }
}

TEST(EditQuestionTest, NoWithTheReadOnlyBoxRefusesEveryLaterEditWithABeep) {
    for (const ActionCase& c : Actions()) {
        SCOPED_TRACE(c.name);
        Asking a({false, true});
        auto& [host, copy, before] = a;
        EXPECT_FALSE(c.action(copy));
        EXPECT_EQ(host.answered, std::vector<bool>{false});
        EXPECT_FALSE(copy.IsEditingAllowed());
        EXPECT_EQ(host.beeps, 0);
        for (const ActionCase& later : Actions()) {
            EXPECT_FALSE(later.action(copy)) << later.name;
        }
        EXPECT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.beeps, static_cast<std::int32_t>(Actions().size()));
        EXPECT_EQ(Layout(copy), before);
        EXPECT_FALSE(copy.IsChanged());
    }
}

// Bases moved over a gap the user inserted: the read's question comes before any base moves, so
// that No or the read-only box leaves the read and the consensus as they were.
TEST(EditQuestionTest, ABlockMoveAsksBeforeAnyBaseMoves) {
    struct Case {
        const char* name;
        baserow::AssemblyAnswer answer;
    };
    const Case cases[] = {
        {"Yes", {true, false}}, {"No", {false, false}}, {"read-only", {false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gap went in while another window's answer allowed editing.
        contig_test::FakeEditHost earlier;
        ContigWorkingCopy gapped{earlier};
        gapped.Load(*HandContig(kReads));
        ASSERT_TRUE(gapped.EditRow(kSecondRead, [](baserow::RowEditor& e) {
            ASSERT_TRUE(e.PasteText({0, "-", 2}, true).ok());
        }));
        contig_test::FakeEditHost host;
        host.answer = c.answer;
        ContigWorkingCopy copy{host};
        copy.Load(gapped.Contig());
        const std::vector<std::string> before = Layout(copy);
        ASSERT_TRUE(copy.CanMoveBlock(kSecondRead, 3, 4, -1));
        EXPECT_EQ(copy.MoveBlock(kSecondRead, 3, 4, -1), c.answer.edit);
        EXPECT_EQ(host.questions,
                  std::vector<std::string>{Question(EditContextKind::kContigFragment)});
        EXPECT_EQ(Layout(copy) != before, c.answer.edit);
        EXPECT_EQ(copy.IsChanged(), c.answer.edit);
    }
}

}  // namespace
}  // namespace edit_question_test
