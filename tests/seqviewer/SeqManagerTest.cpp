/*
 * Exercises the sequence viewer from layout to painting and export, with a TestViewer supplying
 * the symbols, features and edit marks. The usual path is to build a viewer over a string, set
 * modes, attributes or marks, call Show, then fetch ribbons by symbol position and compare their
 * lanes, heights and coordinates. Painting is checked in two ways: PaintedTexts gives the strings
 * drawn, PaintImage gives pixels that are searched for colours. Positions count from 0 and ranges
 * include both ends, while the painted row numbers count from 1.
 */
#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <string>
#include <vector>

#include "seqviewer/LaneWriter.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/SequenceLane.h"
#include "seqviewer/TranslationLane.h"
#include "seqviewer/ViewerExport.h"
#include "seqviewer/model/CodonTranslation.h"
#include "seqviewer/model/RibbonText.h"
#include "tests/seqviewer/SeqViewerTestSupport.h"

namespace SequenceViewer {
namespace {

// A viewer shown at the size, laid out.
void Show(CSeqManager& viewer, int width, int height) {
    // The size is set before the layout because it decides how many ribbons are visible. Calling
    // Relayout directly lets a test ask for ribbons at once, without running an event loop.
    viewer.resize(width, height);
    viewer.show();
    viewer.Relayout(false);
}

// The lanes of a ribbon as "kind" or, for translations, "frame" words.
std::string LaneOrder(const CRibbon& ribbon) {
    std::string text;
    for (const auto& lane : ribbon.Lanes()) {
        if (!text.empty()) {
            text += ' ';
        }
        // Only translation lanes answer to this cast, and they print as x and the frame; other
        // lanes print their kind. So "x3 1 8" is a lane of frame 3 followed by lanes of kinds 1
        // and 8, in the order of Lanes().
        const auto* translation = dynamic_cast<const CXLATLane*>(lane.get());
        text += translation != nullptr ? "x" + std::to_string(translation->Frame())
                                       : std::to_string(lane->kind);
    }
    return text;
}

// Whether a pixel of the area leans to one channel (0 red, 2 blue) or, for -1, is dark.
bool HasInk(const QImage& image, const QRect& area, int channel) {
    constexpr int kLead = 40;
    constexpr int kDark = 80;
    // QRect's bottom and right are the last pixels inside it, hence the <= in both loops. The area
    // has to lie within the image, as pixelColor has no colour for a point outside.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int values[3] = {c.red(), c.green(), c.blue()};
            // A colour counts when its channel leads the stronger of the other two by more than
            // 40: (128, 0, 0) is red ink, grey (90, 90, 90) is not. Channel -1 takes the first
            // branch, so values is not indexed with it; there the brightest channel must stay
            // below 80.
            if (channel < 0 ? std::max({values[0], values[1], values[2]}) < kDark
                            : values[channel] - std::max(values[(channel + 1) % 3],
                                                         values[(channel + 2) % 3]) >
                                  kLead) {
                return true;
            }
        }
    }
    return false;
}

