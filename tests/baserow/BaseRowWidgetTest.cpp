// The editable base row offscreen: what it paints, its keys, focus and caret, clicks, drags,
// auto-scroll, double clicks, tips, the clipboard and the picture limits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <vector>

#include "BaseRowTestSupport.h"
#include "baserow/RowGeometry.h"
#include "baserow/model/RowKeys.h"
#include "platform/draw/RecordingDc.h"
#include "platform/qt/draw/FontMeasurer.h"

namespace {

using namespace row_widget_test;
using baserow::CaretSide;

// Whether a pixel of the column strip x0..x1 is drawn in the edit colour (teal, or a smoothed
// edge of it): little red, as much green as blue.
bool StripHoldsEditColour(const QImage& image, int x0, int x1) {
    // The strip is cut to the picture, so a caller may ask for columns beyond either edge.
    for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            // For example (0, 128, 128) passes: red is under 60, green over 90, and green and blue
            // are equal. White fails on its red, black on its green.
            if (qRed(p) < 60 && qGreen(p) > 90 && std::abs(qGreen(p) - qBlue(p)) < 30) {
                return true;
            }
        }
    }
    return false;
}

TEST(BaseRowPaint, EditedLettersTakeTheEditColourAndTheBandIsInverted) {
    ShownRow shown(kForwardRead);
    const QPoint third = shown.CentreOf(3);
    // Shows that the strip holds no such colour beforehand, so the hit further down is due to the
    // edit.
    EXPECT_FALSE(StripHoldsEditColour(shown.Picture(), third.x() - 4, third.x() + 4));
    shown.row.SetSelection(3, 3, false, false);
    // The key has to differ from the base in the read to be a real change: a T becomes A, any
    // other letter becomes T.
    QTest::keyClick(&shown.row, shown.host.fragment->m_sequence[3] == 'T' ? Qt::Key_A : Qt::Key_T);
    // The band has to go before the picture is taken, because it inverts what lies under it: teal
    // would turn into (255, 127, 127) and fail the colour test on its red.
    shown.row.SetSelection(-1, -1, false, false);
    EXPECT_TRUE(StripHoldsEditColour(shown.Picture(), third.x() - 4, third.x() + 4));

    // A selection band inverts the row's background over its bases only.
    shown.row.SetSelection(6, 8, false, false);
    const QImage banded = shown.Picture();
    const QPoint inside = shown.CentreOf(7);
    const QPoint outside = shown.CentreOf(11);
    // Line y = 1 lies near the upper edge, away from the letter in the middle, so the pixel shows
    // background. The mask drops the alpha byte, which is set in an RGB32 picture.
    EXPECT_EQ(banded.pixel(inside.x(), 1) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(banded.pixel(outside.x(), 1) & 0xFFFFFF, 0xFFFFFFu);
    shown.row.SetSelection(-1, -1, false, false);
    EXPECT_EQ(shown.Picture().pixel(inside.x(), 1) & 0xFFFFFF, 0xFFFFFFu);
}

// The ink of a picture, row by row: where it is not white.
std::vector<bool> Ink(const QImage& image) {
    std::vector<bool> ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Smoothed edges count as ink too. Pixels are stored line by line, so (x, y) ends up
            // at y * width + x, the index the RNA test computes.
            ink.push_back((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF);
        }
    }
    return ink;
}

