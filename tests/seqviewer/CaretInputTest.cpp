#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

#include "seqviewer/Ribbon.h"
#include "tests/seqviewer/SeqViewerTestSupport.h"

namespace SequenceViewer {
namespace {

// A linear viewer of 95 symbols in ribbons of 20 with groups of 10, shown, that records the
// keys it passes on.
struct InputViewer : TestViewer {
    InputViewer() : TestViewer(std::string(95, 'a'), 20) {
        SetTopology(DisplayModes::linear);
        SetGroupBy(10);
        resize(600, 400);
        show();
        Relayout(false);
    }
    // Keys passed on, modifier keys left out.
    void OnCustomKey(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control) {
            passedOn.push_back(event->key());
        }
        event->ignore();
    }
    // The middle of the symbol at the position, in the viewport.
    QPoint PointOf(int position) {
        const auto ribbon = GetRibbon(position);
        const int offset = position - ribbon->Start();
        const int left = ribbon->GetSymbolX(offset, false);
        const int right = ribbon->GetSymbolX(offset, true);
        return {NumberMargin() + (left + right) / 2 - 1,
                ribbon->Rect().top + ribbon->MainLaneTop() + 2};
    }
    // A drag with the left button held to the symbol at the position.
    void DragTo(int position) {
        const QPoint at = PointOf(position);
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }
    std::pair<int, int> Selected() const {
        int from = 0;
        int to = 0;
        GetSelection(from, to);
        return {from, to};
    }
    std::vector<int> passedOn;
};

TEST(ViewerInput, KeysMoveTheCaretAndShiftExtends) {
    InputViewer viewer;
    viewer.SetCaret(5);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int caret;
        std::pair<int, int> selection;
        int anchor;
    } steps[] = {
        {Qt::Key_Right, Qt::ShiftModifier, 6, {5, 5}, 5},   // selects symbol 5
        {Qt::Key_Left, Qt::ShiftModifier, 5, {-1, -1}, 5},  // back to no selection
        {Qt::Key_Left, Qt::ShiftModifier, 4, {4, 4}, 5},
        {Qt::Key_Right, Qt::NoModifier, 5, {-1, -1}, -1},        // a plain move drops it
        {Qt::Key_Right, Qt::ControlModifier, 10, {-1, -1}, -1},  // to the next group
        {Qt::Key_Right, Qt::ControlModifier, 20, {-1, -1}, -1},  // on into the next ribbon
        {Qt::Key_Down, Qt::ShiftModifier, 40, {20, 39}, 20},
        {Qt::Key_Up, Qt::NoModifier, 20, {-1, -1}, -1},
        {Qt::Key_PageDown, Qt::ControlModifier, 95, {-1, -1}, -1},  // after the last symbol
        {Qt::Key_Home, Qt::NoModifier, 80, {-1, -1}, -1},
        {Qt::Key_End, Qt::ShiftModifier, 95, {80, 94}, 80},
        {Qt::Key_Home, Qt::ShiftModifier, 80, {80, 94}, 80},  // a jump to the selection's start
    };
    for (const auto& step : steps) {
        QTest::keyClick(&viewer, step.key, step.modifiers);
        EXPECT_EQ(viewer.GetCaretPosition(), step.caret) << step.key;
        EXPECT_EQ(viewer.Selected(), step.selection) << step.key;
        EXPECT_EQ(viewer.Caret().Selection().anchor, step.anchor) << step.key;
    }