TEST(SeqManager, ShowsARealGenBankEntryWithNumbersAndATranslation) {
    const auto molecule = ReadGenBankEntry("NC_005816.gb");
    ASSERT_NE(molecule, nullptr);
    TestViewer viewer(molecule->m_sequence, 60);
    // The first coding sequence, 87..1109, read in its own frame with one-letter codes.
    constexpr int kCdsFirst = 86;
    // The entry's 87..1109 becomes 86..1108 counted from 0, which is 1023 symbols or 341 whole
    // codons.
    constexpr int kCdsLast = 1108;
    viewer.SetTranslateMode(1);
    viewer.Attributes().SetXLATForStrand(kCdsFirst, kCdsLast, false);
    Show(viewer, 700, 500);

    // Ribbons are 60 symbols wide, so position 86 falls in the second one, 60..119. The first ends
    // before the coding sequence and gets no translation lane. As 86 leaves 2 when divided by 3,
    // the reading is in frame 3, shown as x3.
    const auto first = viewer.GetRibbon(0);
    const auto coding = viewer.GetRibbon(kCdsFirst);
    EXPECT_EQ(LaneOrder(*first), "1 8");
    EXPECT_EQ(LaneOrder(*coding), "x3 1 8");
    EXPECT_GT(coding->Height(), first->Height());
    const auto* translation = dynamic_cast<const CXLATLane*>(coding->Lanes()[0].get());
    ASSERT_NE(translation, nullptr);
    ASSERT_FALSE(translation->Signals().empty());
    EXPECT_EQ(translation->Signals().front()->m_start, kCdsFirst);
    EXPECT_EQ(translation->Signals().front()->m_label, " M ");

    const std::vector<std::string> texts = PaintedTexts(viewer);
    // One number for each of the first four ribbons, which start at 0, 60, 120 and 180.
    for (const char* number : {"1", "61", "121", "181"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), number), texts.end()) << number;
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), " M "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "+3"), texts.end());
    const std::string symbols = molecule->m_sequence.substr(0, 60);
    EXPECT_NE(std::find(texts.begin(), texts.end(), ShownSymbols(symbols, false)), texts.end());

    // The painted view: dark red numbers in the margin, dark blue amino acids above the
    // second ribbon's symbols, the dotted separators between ribbons.
    const QImage image = PaintImage(viewer);
    const int margin = viewer.NumberMargin();
    const QRect firstRibbon(0, 0, margin, first->Height());
    EXPECT_TRUE(HasInk(image, firstRibbon, 0));
    // The translation is the top lane of the second ribbon, so its row begins where the first
    // ribbon ends.
    const QRect translationRow(margin, first->Height(), image.width() - margin,
                               translation->height);
    EXPECT_TRUE(HasInk(image, translationRow, 2));
    // Three pixels are left off the bottom to keep the dotted separator out of the search; only
    // dark symbols should satisfy it.
    const QRect symbolsRow(margin, 0, image.width() - margin, first->Height() - 3);
    EXPECT_TRUE(HasInk(image, symbolsRow, -1));
}

TEST(SeqManager, LanesOfTheSixFramesAroundBothStrands) {
    TestViewer viewer(std::string(120, 'a'), 30);
    for (const int frame : {1, 2, 3}) {
        viewer.Attributes().SetXLAT(frame - 1, 119, frame);
    }
    for (const int frame : {-1, -2, -3}) {
        viewer.Attributes().SetXLAT(0, 120 - 2 - frame, frame);
    }
    Show(viewer, 600, 400);
    // Frames -1 to -3 are already set here but get no lanes while one strand is shown. They appear
    // below the main lane once both strands are.
    EXPECT_EQ(LaneOrder(*viewer.GetRibbon(30)), "x3 x2 x1 1 8");
    viewer.SetTwoLinesMode(true);
    EXPECT_EQ(LaneOrder(*viewer.GetRibbon(30)), "x3 x2 x1 1 x-3 x-2 x-1 8");
    // Frame 3 reads codons from position 2, and the tenth starts at 2 + 9 * 3 = 29. It covers
    // 29..31, so one symbol lies in the ribbon before and two in this one. In the expected text
    // the escape \xB7 ends at L because L is no hex digit; before a label such as Ala it would
    // swallow the A.
    const auto* lysine = dynamic_cast<const CXLATLane*>(viewer.GetRibbon(30)->Lanes()[0].get());
    ASSERT_NE(lysine, nullptr);
    // The codon at 29 is cut by the ribbon's start: a middle dot stands before its text.
    EXPECT_EQ(lysine->Signals().front()->m_label, "\xB7Lys");
    EXPECT_EQ(lysine->Signals().at(1)->m_label, "Lys");
    // Index 6 in the order above is x-1. Both 120 and 30 are multiples of 3, so the codons of this
    // frame end at the ribbon's edges and the label has no middle dot.
    const auto* reverse = dynamic_cast<const CXLATLane*>(viewer.GetRibbon(30)->Lanes()[6].get());
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->Signals().front()->m_label, "Phe");  // aaa read from the other strand is ttt
    viewer.Attributes().ClearAllXLAT();
    EXPECT_EQ(LaneOrder(*viewer.GetRibbon(30)), "1 8");
}