// An RNA molecule's row writes another letter where its sequence holds T (the U its Sequence
// pane shows), and the same letters everywhere else.
TEST(BaseRowPaint, AnRnaReadShowsUForT) {
    ShownRow shown(kForwardRead);
    CKySeqFrag& read = *shown.host.fragment;
    const QImage dna = shown.Picture();
    // Only this flag changes between the two pictures of the same row, so any difference in ink
    // comes from it.
    read.m_rna = 1;
    const QImage rna = shown.Picture();
    const std::vector<bool> before = Ink(dna);
    const std::vector<bool> after = Ink(rna);
    int ts = 0;
    // Starts at base 1 and stops before the last visible base, because a strip needs a neighbour
    // on both sides.
    for (std::int32_t i = 1; shown.row.IsBaseVisible(i + 1); ++i) {
        // The base's strip: halfway to each neighbour.
        const int left = (shown.CentreOf(i - 1).x() + shown.CentreOf(i).x()) / 2;
        const int right = (shown.CentreOf(i).x() + shown.CentreOf(i + 1).x()) / 2;
        bool changed = false;
        for (int y = 0; y < dna.height(); ++y) {
            for (int x = left; x < right; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * dna.width() + x);
                changed = changed || before[at] != after[at];
            }
        }
        const char letter = read.m_sequence[static_cast<std::size_t>(i)];
        ts += letter == 'T' ? 1 : 0;
        // Works in both directions: the strip of a T must change and that of any other letter must
        // not.
        EXPECT_EQ(changed, letter == 'T') << i << " " << letter;
    }
    // With no T in view the loop would pass even if the flag had no effect.
    EXPECT_GT(ts, 0);
}

TEST(BaseRowGeometry, BaseWidthRoundsHalvesAwayFromZero) {
    ShownRow shown(kForwardRead);
    const std::int32_t points = shown.host.GetPointCount();
    const float spacing = shown.host.fragment->GetChromData()->GetSpacing();
    // Spacing counts data positions, and the host maps each to 2 pixels.
    const double expected = 2.0 * spacing;
    // lround takes halves away from zero: a spacing of 6.25 would give 12.5 and so 13, where
    // rounding halves to even gives 12.
    EXPECT_EQ(shown.row.GetBaseWidth(), static_cast<std::int32_t>(std::lround(expected)));
    EXPECT_GT(points, 0);
}