    // Ctrl+B sets bold over the selection, a second time clears it; keys the viewer does not
    // use go on to its owner, but for B, I and U, which never do, whether or not they acted.
    QTest::keyClick(&viewer, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(viewer.Attributes().GetFontMask(kStyleBold));
    QTest::keyClick(&viewer, Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(viewer.Attributes().GetFontMask(kStyleBold));
    QTest::keyClick(&viewer, Qt::Key_G);
    QTest::keyClick(&viewer, Qt::Key_B);
    QTest::keyClick(&viewer, Qt::Key_I, Qt::ShiftModifier);
    QTest::keyClick(&viewer, Qt::Key_U);
    EXPECT_FALSE(viewer.Attributes().GetFontMask(kStyleBold));
    EXPECT_EQ(viewer.passedOn, (std::vector<int>{Qt::Key_G}));
}

// The view follows the caret: in a view narrower than a ribbon, End scrolls to the row's end
// and Home back to its start with the position number in sight, whatever the width; Page Down
// and Page Up turn the view's page with the caret.
TEST(ViewerInput, TheViewFollowsTheCaretWithItsNumbersAndPages) {
    for (const int width : {120, 160, 200, 260}) {
        SCOPED_TRACE(width);
        TestViewer viewer(std::string(2000, 'a'), 50);
        viewer.SetTopology(DisplayModes::linear);
        viewer.SetGroupBy(10);
        viewer.resize(width, 200);
        viewer.show();
        viewer.Relayout(false);
        viewer.setFocus();
        viewer.SetCaretPosition(0, true);
        QTest::keyClick(&viewer, Qt::Key_End);
        EXPECT_GT(viewer.GetHorzShift(), 0);
        QTest::keyClick(&viewer, Qt::Key_Home);
        EXPECT_EQ(viewer.GetCaretPosition(), 0);
        EXPECT_EQ(viewer.GetHorzShift(), 0);

        QTest::keyClick(&viewer, Qt::Key_PageDown);
        EXPECT_EQ(viewer.GetCaretPosition(), 250);
        EXPECT_EQ(viewer.View().TopStart(), 250);
        QTest::keyClick(&viewer, Qt::Key_PageDown);
        EXPECT_EQ(viewer.View().TopStart(), 500);
        QTest::keyClick(&viewer, Qt::Key_PageUp);
        EXPECT_EQ(viewer.GetCaretPosition(), 250);
        EXPECT_EQ(viewer.View().TopStart(), 250);
    }
}

TEST(ViewerInput, TheMouseSelectsAndGrabsEdges) {
    InputViewer viewer;
    QTest::mousePress(viewer.viewport(), Qt::LeftButton, {}, viewer.PointOf(3));
    EXPECT_EQ(viewer.GetCaretPosition(), 3);
    EXPECT_EQ(viewer.GetExtendMode(), ExtendMode::pending);
    viewer.DragTo(8);
    EXPECT_EQ(viewer.Selected(), (std::pair{3, 7}));
    // Across the anchor the selection grows backward.
    viewer.DragTo(1);
    EXPECT_EQ(viewer.Selected(), (std::pair{2, 1}));
    viewer.DragTo(8);
    QTest::mouseRelease(viewer.viewport(), Qt::LeftButton, {}, viewer.PointOf(8));
    EXPECT_EQ(viewer.Selected(), (std::pair{3, 7}));

    // A click on the first selected symbol grabs the start edge.
    QTest::mousePress(viewer.viewport(), Qt::LeftButton, {}, viewer.PointOf(3));
    EXPECT_EQ(viewer.GetExtendMode(), ExtendMode::startEdge);
    viewer.DragTo(5);
    QTest::mouseRelease(viewer.viewport(), Qt::LeftButton, {}, viewer.PointOf(5));
    EXPECT_EQ(viewer.Selected(), (std::pair{5, 7}));

    // Into the next ribbon by dragging; a click without a drag leaves no selection.
    QTest::mousePress(viewer.viewport(), Qt::LeftButton, {}, viewer.PointOf(8));
    EXPECT_EQ(viewer.GetExtendMode(), ExtendMode::endEdge);
    viewer.DragTo(25);
    QTest::mouseRelease(viewer.viewport(), Qt::LeftButton, {}, viewer.PointOf(25));
    EXPECT_EQ(viewer.Selected(), (std::pair{5, 24}));
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, viewer.PointOf(50));
    EXPECT_EQ(viewer.Selected(), (std::pair{-1, -1}));
    EXPECT_EQ(viewer.GetCaretPosition(), 50);

    // Shift+click extends from the caret.
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::ShiftModifier, viewer.PointOf(60));
    EXPECT_EQ(viewer.Selected(), (std::pair{50, 59}));
}

TEST(ViewerInput, TheSelectionMovesTheCaretToItsChangedEdge) {
    InputViewer viewer;
    viewer.SetSelection(10, 20);
    EXPECT_EQ(viewer.GetCaretPosition(), 21);
    viewer.SetSelection(5, 20);
    EXPECT_EQ(viewer.GetCaretPosition(), 5);
    // The end of a linear sequence: the caret is drawn after the last symbol and records it.
    viewer.SetSelection(90, 94);
    EXPECT_EQ(viewer.GetCaretPosition(), 94);
    // Positions outside the sequence count as unset.
    viewer.SetSelection(-5, 200);
    EXPECT_FALSE(viewer.HasSelection());
    // Half-open boundaries for callers that keep those.
    viewer.SetSelection(20, 10);
    EXPECT_EQ(viewer.SelectionAsHalfOpen(), (lanes::HalfOpenRange{10, 21}));
    viewer.SetTopology(DisplayModes::circular);
    viewer.SetSelection(90, 4);
    EXPECT_EQ(viewer.SelectionAsHalfOpen(), lanes::HalfOpenRange{});
}

}  // namespace
}  // namespace SequenceViewer

namespace SequenceViewer {
namespace {

TEST(ViewerInput, TipsAndCursorsOverTheSymbols) {
    InputViewer viewer;
    const auto hit = viewer.HitTest(viewer.PointOf(41));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->ribbonStart + hit->offset, 41);
    EXPECT_EQ(viewer.TipAt(41), " 42 bp");
    // Right of the last symbol of a linear sequence lies its end.
    const auto last = viewer.GetRibbon(94);
    const QPoint pastEnd(viewer.NumberMargin() + last->GetSymbolX(14, true) + 30,
                         viewer.PointOf(94).y());
    const auto end = viewer.HitTest(pastEnd);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->ribbonStart + end->offset, 95);
    EXPECT_EQ(viewer.TipAt(95), " end");

    viewer.SetSelection(10, 20);
    const auto move = [&](int position) {
        const QPoint at = viewer.PointOf(position);
        QMouseEvent hover(QEvent::MouseMove, at, viewer.viewport()->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewer.viewport(), &hover);
        return viewer.viewport()->cursor().shape();
    };
    EXPECT_EQ(move(10), Qt::SizeHorCursor);
    EXPECT_EQ(move(21), Qt::SizeHorCursor);
    EXPECT_EQ(move(15), Qt::IBeamCursor);
}

}  // namespace
}  // namespace SequenceViewer