TEST(SeqManager, StrandsGroupsAndPositionsOfTheSequenceLane) {
    TestViewer viewer(
        "atTgcaNatg"
        "gcgcgcgcgc"
        "aaaaa",
        25);
    // rna is a plain field that tells the viewer nothing when it changes, so it is set before Show
    // builds the ribbons.
    viewer.rna = true;
    Show(viewer, 600, 300);
    auto ribbon = viewer.GetRibbon(0);
    const CAALane* lane = ribbon->MainLane();
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->Symbols().substr(0, 7), "AUUGCAN");
    const int oneStrand = lane->height;
    EXPECT_EQ(oneStrand, lane->CellHeight());
    EXPECT_EQ(ribbon->Height(), oneStrand + 3);

    viewer.SetTwoLinesMode(true);
    viewer.SetGroupBy(10);
    // Both pointers are fetched again after the mode changes. lane is a raw pointer into the
    // ribbon, so it must not be used once the ribbon it came from has been let go.
    ribbon = viewer.GetRibbon(0);
    lane = ribbon->MainLane();
    EXPECT_EQ(lane->Complements().substr(0, 7), "UAACGUN");
    EXPECT_EQ(lane->height, 2 * oneStrand);
    // Positions 9 and 19 end groups; the last one never carries the gap.
    const int plain = lane->SymbolWidth(0);
    EXPECT_GT(lane->SymbolWidth(9), plain);
    EXPECT_GT(lane->SymbolWidth(19), plain);
    EXPECT_EQ(lane->SymbolWidth(24), plain);
    // Symbol positions are running sums of the widths, so the gap inside the width of 9 is what
    // pushes 10 to the right.
    EXPECT_EQ(lane->SymbolX(10), lane->SymbolX(9) + lane->SymbolWidth(9));

    const int margin = viewer.NumberMargin();
    EXPECT_EQ(ribbon->PositionFromX(margin - 1), kLeftOfSymbols);
    // PositionFromX counts from the ribbon's left edge, margin included, while SymbolX counts from
    // the first symbol; the margin is added to get from one to the other. Half a width more aims
    // at the middle of the symbol.
    EXPECT_EQ(ribbon->PositionFromX(margin + lane->SymbolX(3) + plain / 2), 3);
    EXPECT_EQ(ribbon->PositionFromX(margin + lane->SymbolX(24) + lane->SymbolWidth(24) + 1),
              kRightOfSymbols);
    // A position past the ribbon's end, here 30 of 25 symbols, gives the right edge of the last
    // symbol.
    EXPECT_EQ(ribbon->GetSymbolX(30, true), lane->SymbolX(24) + lane->SymbolWidth(24));
}