TEST(BaseRowKeys, KeysEditMoveAndZoom) {
    ShownRow shown(kForwardRead);
    shown.row.setFocus();
    const std::string before = shown.host.fragment->m_sequence;
    shown.row.SetCaretPos(4, CaretSide::kBefore);
    // The lower-case keys arrive as capitals at 4 and 5, and the caret moves on by one with each,
    // from 4 to 6.
    QTest::keyClicks(&shown.row, "gc");
    EXPECT_EQ(shown.host.fragment->m_sequence.substr(4, 2), "GC");
    EXPECT_EQ(shown.row.GetCaretPos(), 6);
    // Takes away the C before the caret, which steps back from 6 to 5.
    QTest::keyClick(&shown.row, Qt::Key_Backspace);
    EXPECT_EQ(shown.host.fragment->m_sequence.substr(4, 1), "G");
    EXPECT_EQ(shown.row.GetCaretPos(), 5);
    QTest::keyClick(&shown.row, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(shown.row.GetSelection().active);
    // The selection is anchored at base 5, the one the caret stood before.
    EXPECT_EQ(shown.row.GetSelection().anchor, 5);
    // Editing has filled the log by now; clearing it leaves just the notices of the two bracket
    // keys to compare, code 5 for the right one and 6 for the left.
    shown.host.frame.heard.clear();
    QTest::keyClick(&shown.row, Qt::Key_BracketRight);
    QTest::keyClick(&shown.row, Qt::Key_BracketLeft);
    EXPECT_EQ(shown.host.frame.Codes(), (std::vector<std::int32_t>{5, 6}));
    // Three edits were made, two letters and one deletion, and three undos take them back. The
    // selection and the bracket keys add no step, and after the last undo the host is told that
    // nothing is modified.
    shown.row.Undo(true);
    shown.row.Undo(true);
    shown.row.Undo(true);
    EXPECT_EQ(shown.host.fragment->m_sequence, before);
    EXPECT_FALSE(shown.host.editsModified);
}

TEST(BaseRowFocus, FocusShowsTheCaretAndNotifiesBothWindows) {
    ShownRow shown(kForwardRead);
    // A second widget is needed to take the focus away from the row and to hold it at the start.
    QWidget other(&shown.parent);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    // Lets pending focus events arrive before the logs are cleared, so that the setup leaves no
    // notice behind.
    QApplication::processEvents();
    shown.host.frame.heard.clear();
    shown.host.view.heard.clear();
    shown.row.SetCaretPos(2, CaretSide::kBefore);
    EXPECT_FALSE(shown.row.IsCaretShown());  // no caret without the focus
    shown.row.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(shown.row.IsCaretShown());
    ASSERT_FALSE(shown.host.view.heard.empty());
    EXPECT_EQ(shown.host.view.heard.back().code, notices::kRowFocused);
    // Gaining the focus reports the read's key as a number, losing it reports the read's name as a
    // string. any_cast throws if the record holds another type, so these lines check the type as
    // well.
    EXPECT_EQ(std::any_cast<std::int32_t>(shown.host.view.heard.back().record), 12);

    other.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(shown.row.IsCaretShown());
    EXPECT_EQ(shown.host.frame.heard.back().code, notices::kRowUnfocused);
    EXPECT_EQ(std::any_cast<std::string>(shown.host.frame.heard.back().record), "read12");

    // During an overwrite run the loss of the focus is ignored and the caret stays.
    shown.row.setFocus();
    QApplication::processEvents();
    shown.row.SetOverwriteRun(true);
    // Cleared after the row has gained the focus, as that notice would otherwise fail the last
    // check.
    shown.host.frame.heard.clear();
    other.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(shown.row.IsCaretShown());
    EXPECT_TRUE(shown.host.frame.heard.empty());
}

TEST(BaseRowCaret, TheCaretHidesOffTheRowAndStandsAtABoxEdge) {
    ShownRow shown(kForwardRead);
    shown.row.setFocus();
    QApplication::processEvents();
    const platform::QtFontMeasurer measurer;
    // Expected positions are computed from the geometry instead of being written as numbers, so
    // they hold for whatever font the machine provides.
    const baserow::RowGeometry g(shown.host, measurer, kRowWidth, kRowHeight);
    // One gap has two possible places: gap 5 stands at the left edge of base 5 with kBefore and at
    // the right edge of base 4 with kAfter, one pixel left of the edge in both cases. Gap -3 is
    // drawn at the first base, and gap 200 is off the row, so no x is compared for it.
    const struct {
        std::int32_t gap;
        CaretSide side;
        bool shown;
        int x;
    } cases[] = {
        {5, CaretSide::kBefore, true, g.ClippedBox(5).left - 1},
        {5, CaretSide::kAfter, true, g.ClippedBox(4).right - 1},
        {-3, CaretSide::kBefore, true, g.ClippedBox(0).left - 1},
        {200, CaretSide::kBefore, false, 0},
    };
    for (const auto& c : cases) {
        shown.row.SetCaretPos(c.gap, c.side);
        EXPECT_EQ(shown.row.IsCaretShown(), c.shown) << c.gap;
        if (c.shown) {
            EXPECT_EQ(shown.row.CaretX(), c.x) << c.gap;
        }
    }
    EXPECT_EQ(shown.row.GetCaretPos(), 200);  // kept for a later repaint
}

TEST(BaseRowMouse, ClicksSelectAndPlaceTheCaret) {
    ShownRow shown(kForwardRead);
    const QPoint letter = shown.CentreOf(6);
    QTest::mouseClick(&shown.row, Qt::LeftButton, {}, letter);
    EXPECT_EQ(shown.row.GetSelection().anchor, 6);
    EXPECT_EQ(shown.row.GetSelection().end, 6);
    // The click selects base 6 alone and puts the caret behind it, which is gap 7.
    EXPECT_EQ(shown.row.GetCaretPos(), 7);
    EXPECT_TRUE(shown.row.hasFocus());
    const auto selections = shown.host.view.Records<notices::BaseRangeNotice>();
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections.back().first, 6);

    // Between two letters: the selection goes and the caret stands before the next base.
    const platform::QtFontMeasurer measurer;
    const baserow::RowGeometry g(shown.host, measurer, kRowWidth, kRowHeight);
    const QPoint between((g.ClippedBox(8).right + g.ClippedBox(9).left) / 2, kRowHeight / 2);
    // -1 means that no base is hit. Should the two boxes touch in some font, the test stops here
    // instead of clicking a letter by mistake.
    ASSERT_EQ(shown.row.BaseAtPoint(between, false), -1);
    QTest::mouseClick(&shown.row, Qt::LeftButton, {}, between);
    EXPECT_FALSE(shown.row.GetSelection().active);
    EXPECT_EQ(shown.row.GetCaretPos(), 9);
    EXPECT_EQ(shown.row.GetCaretSide(), CaretSide::kBefore);

    // Shift+click at the caret's own gap selects nothing.
    QTest::mouseClick(&shown.row, Qt::LeftButton, Qt::ShiftModifier, between);
    EXPECT_FALSE(shown.row.GetSelection().active);
    EXPECT_EQ(shown.row.GetCaretPos(), 9);
    // Shift+click on a letter extends from the caret's selection anchor.
    QTest::mouseClick(&shown.row, Qt::LeftButton, {}, shown.CentreOf(3));
    // The plain click on base 3 has set the anchor; the shift click leaves it there and moves only
    // the end.
    QTest::mouseClick(&shown.row, Qt::LeftButton, Qt::ShiftModifier, shown.CentreOf(10));
    EXPECT_EQ(shown.row.GetSelection().anchor, 3);
    EXPECT_EQ(shown.row.GetSelection().end, 10);
}

