// The polylinker editor of the vector trimming settings on the offscreen platform: keys typed
// into a vector's sequence with its marks following, the clipboard keys, a mark checked by a
// click and drawn in the highlight colour, and the popup's commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <optional>
#include <string>

#include "app/api/CommandIds.h"
#include "explorer/trim/PolylinkerEditor.h"
#include "sequencing/trim/ContaminationDesc.h"
#include "tests/explorer_model/PolylinkerTestSupport.h"

namespace {

constexpr char kVector[] = "GAATTCGAGCTCGGTACCCGGGGATCC";

using polylinker_test::MarksOf;

class PolylinkerEditorTest : public ::testing::Test {
protected:
    PolylinkerEditorTest() {
        entry.m_sequence = kVector;
        entry.m_length = static_cast<std::int32_t>(entry.m_sequence.size());
        entry.AddMark(0, 6, 1, "EcoRI", false);
        entry.AddMark(12, 1, 12, "S12", true);
        editor = std::make_unique<CVecMolSeqManager>(entry);
        editor->resize(600, 300);
        editor->show();
        editor->setFocus();
    }

    // The view as the user sees it.
    QImage View() { return editor->viewport()->grab().toImage(); }

    // A pixel of the view drawn in the highlight colour (a checked mark); none when there is
    // none. (A click at (0, 0) would land in the middle of the widget.)
    std::optional<QPoint> HighlightedPoint() {
        const QImage image = View();
        const QRgb highlight = editor->palette().color(QPalette::Highlight).rgb();
        for (int y = 1; y < image.height(); ++y) {
            for (int x = 1; x < image.width(); ++x) {
                if (image.pixel(x, y) == highlight) {
                    return QPoint(x, y);
                }
            }
        }
        return std::nullopt;
    }