TEST(SeqManager, TextAndRtfRowsOfASelection) {
    TestViewer viewer(
        "acgtacgtac"
        "gtacgtacgt"
        "acgta",
        10);
    viewer.SetGroupBy(5);
    Show(viewer, 600, 300);
    viewer.SetSelection(3, 12);

    std::string text;
    CLaneWriter plain(viewer, text, CLaneWriter::formatText);
    plain.SetSelectionOnly(3, 12);
    ASSERT_TRUE(ViewerExport(viewer).WriteRibbons(plain, 3, 12));
    // Unselected symbols become spaces, so the columns stay aligned. The first row has three for
    // 0..2, then TA, the group gap and CGTAC. The second has GTA for 10..12 and then eight spaces:
    // 13 and 14, the gap, and 15..19.
    EXPECT_EQ(text, "     1\t   TA CGTAC\r\n    11\tGTA        \r\n");

    std::string raw;
    CLaneWriter bare(viewer, raw, 0);
    bare.SetSelectionOnly(3, 12);
    ASSERT_TRUE(ViewerExport(viewer).WriteRibbons(bare, 3, 12));
    // With no format flags the row numbers, tabs, gaps and line ends are all gone, leaving the ten
    // selected symbols.
    EXPECT_EQ(raw, "TACGTACGTA");

    viewer.Attributes().SetFontMask(5, 6, kStyleBold, true);
    viewer.Attributes().SetFontColor(6, 6, 0x0000FF);
    std::string rtf;
    CLaneWriter rich(viewer, rtf, CLaneWriter::formatRtf);
    // The order of these calls gives the colour numbers in the output: \cf0 for row numbers, \cf1
    // for the default and \cf2 for the red of position 6. They come before WriteRibbons, which
    // refers to colours by number.
    rich.AddColour(CAALane::kNumberColour);
    rich.AddColour(kDefaultColour);
    rich.AddColour(0x0000FF);
    ASSERT_TRUE(ViewerExport(viewer).WriteRibbons(rich, 0, 9));
    // Codes are written only where the look changes: bold starts at C (5), colour 2 is added at G
    // (6), and both are undone before TAC (7..9). The space after a code ends it and is no symbol;
    // the one after ACGTA is the group gap.
    EXPECT_EQ(rtf,
              "\\pard\\plain\\cf0\\f4\\fs26 \\fi-960\\li960\\tx960     1\\tab"
              "\\cf1\\fs26 ACGTA \\b1 C\\cf2 G\\cf1\\b0 TAC\\par\r\n");
}

TEST(SeqManager, HeldRibbonsSurviveATallWindow) {
    TestViewer viewer(std::string(20000, 'c'), 10);
    Show(viewer, 400, 3000);  // more than 60 ribbons visible
    const auto held = viewer.GetRibbon(0);
    // Asks for all 2000 ribbons, far more than the cache keeps, so older ones must be dropped
    // while held stays usable.
    for (int position = 0; position < 20000; position += 10) {
        viewer.GetRibbon(position);
    }
    EXPECT_EQ(held->Start(), 0);
    EXPECT_EQ(held->MainLane()->Symbols(), std::string(10, 'C'));
    EXPECT_EQ(viewer.GetRibbon(0), held);
    // The cache keeps twice the visible ribbons, and no more than that.
    const int visible = (viewer.View().BottomStart() - viewer.View().TopStart()) / 10 + 1;
    EXPECT_GT(visible, 60);
    EXPECT_LE(viewer.CachedRibbons(), static_cast<std::size_t>(2 * visible + 1));
}

TEST(SeqManager, ScrollingToTheEndAnchorsTheLastRibbonAtTheBottom) {
    TestViewer viewer(std::string(5000, 'g'), 50);
    Show(viewer, 500, 300);
    // There are only 100 ribbons, so 1000 is past the end and the view stops with the last one,
    // which starts at 4950, at the bottom.
    viewer.SetTopRibbon(1000);
    EXPECT_EQ(viewer.View().BottomStart(), 4950);
    const auto last = viewer.GetRibbon(4999);
    int height = 0;
    for (int s = viewer.View().TopStart(); s <= viewer.View().BottomStart(); s += 50) {
        height += viewer.GetRibbon(s)->Height();
    }
    // The ribbons from top to bottom fit whole, and one more would not. Without attributes they
    // are equally high, so the last one's height can stand for the ribbon just above the view.
    EXPECT_LE(height, viewer.viewport()->height());
    EXPECT_GT(height + last->Height(), viewer.viewport()->height());
    // The position after the last symbol belongs to the last ribbon.
    EXPECT_EQ(viewer.GetRibbon(5000), last);
}