TEST(BaseRowMouse, DragExtendsAndFlipsOverTheAnchor) {
    ShownRow shown(kForwardRead);
    // The handlers are called directly, without simulated button events. The drag lasts from this
    // call to EndMouseDrag.
    shown.row.SelectAtPoint({}, shown.CentreOf(8));
    // Three pixels right of the centre lies in the right half of the box, so base 11 is taken in
    // and the caret stands behind it.
    const QPoint right = shown.CentreOf(11) + QPoint(3, 0);
    shown.row.HandleMouseMove(right);
    EXPECT_EQ(shown.row.GetSelection().end, 11);
    EXPECT_EQ(shown.row.GetCaretSide(), CaretSide::kAfter);
    // Leftwards, the left half of base 5's box reaches the base before it.
    shown.row.HandleMouseMove(shown.CentreOf(5) - QPoint(3, 0));
    // The anchor stays at 8 when the pointer crosses it; only the end and the caret's side change.
    EXPECT_EQ(shown.row.GetSelection().anchor, 8);
    EXPECT_EQ(shown.row.GetSelection().end, 4);
    EXPECT_EQ(shown.row.GetCaretPos(), 4);
    EXPECT_EQ(shown.row.GetCaretSide(), CaretSide::kBefore);
    shown.row.EndMouseDrag();
    shown.row.HandleMouseMove(shown.CentreOf(14));
    EXPECT_EQ(shown.row.GetSelection().end, 4);  // the button is up
}