    CContaminationDesc entry;
    std::unique_ptr<CVecMolSeqManager> editor;
};

TEST_F(PolylinkerEditorTest, KeysEditTheSequenceAndTheMarksFollow) {
    struct Case {
        const char* name;
        int caret;
        int selectFrom;  // -1: no selection
        int selectTo;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string sequence;
        std::string marks;
        int caretAfter;
    };
    const std::string v = kVector;
    const Case cases[] = {
        {"a letter key types its upper-case base",
         3,
         -1,
         -1,
         Qt::Key_T,
         {},
         "GAATTTCGAGCTCGGTACCCGGGGATCC",
         "EcoRI@1 S13@13*",
         4},
        {"with Shift the same", 3, -1, -1, Qt::Key_T, Qt::ShiftModifier,
         "GAATTTCGAGCTCGGTACCCGGGGATCC", "EcoRI@1 S13@13*", 4},
        {"a letter that is no base types nothing",
         3,
         -1,
         -1,
         Qt::Key_E,
         {},
         v,
         "EcoRI@1 S12@12*",
         3},
        {"nor does a digit of the number pad", 3, -1, -1, Qt::Key_1, Qt::KeypadModifier, v,
         "EcoRI@1 S12@12*", 3},
        {"Backspace takes the base before the caret, with its mark",
         13,
         -1,
         -1,
         Qt::Key_Backspace,
         {},
         "GAATTCGAGCTCGTACCCGGGGATCC",
         "EcoRI@1",
         12},
        {"Backspace at the start takes nothing",
         0,
         -1,
         -1,
         Qt::Key_Backspace,
         {},
         v,
         "EcoRI@1 S12@12*",
         0},
        {"a letter replaces the selection and its marks",
         0,
         10,
         14,
         Qt::Key_A,
         {},
         "GAATTCGAGCAACCCGGGGATCC",
         "EcoRI@1",
         11},
        {"Insert adds a checked insertion point at the caret",
         20,
         -1,
         -1,
         Qt::Key_Insert,
         {},
         v,
         "EcoRI@1 S12@12* S20@20*",
         20},
        {"Delete removes the first mark at the caret",
         12,
         -1,
         -1,
         Qt::Key_Delete,
         {},
         v,
         "EcoRI@1",
         12},
        {"Shift+Delete cuts the selection", 0, 2, 3, Qt::Key_Delete, Qt::ShiftModifier,
         "GATCGAGCTCGGTACCCGGGGATCC", "EcoRI@1 S10@10*", 2},
    };
    for (const Case& c : cases) {
        entry.m_sequence = kVector;
        entry.m_length = static_cast<std::int32_t>(entry.m_sequence.size());
        entry.GetMarks() = SequenceViewer::CSignalList();
        entry.AddMark(0, 6, 1, "EcoRI", false);
        entry.AddMark(12, 1, 12, "S12", true);
        editor->Refresh(c.caret);
        editor->SetSelection(c.selectFrom, c.selectTo);
        editor->SetCaretPosition(c.caret, false);
        QTest::keyClick(editor.get(), c.key, c.modifiers);
        EXPECT_EQ(entry.m_sequence, c.sequence) << c.name;
        EXPECT_EQ(entry.m_length, static_cast<std::int32_t>(c.sequence.size())) << c.name;
        EXPECT_EQ(editor->GetLength(), static_cast<int>(c.sequence.size())) << c.name;
        EXPECT_EQ(MarksOf(entry), c.marks) << c.name;
        EXPECT_EQ(editor->GetCaretPosition(), c.caretAfter) << c.name;
    }
}

TEST_F(PolylinkerEditorTest, ClipboardKeysCopyCutAndPasteBases) {
    editor->SetCaretPosition(0, false);
    // Without a selection Copy takes the whole sequence.
    QTest::keyClick(editor.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), kVector);
    editor->SetSelection(0, 5);
    QTest::keyClick(editor.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "GAATTC");
    EXPECT_EQ(entry.m_sequence, std::string(kVector).substr(6));
    // Pasted text keeps its valid bases, upper-cased.
    QApplication::clipboard()->setText(QStringLiteral("gg 1-tt\n"));
    editor->SetCaretPosition(0, false);
    QTest::keyClick(editor.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(entry.m_sequence, "GGTT" + std::string(kVector).substr(6));
    EXPECT_EQ(MarksOf(entry), "S10@10*");
    EXPECT_EQ(editor->GetCaretPosition(), 4);
    EXPECT_TRUE(entry.IsSequenceEdited());
}

TEST_F(PolylinkerEditorTest, AClickOnAMarkChecksItAndThePopupCommandsChangeAll) {
    // S12 is checked: drawn in the highlight colour. A click where it is drawn unchecks it, and
    // it is drawn greyed like EcoRI; a click there again checks it.
    const std::optional<QPoint> onS12 = HighlightedPoint();
    ASSERT_TRUE(onS12.has_value());
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, *onS12);
    EXPECT_EQ(MarksOf(entry), "EcoRI@1 S12@12");
    EXPECT_FALSE(HighlightedPoint().has_value());
    EXPECT_FALSE(editor->HasSelection());
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, *onS12);
    EXPECT_EQ(MarksOf(entry), "EcoRI@1 S12@12*");
    // A click beside the marks puts the caret there; the marks stay as they are.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {},
                      QPoint(editor->viewport()->width() - 2, editor->viewport()->height() - 2));
    EXPECT_EQ(MarksOf(entry), "EcoRI@1 S12@12*");

    platform::qt::CommandActions& actions = editor->Actions();
    EXPECT_FALSE(actions.StateOf(app::cmd::kEditCopy).enabled);  // no selection
    ASSERT_TRUE(actions.Run(app::cmd::kPolylinkerSelectAllPoints));
    EXPECT_EQ(MarksOf(entry), "EcoRI@1* S12@12*");
    ASSERT_TRUE(actions.Run(app::cmd::kPolylinkerUnselectAllPoints));
    EXPECT_EQ(MarksOf(entry), "EcoRI@1 S12@12");
    EXPECT_FALSE(HighlightedPoint().has_value());
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, *onS12);
    ASSERT_TRUE(actions.Run(app::cmd::kPolylinkerRemoveSelectedPoints));
    EXPECT_EQ(MarksOf(entry), "EcoRI@1");
    ASSERT_TRUE(actions.Run(app::cmd::kPolylinkerRemoveAllPoints));
    EXPECT_EQ(MarksOf(entry), "");
    EXPECT_EQ(entry.m_sequence, kVector);

    // An insertion point after the last base is drawn, and a click there unchecks it.
    const auto end = static_cast<int>(entry.m_sequence.size());
    editor->SetCaretPosition(end, false);
    QTest::keyClick(editor.get(), Qt::Key_Insert);
    EXPECT_EQ(MarksOf(entry), "S27@27*");
    const std::optional<QPoint> onEnd = HighlightedPoint();
    ASSERT_TRUE(onEnd.has_value());
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, *onEnd);
    EXPECT_EQ(MarksOf(entry), "S27@27");
}

}  // namespace