TEST(SeqManager, EditsAndSettersKeepAttributesOnTheirSymbols) {
    TestViewer viewer(std::string(100, 't'), 10);
    Show(viewer, 500, 300);
    viewer.Attributes().SetFontColor(90, 9, 0x00FF00);  // circular: across the origin
    // The range 90..9 is stored as two items, one on each side of the origin, and each counts as a
    // change.
    ASSERT_EQ(viewer.GetPropList().items().size(), 2u);
    EXPECT_EQ(viewer.GetChangeCount(), 2);
    const FontDescription across = viewer.Attributes().GetFontDescription(90, 9);
    EXPECT_TRUE(across.colourValid);
    EXPECT_EQ(across.colour, 0x00FF00u);
    EXPECT_EQ(viewer.Attributes().GetFontSize(), kDefaultSize);

    viewer.Attributes().SetFontMask(20, 29, kStyleBold, true);
    viewer.SetSelection(20, 29);
    EXPECT_TRUE(viewer.Attributes().GetFontMask(kStyleBold));
    // Five symbols inserted inside the bold run 20..29 stretch it to 20..34. The string held by
    // TestViewer stays at 100 symbols; its GetText clamps the range, so positions from 100 on
    // simply bring no symbols.
    viewer.OnSequenceEdit(25, 5, SequenceEdit::insert);
    viewer.Relayout(false);
    EXPECT_EQ(viewer.GetLength(), 105);
    viewer.SetSelection(20, 34);
    EXPECT_TRUE(viewer.Attributes().GetFontMask(kStyleBold));

    // A ribbon width of 0 shows one symbol a ribbon.
    viewer.SetRibbonWide(0);
    EXPECT_EQ(viewer.GetRibbonWide(), 1);
    EXPECT_EQ(viewer.GetRibbon(7)->Length(), 1);
    EXPECT_FALSE(PaintedTexts(viewer).empty());
}

TEST(SeqManager, EditMarksLowerOrMarkTheirSymbols) {
    TestViewer viewer("acgtacgtac", 10);
    viewer.edits.Add(std::make_unique<CSignal>(2, 1, 1, 0x0000FF));  // lowered
    viewer.edits.Add(std::make_unique<CSignal>(5, 2, "xy", 0x00FF00));
    Show(viewer, 500, 200);
    // The ribbon is kept in a local so that the raw lane pointer stays valid through the painting
    // below.
    const auto ribbon = viewer.GetRibbon(0);
    const CAALane* lane = ribbon->MainLane();
    // The same sequence without edit marks gives the cell height to compare with; the marks need
    // extra room.
    TestViewer plain("acgtacgtac", 10);
    Show(plain, 500, 200);
    EXPECT_GT(lane->CellHeight(), plain.GetRibbon(0)->MainLane()->CellHeight());
    const std::vector<std::string> texts = PaintedTexts(viewer);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "x"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "y"), texts.end());
}

// The last symbol of a group carries the gap after it in its advance, but its highlight and
// its edit mark stay on the symbol: on screen and on paper the gap stays empty.
TEST(SeqManager, TheLastSymbolOfAGroupKeepsItsHighlightAndMarksOffTheGap) {
    TestViewer viewer("acgtacgtacgtacgtacgt", 20);
    viewer.edits.Add(std::make_unique<CSignal>(4, 1, 0, 0x0000FF));  // inserted: mark below
    viewer.edits.Add(std::make_unique<CSignal>(9, 1, 1, 0x0000FF));  // lowered: mark above
    Show(viewer, 600, 200);
    viewer.SetGroupBy(5);
    viewer.Relayout(false);
    viewer.SetSelection(14, 14);
    const CAALane* lane = viewer.GetRibbon(0)->MainLane();
    ASSERT_NE(lane, nullptr);
    const QImage image = PaintImage(viewer);
    // A COLORREF keeps red in its lowest byte, unlike Qt's packed colours, so it is taken apart
    // channel by channel before the exact comparison with pixels.
    const COLORREF colour = viewer.Colours().highlight;
    const QColor highlight(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    const auto highlightIn = [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixelColor(x, y) == highlight) {
                    return true;
                }
            }
        }
        return false;
    };
    // Symbol 0 ends no group, so its width is that of a symbol without a gap.
    const int glyph = lane->SymbolWidth(0);
    for (const int end : {4, 9, 14}) {
        ASSERT_GT(lane->SymbolWidth(end), glyph) << end;
        // Between the symbol with its spare pixels and the next group's first symbol.
        const int left = viewer.NumberMargin() + lane->SymbolX(end) + glyph + 4;
        const int right = viewer.NumberMargin() + lane->SymbolX(end + 1) - 1;
        // An empty gap would make the three searches below find nothing and pass without having
        // looked at a pixel.
        ASSERT_LT(left, right);
        const QRect gap(left, 0, right - left + 1, image.height());
        EXPECT_FALSE(HasInk(image, gap, -1)) << end;
        // The marks' colour 0x0000FF is red as a COLORREF, so a mark running into the gap would
        // show in channel 0.
        EXPECT_FALSE(HasInk(image, gap, 0)) << end;
        EXPECT_FALSE(highlightIn(gap)) << end;
    }
    // The marks and the highlight are there, on their symbols.
    const auto onSymbol = [&](int index) {
        return QRect(viewer.NumberMargin() + lane->SymbolX(index), 0, glyph, image.height());
    };
    EXPECT_TRUE(HasInk(image, onSymbol(4), -1));
    EXPECT_TRUE(HasInk(image, onSymbol(9), -1));
    EXPECT_TRUE(highlightIn(onSymbol(14)));
}