TEST(BaseRowMouse, DraggingPastTheEdgeAutoScrolls) {
    ShownRow shown(kForwardRead);
    shown.row.SelectAtPoint({}, shown.CentreOf(10));
    // Five pixels beyond the right edge is enough to start the scrolling, which then goes on
    // without further mouse moves.
    shown.row.HandleMouseMove(QPoint(kRowWidth + 5, kRowHeight / 2));
    ASSERT_TRUE(shown.row.IsAutoScrolling());
    // Read after the move, which may itself have extended the selection, so that the wait below
    // sees the growth that comes from the ticks.
    const std::int32_t end = shown.row.GetSelection().end;
    // One base per tick while the next is in view, then one scroll line per tick.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shown.row.GetSelection().end > end && shown.host.firstVisible > 0; }));
    // Scrolling can stop in two ways: here the pointer returns into the row while the drag goes
    // on, and below the drag ends with the pointer still outside.
    shown.row.HandleMouseMove(QPoint(kRowWidth / 2, kRowHeight / 2));
    EXPECT_FALSE(shown.row.IsAutoScrolling());
    shown.row.SelectAtPoint({}, shown.CentreOf(20));
    shown.row.HandleMouseMove(QPoint(kRowWidth + 5, kRowHeight / 2));
    shown.row.EndMouseDrag();
    EXPECT_FALSE(shown.row.IsAutoScrolling());
}

TEST(BaseRowMouse, DoubleClickSelectsTheStretchBetweenInsertedGaps) {
    ShownRow shown(kAbiRead, 0x39);
    shown.row.SetCaretPos(4, CaretSide::kBefore);
    QTest::keyClick(&shown.row, Qt::Key_Space);
    // This position counts the gap just inserted at 4, so the bases between the two gaps are 5 to
    // 9.
    shown.row.SetCaretPos(10, CaretSide::kBefore);
    QTest::keyClick(&shown.row, Qt::Key_Space);
    // The stretch is bounded by removable inserted gaps, so both have to count as such before the
    // double click can mean anything.
    ASSERT_TRUE(shown.host.fragment->IsRemovableInsertedGap(4));
    ASSERT_TRUE(shown.host.fragment->IsRemovableInsertedGap(10));
    QTest::mouseDClick(&shown.row, Qt::LeftButton, {}, shown.CentreOf(7));
    QTest::mouseRelease(&shown.row, Qt::LeftButton, {}, shown.CentreOf(7));
    EXPECT_EQ(shown.row.GetSelection().Low(), 5);
    EXPECT_EQ(shown.row.GetSelection().High(), 9);

    // Without block moves a double click does nothing of its own.
    ShownRow plain(kForwardRead);
    QTest::mouseDClick(&plain.row, Qt::LeftButton, {}, plain.CentreOf(7));
    QTest::mouseRelease(&plain.row, Qt::LeftButton, {}, plain.CentreOf(7));
    EXPECT_FALSE(plain.row.GetSelection().active);
}

TEST(BaseRowMouse, TipsNameTheBaseUnderThePointer) {
    ShownRow shown(kForwardRead);
    // Bases are indexed from 0 but shown from 1, so index 0 gives "1 bp".
    EXPECT_EQ(shown.row.TipAt(shown.CentreOf(0)), "1 bp");
    EXPECT_EQ(shown.row.TipAt(shown.CentreOf(9)), "10 bp");
    const platform::QtFontMeasurer measurer;
    const baserow::RowGeometry g(shown.host, measurer, kRowWidth, kRowHeight);
    const QPoint between((g.ClippedBox(2).right + g.ClippedBox(3).left) / 2, kRowHeight / 2);
    // A point between two boxes names no base, and neither does one left of the row.
    EXPECT_EQ(shown.row.TipAt(between), std::nullopt);
    EXPECT_EQ(shown.row.TipAt(QPoint(-5, 3)), std::nullopt);
}

TEST(BaseRowClipboard, CopyAndCutGoThroughTheClipboard) {
    ShownRow shown(kForwardRead);
    shown.row.SetSelection(2, 5, false, false);
    ASSERT_TRUE(shown.row.CopyToClipboard());
    // Both ends of the selection belong to it: 2 to 5 are four letters. The comparison has to come
    // before Cut, which changes the sequence it reads from.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              shown.host.fragment->m_sequence.substr(2, 4));
    ASSERT_TRUE(shown.row.Cut());
    // A cut is undone under the name of a deletion and has none of its own.
    EXPECT_EQ(shown.row.GetUndoName(), "Delete");
}

