// The chromatogram pane over a real read on the offscreen platform: the base row's letters over
// their peaks, the wheel moving traces and row together, a click in the traces selecting in the
// row, collapsing and expanding, the selection echo, printing, a picture of a selection, and the
// pane without data.

#include "graphs/chrom/ChromoGraphWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <iterator>

#include "RealReadTestSupport.h"
#include "baserow/EditableSequence.h"
#include "graphs/chrom/model/ChromoGraph.h"
#include "graphs/framework/DataClient.h"
#include "graphs/framework/DataManagerWnd.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/support/NoticeLog.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempFolder.h"

namespace graphs {
namespace {

using chrom_testing::CountColour;

constexpr const char* kPaneRead = "mutations/000256_11cF.scf";
constexpr int kPaneWidth = 1000;
constexpr int kPaneHeight = 320;

// A pane over a real read in a shown parent window, its notify windows listening.
struct ShownPane {
    explicit ShownPane(const char* read, int width = kPaneWidth)
        : fragment(chrom_testing::LoadRead(read)) {
        parent.resize(width, kPaneHeight);
        pane = std::make_unique<CChromoGraphWnd>(fragment.get());
        pane->SetNotifyWindow(&frame);
        pane->SetSecondNotifyWindow(&view);
        created = pane->Create(QRect(0, 0, width, kPaneHeight), &parent,
                               std::make_unique<CChromoGraphDataManager>());
        parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    ~ShownPane() { pane.reset(); }

    CChromoGraphDataManager& Manager() { return *pane->Manager(); }
    QWidget& Client() { return pane->ManagerWindow()->Client(); }
    baserow::CEditableSequence& Row() { return *pane->BaseRow(); }
    // The x in the client window of a data position.
    int ClientX(int position) {
        const CChromoGraph& a = *Manager().GetBaseDatagram();
        const CRect data = GraphFrameInClient(a, a.GetAreaRect(kDataArea));
        return std::min(data.left, data.right) +
               Manager().PosToPixel(position + Manager().GetLeadingBlanks() -
                                    Manager().GetFirstVisible());
    }
    // The x in the row of a base's peak.
    int RowX(int base) {
        const int peak = fragment->GetChromData()->GetPeaks()[static_cast<std::size_t>(base)];
        return Row().mapFromGlobal(Client().mapToGlobal(QPoint(ClientX(peak), 0))).x();
    }
    QImage Picture() {
        QImage image(pane->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        pane->render(&painter);
        return image;
    }

    std::unique_ptr<CKySeqFrag> fragment;
    QWidget parent;
    test_support::NoticeLog frame;
    test_support::NoticeLog view;
    std::unique_ptr<CChromoGraphWnd> pane;
    bool created = false;
};

void PaneWheel(QWidget& target, QPoint at, int delta, Qt::KeyboardModifiers keys) {
    QWheelEvent event(at, target.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

TEST(ChromoGraphWnd, TheRowsLettersStandOverTheirPeaksAndFollowTheWheel) {
    ShownPane p(kPaneRead);
    ASSERT_TRUE(p.created);
    ASSERT_TRUE(p.pane->HasTraceData());
    CChromoGraphDataManager& m = p.Manager();
    baserow::CEditableSequence& row = p.Row();
    // The row spans the traces' data area over their caption line.
    EXPECT_EQ(row.geometry(), p.pane->GetBaseRowRect());
    EXPECT_EQ(row.height(), p.pane->GetTitleHeight());
    EXPECT_GE(p.pane->GetZoom(), p.pane->GetFitZoom());

    // Each visible base's letter is over its peak: the row finds the base there.
    const auto basesAtPeaks = [&] {
        int checked = 0;
        int found = 0;
        for (int k = 0; k < static_cast<int>(p.fragment->m_sequence.size()); ++k) {
            const int x = p.RowX(k);
            if (x < 8 || x > row.width() - 8) {
                continue;
            }
            ++checked;
            found += row.BaseAtPoint(QPoint(x, row.height() / 2), false) == k ? 1 : 0;
        }
        EXPECT_GT(checked, 20);
        return found == checked;
    };
    EXPECT_TRUE(basesAtPeaks());
    // The letters are painted: ink in the row strip over the first visible peaks.
    const QImage image = p.Picture();
    const QRect strip = p.pane->GetBaseRowRect();
    EXPECT_GT(CountColour(image, strip, RGB(0, 0, 0)), 50);

    // The wheel scrolls a line: traces and row move together.
    const int before = m.GetFirstVisible();
    const QPoint middle(p.Client().width() / 2, p.Client().height() / 2);
    PaneWheel(p.Client(), middle, -120, Qt::NoModifier);
    EXPECT_EQ(m.GetFirstVisible(), before + m.HorzScroll().GetScrollStep());
    EXPECT_TRUE(basesAtPeaks());
    // With Shift it zooms; the pane's zoom and the row's base width follow the scale.
    const int width = p.pane->GetPixelsPerBase();
    PaneWheel(p.Client(), middle, -120, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(p.pane->GetZoom(), chrom::ZoomOfScale(m.GetScale(), m.GetPointCount()));
    EXPECT_GT(p.pane->GetPixelsPerBase(), width);
    EXPECT_TRUE(basesAtPeaks());
    // Off, the wheel passes by.
    p.pane->SetWheelEnabled(false);
    const int first = m.GetFirstVisible();
    PaneWheel(p.Client(), middle, -120, Qt::NoModifier);
    EXPECT_EQ(m.GetFirstVisible(), first);
}

// Counts the paint events of the widget it filters.
struct PaintCount final : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// The read's letters changed as a whole (Revert To Saved, a reload): Refresh repaints the row,
// which the repaint of the traces' window would leave alone, as the row paints itself opaquely.
TEST(ChromoGraphWnd, RefreshRepaintsTheRowsLettersToo) {
    ShownPane shown(kPaneRead);
    ASSERT_TRUE(shown.created);
    QCoreApplication::processEvents();
    PaintCount count;
    shown.Row().installEventFilter(&count);
    shown.fragment->m_sequence[2] = shown.fragment->m_sequence[2] == 'A' ? 'C' : 'A';
    shown.pane->Refresh();
    QCoreApplication::processEvents();
    EXPECT_GT(count.paints, 0);
}

TEST(ChromoGraphWnd, AClickInTheTracesSelectsTheBaseInTheRowAndTheOwnersHearIt) {
    ShownPane p(kPaneRead);
    ASSERT_TRUE(p.created);
    const int base = 20;
    const int peak = p.fragment->GetChromData()->GetPeaks()[base];
    QTest::mouseClick(&p.Client(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(p.ClientX(peak), p.Client().height() / 2));
    int from = -1;
    int to = -1;
    p.pane->GetSelection(&from, &to);
    EXPECT_EQ(from, base);
    EXPECT_EQ(to, base);
    EXPECT_TRUE(p.pane->HasSelection());
    const auto heard = p.view.Records<notices::BaseRangeNotice>();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().first, base);
    EXPECT_EQ(p.frame.Records<notices::BaseRangeNotice>().size(), heard.size());
    // The caret after the base moves with the letters when the traces scroll.
    const int caretX = p.Row().CaretX();
    PaneWheel(p.Client(), QPoint(p.Client().width() / 2, 50), -120, Qt::NoModifier);
    EXPECT_NEAR(caretX - p.Row().CaretX(),
                p.Manager().PosToPixel(p.Manager().HorzScroll().GetScrollStep()), 1);
    // The click leaves no drag behind: moving over the row selects nothing more.
    QTest::mouseMove(&p.Row(), QPoint(p.RowX(base + 5), p.Row().height() / 2));
    p.pane->GetSelection(&from, &to);
    EXPECT_EQ(to, base);

    // The selection echo: the same range in either order reaches the row no more.
    p.pane->SetSelection(3, 5, false, true);
    const std::size_t notices = p.view.heard.size();
    p.pane->SetSelection(5, 3, false, true);
    p.pane->SetSelection(3, 5, false, true);
    EXPECT_EQ(p.view.heard.size(), notices);
    p.pane->SetSelection(-1, -1, false, true);
    EXPECT_FALSE(p.pane->HasSelection());
}

TEST(ChromoGraphWnd, CollapsesToTheLettersExpandsAndKeepsALargerZoomOnResize) {
    ShownPane p(kPaneRead);
    ASSERT_TRUE(p.created);
    CChromoGraphDataManager& m = p.Manager();
    const double fit = p.pane->GetFitZoom();
    p.pane->SetExpandedHeight(kPaneHeight);
    p.pane->ShowTraces(false);
    EXPECT_EQ(p.pane->GetHeight(), p.pane->GetBaseRowRect().height());
    EXPECT_DOUBLE_EQ(p.pane->GetZoom(), 1.0);
    EXPECT_EQ(m.GetScale(), m.GetPointCount());
    EXPECT_EQ(p.pane->GetPixelsPerBase(),
              chrom::RoundHalfAway(p.fragment->GetChromData()->GetSpacing()));
    p.pane->ShowTraces(true);
    EXPECT_EQ(p.pane->GetHeight(), kPaneHeight);
    EXPECT_DOUBLE_EQ(p.pane->GetZoom(), fit);
    // A zoom set by the owner stays over a resize; below the fit zoom it grows back.
    p.pane->ZoomStep(true);
    const double zoomed = p.pane->GetZoom();
    EXPECT_DOUBLE_EQ(zoomed, fit * chrom::kZoomStep);
    p.pane->resize(kPaneWidth - 100, kPaneHeight);
    EXPECT_DOUBLE_EQ(p.pane->GetZoom(), zoomed);
    p.pane->SetZoom(0.5);
    p.pane->resize(kPaneWidth, kPaneHeight);
    EXPECT_DOUBLE_EQ(p.pane->GetZoom(), p.pane->GetFitZoom());
    EXPECT_EQ(p.Row().width(), p.pane->GetBaseRowRect().width());
}

TEST(ChromoGraphWnd, PrintsTheTracesWithTheirLettersToPdf) {
    ShownPane p(kPaneRead);
    ASSERT_TRUE(p.created);
    const test_support::TempFolder folder;
    const std::string pdf = folder.path() + "/pane.pdf";
    // A strip holds what the pane shows: zoomed out, the read takes a page or two.
    p.pane->SetZoom(0.25);
    const platform::Result<int> printed = p.pane->PrintToPdf(pdf);
    ASSERT_TRUE(printed) << printed.reason();
    EXPECT_GE(printed.value(), 1);
    EXPECT_EQ(test_support::PdfPageCount(pdf), printed.value());
    EXPECT_FALSE(p.Manager().IsPrinting());
    const std::optional<QImage> rendered = chrom_testing::RenderFirstPdfPage(pdf, folder.path());
    if (!rendered) {
        GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed";
    }
    const QImage& page = *rendered;
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(CountColour(page, page.rect(), chrom::TraceColor('A')), 100);
    EXPECT_GT(CountColour(page, page.rect(), chrom::TraceColor('T')), 100);
}

// The texts a placeable metafile file draws, in order.
std::vector<std::string> MetafileTexts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto word = [&](std::size_t at) {
        return at + 2 <= bytes.size()
                   ? static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) |
                                              static_cast<unsigned char>(bytes[at + 1]) << 8)
                   : 0;
    };
    constexpr std::size_t kPlaceableHeader = 22;
    constexpr std::size_t kMetafileHeader = 18;
    std::vector<std::string> texts;
    for (std::size_t at = kPlaceableHeader + kMetafileHeader; at + 6 <= bytes.size();) {
        const std::size_t words = word(at) | word(at + 2) << 16;
        const std::size_t function = word(at + 4);
        if (function == 0x0521) {  // text out: length, text, y, x
            texts.push_back(bytes.substr(at + 8, word(at + 6)));
        } else if (function == 0x0A32) {  // text out at a place: y, x, length, options, ...
            const bool withRect = (word(at + 12) & 0x6) != 0;
            texts.push_back(bytes.substr(at + 14 + (withRect ? 8 : 0), word(at + 10)));
        }
        if (words == 0) {
            break;
        }
        at += words * 2;
    }
    return texts;
}

TEST(ChromoGraphWnd, APictureOfASelectionShowsTheSelectedBasesAcrossTheTraces) {
    ShownPane p(kPaneRead);
    ASSERT_TRUE(p.created);
    const test_support::TempFolder folder;
    const std::string limited = folder.path() + "/limited.wmf";
    const std::string whole = folder.path() + "/whole.wmf";
    p.Row().SetSelection(20, 22, false, false);
    ASSERT_TRUE(p.Row().ExportMetafileTo(true, limited).ok());
    ASSERT_TRUE(p.Row().ExportMetafileTo(false, whole).ok());
    // The base letters drawn first, one text each.
    const auto letters = [](const std::string& path) {
        std::string out;
        for (const std::string& text : MetafileTexts(path)) {
            if (text.size() != 1) {
                break;
            }
            out += text;
        }
        return out;
    };
    const std::string& bases = p.fragment->m_sequence;
    EXPECT_EQ(letters(limited), bases.substr(20, 3));
    const std::string shown = letters(whole);
    EXPECT_GT(shown.size(), 20U);
    EXPECT_EQ(shown, bases.substr(0, shown.size()));
}

TEST(ChromoGraphWnd, WithoutAChromatogramShowsTheNoticeAndAnswersNeutralValues) {
    CKySeqFrag bare;
    bare.m_name = "bare";
    bare.m_sequence = "ACGT";
    QWidget parent;
    parent.resize(400, 100);
    CChromoGraphWnd pane(&bare);
    ASSERT_TRUE(
        pane.Create(QRect(0, 0, 400, 100), &parent, std::make_unique<CChromoGraphDataManager>()));
    EXPECT_FALSE(pane.HasTraceData());
    EXPECT_EQ(pane.GetCaret(), -1);
    EXPECT_EQ(pane.GetPixelsPerBase(), -1);
    EXPECT_EQ(pane.GetUndoType(), baserow::UndoKind::kNone);
    EXPECT_FALSE(pane.CanCut());
    EXPECT_FALSE(pane.HasSelection());
    EXPECT_FALSE(pane.ProcessKey('A'));
    EXPECT_EQ(pane.GetLeadingBlanks(), 0);
    EXPECT_FALSE(pane.PrintToPdf("/nonexistent/x.pdf"));
    QImage image(pane.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pane.render(&painter);
    painter.end();
    // The notice's ink stands in the middle of the pane.
    EXPECT_GT(CountColour(image, QRect(100, 30, 200, 40), RGB(0, 0, 0)), 20);
    EXPECT_EQ(CountColour(image, QRect(0, 0, 400, 25), RGB(0, 0, 0)), 0);

    // A chromatogram without samples has nothing to draw either.
    CKySeqFrag empty;
    ObjectIdCounter ids;
    empty.CreateSyntheticChromatogram(ids);
    ASSERT_NE(empty.GetChromData(), nullptr);
    ASSERT_EQ(empty.GetChromData()->GetPointCount(), 0);
    CChromoGraphWnd emptyPane(&empty);
    ASSERT_TRUE(emptyPane.Create(QRect(0, 0, 400, 100), &parent,
                                 std::make_unique<CChromoGraphDataManager>()));
    EXPECT_FALSE(emptyPane.HasTraceData());

    // Without a fragment or a manager there is no pane.
    CChromoGraphWnd none(nullptr);
    EXPECT_FALSE(
        none.Create(QRect(0, 0, 10, 10), &parent, std::make_unique<CChromoGraphDataManager>()));
    CChromoGraphWnd noManager(&bare);
    EXPECT_FALSE(noManager.Create(QRect(0, 0, 10, 10), &parent, nullptr));
}

}  // namespace
}  // namespace graphs