TEST(SeqManager, AnEmptySequenceDrawsNothing) {
    TestViewer viewer("", 10);
    Show(viewer, 300, 200);
    EXPECT_EQ(viewer.GetRibbon(0), nullptr);
    EXPECT_TRUE(PaintedTexts(viewer).empty());
    std::string text;
    CLaneWriter writer(viewer, text, CLaneWriter::formatText);
    // Having nothing to write counts as success, even though 0..5 lies outside the sequence.
    EXPECT_TRUE(ViewerExport(viewer).WriteRibbons(writer, 0, 5));
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace SequenceViewer

namespace SequenceViewer {
namespace {

TEST(SeqManager, EnsuringARibbonIsVisibleScrollsAsLittleAsNeeded) {
    TestViewer viewer(std::string(5000, 'g'), 50);
    Show(viewer, 500, 300);
    const auto far = viewer.GetRibbon(2000);
    viewer.EnsureRibbonVisible(*far, 0);
    EXPECT_TRUE(viewer.IsPositionVisible(2000));
    // Entirely visible, at the bottom of the view.
    EXPECT_GE(far->Rect().top, 0);
    EXPECT_LE(far->Rect().bottom, viewer.viewport()->height());
    // Less than one ribbon's height is left below, so the view scrolled down just far enough and
    // did not put the ribbon at the top.
    EXPECT_GT(far->Rect().bottom + far->Height(), viewer.viewport()->height());
    const int top = viewer.View().TopStart();
    viewer.EnsureRibbonVisible(*viewer.GetRibbon(top + 50), 0);
    EXPECT_EQ(viewer.View().TopStart(), top);  // already visible: nothing moves
    viewer.EnsureRibbonVisible(*viewer.GetRibbon(0), 0);
    EXPECT_EQ(viewer.View().TopStart(), 0);
}

TEST(SeqManager, SelectionFormsOfTheSetters) {
    TestViewer viewer(std::string(100, 'a'), 10);
    Show(viewer, 500, 300);
    viewer.Attributes().SetSelectionFontName("Arial");  // no selection: nothing
    EXPECT_TRUE(viewer.GetPropList().items().empty());
    EXPECT_EQ(viewer.Attributes().GetFontNameString(), std::optional<std::string>(kDefaultFace));

    // With linear topology 30, 20 means 20..30; on a circular sequence a start after the end runs
    // across the origin, as with 90, 9 above.
    viewer.SetTopology(DisplayModes::linear);
    viewer.SetSelection(30, 20);  // either order
    FontDescription look;
    look.face = "Arial";
    look.style = kStyleItalic;
    // The valid flags say which parts of the description apply; colour is left unset here and so
    // is not part of the change.
    look.styleValid = true;
    look.size = 20;
    look.sizeValid = true;
    viewer.Attributes().SetSelectionFont(look);
    EXPECT_EQ(viewer.Attributes().GetFontNameString(), std::optional<std::string>("Arial"));
    EXPECT_TRUE(viewer.Attributes().GetFontMask(kStyleItalic));
    EXPECT_FALSE(viewer.Attributes().GetFontMask(kStyleBold));
    EXPECT_EQ(viewer.Attributes().GetFontSize(), 20);
    // 15..19 still has the default look and 20..25 the new one. A mixed selection has no single
    // answer, which the getters report as nullopt for the face and -1 for the size.
    viewer.SetSelection(15, 25);
    EXPECT_EQ(viewer.Attributes().GetFontNameString(), std::nullopt);
    EXPECT_EQ(viewer.Attributes().GetFontSize(), -1);
    EXPECT_GT(viewer.GetRibbon(25)->MainLane()->CellHeight(),
              viewer.GetRibbon(45)->MainLane()->CellHeight());

    EXPECT_FALSE(viewer.Attributes().HasXLAT());
    viewer.Attributes().SetXLATForStrand(0, 29, true);
    EXPECT_TRUE(viewer.Attributes().HasXLAT());
    // The reverse strand is read from the high end of the range, so the stored frame comes from
    // position 29 and not from 0.
    EXPECT_EQ(viewer.GetPropList().items().back()->GetValue(),
              FrameOffsetFromPosition(100, 29, true));
}

}  // namespace
}  // namespace SequenceViewer

namespace SequenceViewer {
namespace {

TEST(SeqManager, SettersBeforeTheFirstLayoutAndOneRelayoutForSeveralParts) {
    TestViewer viewer(std::string(300, 'c'), 30);
    // Before the first layout only the values change.
    EXPECT_EQ(viewer.SetGroupBy(10), 0);
    viewer.SetRibbonWide(20);
    EXPECT_EQ(viewer.GetChangeCount(), 0);
    // Each ribbon built asks for its text once, so a count of 0 shows that the setters built none.
    EXPECT_EQ(viewer.textCalls, 0);
    EXPECT_EQ(viewer.GetRibbonWide(), 20);

    Show(viewer, 500, 2000);  // every ribbon visible
    const int ribbons = 300 / 20;
    viewer.textCalls = 0;
    viewer.Attributes().SetFontName(0, 9, "Arial");
    // All 15 ribbons are visible and one layout asks for 15 texts; a second layout would bring the
    // count to 30.
    EXPECT_EQ(viewer.textCalls, ribbons);  // one relayout
    FontDescription look;
    look.face = "Arial";
    look.styleValid = true;
    look.style = kStyleBold | kStyleUnderline;
    look.sizeValid = true;
    look.size = 15;
    look.colourValid = true;
    look.colour = 0xFF;
    viewer.textCalls = 0;
    viewer.Attributes().SetFont(0, 9, look);
    // Face, style, size and colour change together, yet the count is that of a single layout.
    EXPECT_EQ(viewer.textCalls, ribbons);  // still one
    EXPECT_EQ(viewer.Attributes().GetFontDescription(0, 9).style, kStyleBold | kStyleUnderline);
    viewer.Attributes().ClearAtributes(0, 9, kKindsStyles | kKindsSizes);
    EXPECT_EQ(viewer.Attributes().GetFontDescription(0, 9).style, 0);
    EXPECT_EQ(viewer.Attributes().GetFontDescription(0, 9).size, kDefaultSize);

    const auto ribbon = viewer.GetRibbon(0);
    EXPECT_EQ(ribbon->SumLaneHeights(), ribbon->Height());
    EXPECT_EQ(ribbon->LaneAtY(0), ribbon->Lanes().front().get());
    // Rows run from 0 to Height() - 1, so Height() itself is already below the last lane.
    EXPECT_EQ(ribbon->LaneAtY(ribbon->Height()), nullptr);
    // A ribbon that was never built has no lanes, and its queries must answer with zero or null.
    CRibbon unbuilt(viewer);
    EXPECT_EQ(unbuilt.SumLaneHeights(), 0);
    EXPECT_EQ(unbuilt.LaneAtY(0), nullptr);
    EXPECT_EQ(unbuilt.PositionFromX(100), 0);
}

}  // namespace
}  // namespace SequenceViewer