TEST(BaseRowPicture, ASelectionLimitsTheExportedPicture) {
    ShownRow shown(kForwardRead);
    const std::vector<std::int32_t>& peaks = shown.host.fragment->GetChromData()->GetPeaks();
    // Given from right to left on purpose: the export has to put the bounds in order, base 2
    // before base 4.
    shown.row.SetSelection(4, 2, false, false);
    ASSERT_TRUE(shown.row.ExportMetafile(true, false).ok());
    // The range runs from one data position before the peak of base 2 to one after the peak of
    // base 4. Order matters: flag and range are set before the picture is made, and both are reset
    // after it, the range to -1..-1.
    EXPECT_EQ(shown.host.calls,
              (std::vector<std::string>{
                  "export on",
                  "select " + std::to_string(peaks[2] - 1) + ".." + std::to_string(peaks[4] + 1),
                  "clipboard limited", "select -1..-1", "export off"}));
    shown.host.calls.clear();
    // The selection still stands, but without the limit no range is set or reset. The fake host
    // only records the path, so no file is written.
    ASSERT_TRUE(shown.row.ExportMetafileTo(false, "/tmp/x.wmf").ok());
    EXPECT_EQ(shown.host.calls,
              (std::vector<std::string>{"export on", "file /tmp/x.wmf", "export off"}));
}

}  // namespace

namespace {

// The last base whose box lies wholly inside the row.
std::int32_t LastVisibleBase(const ShownRow& shown) {
    // Base 0 is taken as visible without a test, so the result holds only for a row that is not
    // scrolled.
    std::int32_t i = 0;
    while (shown.row.IsBaseVisible(i + 1)) {
        ++i;
    }
    return i;
}

TEST(BaseRowScroll, MovesPastAnEdgeBringTheBaseIntoView) {
    const struct {
        const char* what;
        bool selectFirst;
        Qt::KeyboardModifiers keys;
    } cases[] = {
        {"caret right", false, {}},
        {"selection grown right", true, Qt::ShiftModifier},
    };
    for (const auto& c : cases) {
        ShownRow shown(kForwardRead);
        const std::int32_t last = LastVisibleBase(shown);
        // The next base has to start out of view, or the check after the key press would pass
        // without any scrolling.
        ASSERT_FALSE(shown.row.IsBaseVisible(last + 1)) << c.what;
        if (c.selectFirst) {
            shown.row.SetSelection(last, last, false, false);
        } else {
            shown.row.SetCaretPos(last, CaretSide::kBefore);
        }
        // The same key serves both cases: without a modifier it moves the caret, with Shift it
        // grows the selection, and either way base last + 1 has to come into view.
        QTest::keyClick(&shown.row, Qt::Key_Right, c.keys);
        EXPECT_GT(shown.host.firstVisible, 0) << c.what;
        EXPECT_TRUE(shown.row.IsBaseVisible(last + 1)) << c.what;
    }
    // Left to the first gap scrolls back to the start.
    ShownRow shown(kForwardRead);
    // Set directly on the host: 100 data positions are 200 pixels, so the row starts out scrolled
    // well to the right.
    shown.host.firstVisible = 100;
    shown.row.SetCaretPos(1, CaretSide::kBefore);
    QTest::keyClick(&shown.row, Qt::Key_Left);
    EXPECT_EQ(shown.host.firstVisible, 0);
    EXPECT_EQ(shown.row.GetCaretPos(), 0);
}

}  // namespace

namespace {

TEST(BaseRowMouse, ACtrlDragMovesTheSelectedBlockAcrossInsertedGaps) {
    ShownRow shown(kAbiRead, 0x39);
    shown.row.SetCaretPos(4, CaretSide::kBefore);
    QTest::keyClicks(&shown.row, "   ");  // gaps at 4, 5 and 6
    // Read after the gaps went in, which moved these three bases from 4 to 6 up to 7 to 9.
    const std::string block = shown.host.fragment->m_sequence.substr(7, 3);
    shown.row.SetSelection(7, 9, false, false);
    // With Ctrl held, a press inside the selection picks up the block instead of starting a new
    // selection.
    shown.row.SelectAtPoint(Qt::ControlModifier, shown.CentreOf(8));
    ASSERT_TRUE(shown.row.IsBlockMoveMode());
    // Into the left half of base 5's box, three bases left of the press: the block follows by
    // three, as far as the gaps reach.
    shown.row.HandleMouseMove(shown.CentreOf(5) - QPoint(2, 0));
    // Bases and gaps change places within positions 4 to 9: three gaps and then the block become
    // the block and then three gaps. The length stays the same, and the selection moves along with
    // the block.
    EXPECT_EQ(shown.host.fragment->m_sequence.substr(4, 6), block + "---");
    EXPECT_EQ(shown.row.GetSelection().Low(), 4);
    EXPECT_EQ(shown.row.GetUndoName(), "Move Block");
    shown.row.EndMouseDrag();
    EXPECT_FALSE(shown.row.IsBlockMoveMode());
    // Never across a base of the read.
    shown.row.SelectAtPoint(Qt::ControlModifier, shown.CentreOf(5));
    ASSERT_TRUE(shown.row.IsBlockMoveMode());
    shown.row.HandleMouseMove(shown.CentreOf(1) - QPoint(2, 0));
    // The block now starts at 4 with base 3 of the read directly to its left, so there is no gap
    // to move into and nothing changes.
    EXPECT_EQ(shown.host.fragment->m_sequence.substr(4, 6), block + "---");
}

}  // namespace

namespace {

TEST(BaseRowPaint, AlignmentMarksAreXorLinesOnGapModeRowsOnly) {
    ShownRow contigRow(kAbiRead, 0x39);
    const std::int32_t w = contigRow.row.GetBaseWidth();
    // A mark's x is its column less the first column, times the base width. With first 2, the
    // range 5 to 3 is put in order and gives lines at 1 * w and 3 * w. A column of -1 means there
    // is none, so nothing is drawn.
    const struct {
        const char* what;
        bool range;
        std::int32_t first, from, to;
        std::vector<int> xs;
    } cases[] = {
        {"range, ordered", true, 2, 5, 3, {(3 - 2) * w, (5 - 2) * w}},
        {"caret", false, 1, 4, 4, {(4 - 1) * w}},
        {"no column", true, 0, -1, 3, {}},
    };
    for (const auto& c : cases) {
        platform::RecordingDc dc;
        if (c.range) {
            contigRow.row.DrawRangeOnTraces(&dc, c.first, c.from, c.to);
        } else {
            contigRow.row.DrawCaretOnTraces(&dc, c.first, c.from);
        }
        std::vector<int> xs;
        for (const platform::RecordingDc::Op& op : dc.ops()) {
            // Stops the test for any other kind of operation, as the x below is taken from the
            // line's first point.
            ASSERT_EQ(op.kind, platform::RecordingDc::Op::Kind::polyline) << c.what;
            // An XOR line drawn a second time restores the pixels under it, so a mark can be
            // removed by drawing it again.
            EXPECT_EQ(op.rop, static_cast<std::uint32_t>(platform::R2_XORPEN)) << c.what;
            xs.push_back(op.points.front().x);
        }
        EXPECT_EQ(xs, c.xs) << c.what;
    }
    // A fragment window's row has no alignment to mark.
    ShownRow fragmentRow(kForwardRead);
    platform::RecordingDc dc;
    fragmentRow.row.DrawRangeOnTraces(&dc, 0, 1, 4);
    EXPECT_TRUE(dc.ops().empty());
}

}  // namespace
