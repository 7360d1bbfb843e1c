#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "lanes/SorlCtrl.h"
#include "lanes/TextWnd.h"
#include "platform/draw/RecordingDc.h"
#include "platform/print/PrintJob.h"
#include "platform/qt/draw/PainterDc.h"

namespace {

using lanes::CRulerWnd;
using lanes::CScrollWnd;
using lanes::CSorlCtrl;
using lanes::CTextWnd;
using platform::RecordingDc;

// A device of 254 dots per inch: one device unit is a tenth of a millimetre, so a page in
// MM_LOMETRIC maps unit for unit with y turned over.
constexpr int kTenthMmDpi = 254;
constexpr double kPrintColumn = 30.0;

RecordingDc PageDc() {
    RecordingDc dc;
    dc.SetDeviceCaps(platform::LOGPIXELSX, kTenthMmDpi);
    dc.SetDeviceCaps(platform::LOGPIXELSY, kTenthMmDpi);
    dc.SetPrinting(true);
    dc.SetMapMode(platform::MM_LOMETRIC);
    return dc;
}

// A lane that wants each column's letter `offset` pixels into the column and counts how often it
// is asked.
class WishLane : public CTextWnd {
public:
    WishLane(int offset, int length)
        : CTextWnd("Wish", 0, std::string(length, 'N')), offset_(offset) {}
    int GetColumnX(int column) const override {
        ++asked;
        return offset_ < 0 ? -1 : static_cast<int>(GetZoom() * column) + offset_;
    }
    mutable int asked = 0;

private:
    int offset_;
};

class LanePrintTest : public ::testing::Test {
protected:
    // A ruler on top, then the lanes given, in a control of `width` pixels.
    CRulerWnd* Build(std::vector<std::unique_ptr<CScrollWnd>> lanes, int width = 600) {
        ctrl.resize(width, 300);
        auto ruler = std::make_unique<CRulerWnd>(lanes::kNoColor, "", 0);
        ruler->SetDisplayMode(lanes::kGroupTop);
        CRulerWnd* raw = ruler.get();
        ctrl.AddPane(std::move(ruler));
        for (auto& lane : lanes) {
            ctrl.AddPane(std::move(lane));
        }
        ctrl.Relayout(false);
        return raw;
    }
    static lanes::PrintLayout Layout(int firstColumn, int columns) {
        lanes::PrintLayout layout;
        layout.columnWidth = kPrintColumn;
        layout.pageHeight = 2000;
        layout.columnsPerSection = columns;
        layout.nameRight = 400;
        layout.labelRight = 600;
        layout.dataLeft = 605;
        layout.y = -110;
        layout.firstColumn = firstColumn;
        layout.section = 1;
        return layout;
    }

    CSorlCtrl ctrl;
    platform::CPrintInfo info;
};

std::vector<std::unique_ptr<CScrollWnd>> OneTextLane(std::string title, int start,
                                                     std::string text) {
    std::vector<std::unique_ptr<CScrollWnd>> out;
    out.push_back(std::make_unique<CTextWnd>(std::move(title), start, std::move(text)));
    return out;
}

const RecordingDc::Op* TextOp(const RecordingDc& dc, const std::string& text) {
    for (const RecordingDc::Op& op : dc.ops()) {
        if (op.kind == RecordingDc::Op::Kind::text && op.text.text == text) {
            return &op;
        }
    }
    return nullptr;
}

TEST_F(LanePrintTest, PrintFontFollowsTheScreenFontInTenthsOfAMillimetre) {
    CTextWnd lane("Read", 0, "ACGT");
    // A 16-pixel screen font prints as high as it shows: 16 / dpi inches.
    const int expected = 16 * 254 / lane.logicalDpiY();
    EXPECT_NEAR(lane.GetPrintFont().height, expected, 1);
    EXPECT_EQ(lane.GetPrintFont().faceName, "Courier New");
    CRulerWnd ruler(lanes::kNoColor, "", 0);
    EXPECT_EQ(ruler.GetPrintFont().height, -34);
    EXPECT_EQ(ruler.GetPrintFont().faceName, "MS Sans Serif");
    EXPECT_EQ(ruler.GetFont().height, 15);
}

TEST_F(LanePrintTest, TextLanePrintsItsLettersInTheirColumnsWithTitleAndNumber) {
    Build(OneTextLane("Read1", 5, "ACGT"));
    CScrollWnd* lane = ctrl.FindPaneByName("Read1");
    RecordingDc dc = PageDc();
    const int height = lane->GetHeightMM(-1);
    ASSERT_GT(height, 0);
    EXPECT_EQ(lane->PrintLane(dc, info, Layout(0, 10)), height);
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"A", "C", "G", "T", "Read1", "(1) "}));
    // Columns 5 to 8: each letter centred in its cell, the cell filled from y down by the
    // lane's printed height (device y grows downwards).
    const std::string letters = "ACGT";
    for (int i = 0; i < 4; ++i) {
        const RecordingDc::Op* op =
            TextOp(dc, std::string(1, letters[static_cast<std::size_t>(i)]));
        ASSERT_NE(op, nullptr);
        const int left = 605 + (5 + i) * 30;
        ASSERT_TRUE(op->text.clip.has_value());
        EXPECT_EQ(*op->text.clip, (CRect{left, 110, left + 30, 110 + height}));
        EXPECT_TRUE(op->text.background.has_value());
        EXPECT_NEAR((op->rect.left + op->rect.right) / 2, left + 15, 1);
        EXPECT_EQ(op->text.font.faceName, "Courier New");
    }
    // Title right-aligned at the name column's edge, number at the number column's edge.
    EXPECT_EQ(TextOp(dc, "Read1")->rect.right, 400);
    EXPECT_EQ(TextOp(dc, "(1) ")->rect.right, 600);
}

TEST_F(LanePrintTest, PrintedHeightAndLabelsFollowStylesAndCap) {
    struct Case {
        const char* name;
        unsigned removeStyle;
        unsigned addStyle;
        unsigned ctrlStyle;
        int cap;
        bool capped;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {"plain", 0, 0, 0, 2000, false, {"Read1", "(1) "}},
        {"left out of printing", 0, lanes::kLaneNotPrinted, 0, 2000, false, {}},
        {"no title", lanes::kLaneShowsTitle, 0, 0, 2000, false, {"(1) "}},
        {"fit mode prints no number", 0, 0, lanes::kStyleFit, 2000, false, {"Read1"}},
        {"capped at the page", 0, 0, 0, 5, true, {"Read1", "(1) "}},
    };
    Build(OneTextLane("Read1", 5, "ACGT"));
    CScrollWnd* lane = ctrl.FindPaneByName("Read1");
    const int full = lane->GetHeightMM(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned oldLane = lane->LaneStyle();
        lane->ModifyLaneStyle(c.removeStyle, c.addStyle);
        const unsigned oldCtrl = ctrl.GetStyle();
        ctrl.ModifyStyle(0, c.ctrlStyle);
        RecordingDc dc = PageDc();
        lanes::PrintLayout layout = Layout(0, 10);
        layout.pageHeight = c.cap;
        const int expected = (c.addStyle & lanes::kLaneNotPrinted) != 0 ? 0
                             : c.capped                                 ? c.cap
                                                                        : full;
        EXPECT_EQ(lane->PrintLane(dc, info, layout), expected);
        std::vector<std::string> labels;
        for (const std::string& text : dc.Texts()) {
            if (text.size() > 1) {
                labels.push_back(text);
            }
        }
        EXPECT_EQ(labels, c.labels);
        lane->SetLaneStyle(oldLane);
        ctrl.ModifyStyle(~0u, oldCtrl);
    }
}

TEST_F(LanePrintTest, NumberLabelShowsTheResidueAtTheSectionStart) {
    Build(OneTextLane("Read1", 10, std::string(10, 'A')));
    CScrollWnd* lane = ctrl.FindPaneByName("Read1");
    const std::vector<std::pair<int, std::string>> cases = {{0, "(1) "},
                                                            {15, "(6) "},
                                                            {25,
                                                             "(\x95"
                                                             "10) "}};
    for (const auto& [first, label] : cases) {
        RecordingDc dc = PageDc();
        lane->PrintLane(dc, info, Layout(first, 10));
        EXPECT_EQ(dc.Texts().back(), label) << first;
    }
}

TEST_F(LanePrintTest, LettersFollowTheColumnWishOfTheLastLane) {
    std::vector<std::unique_ptr<CScrollWnd>> lanes;
    lanes.push_back(std::make_unique<CTextWnd>("Read1", 0, "ACGT"));
    auto ignored = std::make_unique<WishLane>(1, 4);
    auto wish = std::make_unique<WishLane>(3, 4);
    WishLane* ignoredRaw = ignored.get();
    WishLane* wishRaw = wish.get();
    lanes.push_back(std::move(ignored));
    lanes.push_back(std::move(wish));
    Build(std::move(lanes));
    ASSERT_GT(ctrl.View().GetScale(), 0.0);
    CScrollWnd* read = ctrl.FindPaneByName("Read1");
    EXPECT_EQ(ctrl.BroadcastToPanes(2), static_cast<int>(ctrl.View().GetScale() * 2) + 3);

    // On a page the wish of 3 pixels becomes tenths of a millimetre into the column.
    const int offset = read->QueryPrintColumnX(2);
    EXPECT_EQ(offset, 3 * 254 / read->logicalDpiX());
    RecordingDc page = PageDc();
    read->PrintLane(page, info, Layout(0, 4));
    const RecordingDc::Op* g = TextOp(page, "G");
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR((g->rect.left + g->rect.right) / 2, 605 + 2 * 30 + offset, 1);

    // A full paint asks only the last lane, at most once per painted column of each lane.
    ignoredRaw->asked = 0;
    wishRaw->asked = 0;
    ctrl.grab();
    EXPECT_EQ(ignoredRaw->asked, 0);
    EXPECT_GT(wishRaw->asked, 0);
    EXPECT_LE(wishRaw->asked, 3 * 4);
}

TEST_F(LanePrintTest, RulerPrintsEndNumbersAndStepsBetween) {
    CRulerWnd* ruler = Build(OneTextLane("Read1", 0, std::string(130, 'A')));
    ASSERT_EQ(ctrl.GetLength(), 130);
    RecordingDc dc = PageDc();
    lanes::PrintLayout layout = Layout(0, 60);
    layout.dataLeft = 500;
    const int height = ruler->GetHeightMM(-1);
    EXPECT_EQ(ruler->PrintLane(dc, info, layout), height);
    // The first and last column's numbers, then every tenth column but those less than a step
    // before the end; the ruler has no title but prints its number.
    EXPECT_EQ(dc.Texts(),
              (std::vector<std::string>{"1", "60", "10", "20", "30", "40", "50", "(1) "}));
    EXPECT_EQ(TextOp(dc, "1")->rect.left, 500);
    EXPECT_EQ(TextOp(dc, "60")->rect.right, 500 + 60 * 30);
    EXPECT_NEAR((TextOp(dc, "10")->rect.left), 500 + 9 * 30, 0);
    // The base line a tenth of the height above the bottom, the ticks a millimetre up from it.
    const int baseY = 110 + height - height / 10;
    std::vector<std::string> lines;
    for (const std::string& line : dc.Log()) {
        if (line.rfind("line", 0) == 0) {
            lines.push_back(line);
        }
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "line 500," + std::to_string(baseY) + " 2300," + std::to_string(baseY));
    EXPECT_EQ(lines[1], "line 770," + std::to_string(baseY) + " 770," + std::to_string(baseY - 10));

    // The last section of 10 columns shows its first and last numbers only.
    dc.Clear();
    layout.firstColumn = 120;
    ruler->PrintLane(dc, info, layout);
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"121", "130", "(121) "}));
    EXPECT_EQ(TextOp(dc, "130")->rect.right, 500 + 10 * 30);
}

TEST_F(LanePrintTest, PictureDrawsLanesUpwardsFromTheLaneTop) {
    CRulerWnd* ruler = Build(OneTextLane("Read1", 2, "ACGT"));
    CScrollWnd* read = ctrl.FindPaneByName("Read1");
    RecordingDc dc;
    dc.SetMapMode(platform::MM_ANISOTROPIC);
    dc.SetWindowExt(1, -1);
    dc.SetViewportExt(1, 1);
    lanes::CopyLayout layout;
    layout.columnWidth = 10.0;
    layout.columns = 8;
    layout.nameWidth = 60;
    layout.labelWidth = 90;
    layout.dataLeft = 95;
    layout.laneTop = 0;
    EXPECT_EQ(ruler->DrawForPicture(dc, layout), ruler->GetHeight());
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"1", "6", "(1)"}));
    dc.Clear();
    layout.laneTop = -ruler->GetHeight();
    EXPECT_EQ(read->DrawForPicture(dc, layout), read->GetHeight());
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"A", "C", "G", "T", "Read1", "(1)"}));
    const RecordingDc::Op* a = TextOp(dc, "A");
    ASSERT_TRUE(a->text.clip.has_value());
    EXPECT_EQ(*a->text.clip,
              (CRect{115, ruler->GetHeight(), 125, ruler->GetHeight() + read->GetHeight()}));
    EXPECT_EQ(TextOp(dc, "Read1")->rect.right, 60);
    EXPECT_EQ(TextOp(dc, "(1)")->rect.right, 90);
}

// A ruler and two text lanes printed into an image of 254 dots per inch: one pixel per tenth
// of a millimetre.
TEST_F(LanePrintTest, RulerAndTextLanesPrintIntoAnImage) {
    std::vector<std::unique_ptr<CScrollWnd>> lanes;
    lanes.push_back(std::make_unique<CTextWnd>("Read1", 0, std::string(40, 'W')));
    lanes.push_back(std::make_unique<CTextWnd>("Read2", 20, std::string(20, 'W')));
    CRulerWnd* ruler = Build(std::move(lanes));
    QImage image(2000, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    std::vector<int> tops;
    {
        QPainter painter(&image);
        platform::PainterDc dc(painter, true);
        dc.SetMapMode(platform::MM_LOMETRIC);
        lanes::PrintLayout layout = Layout(0, 40);
        int y = -20;
        for (CScrollWnd* lane : ctrl.Lanes().All()) {
            layout.y = y;
            tops.push_back(-y);
            y -= lane->PrintLane(dc, info, layout);
        }
    }
    const int rulerHeight = ruler->GetHeightMM(-1);
    const auto inkIn = [&](int left, int top, int right, int bottom) {
        int ink = 0;
        for (int py = top; py < bottom; ++py) {
            for (int px = left; px < right; ++px) {
                ink += qGray(image.pixel(px, py)) < 160 ? 1 : 0;
            }
        }
        return ink;
    };
    // The ruler's base line in the tick colour across the section.
    const int baseY = tops[0] + rulerHeight - rulerHeight / 10;
    EXPECT_EQ(image.pixel(605 + 100, baseY), QColor(0, 127, 0).rgb());
    EXPECT_EQ(image.pixel(605 + 40 * 30 - 5, baseY), QColor(0, 127, 0).rgb());
    // The first lane shows letters in its first and last column; the second lane's first
    // twenty columns are empty, its later ones hold letters.
    const int read1 = tops[1];
    const int read2 = tops[2];
    const int h = ctrl.FindPaneByName("Read1")->GetHeightMM(-1);
    EXPECT_GT(inkIn(605, read1, 605 + 30, read1 + h), 0);
    EXPECT_GT(inkIn(605 + 39 * 30, read1, 605 + 40 * 30, read1 + h), 0);
    EXPECT_EQ(inkIn(605, read2, 605 + 20 * 30, read2 + h), 0);
    EXPECT_GT(inkIn(605 + 20 * 30, read2, 605 + 21 * 30, read2 + h), 0);
    // Nothing right of the section.
    EXPECT_EQ(inkIn(605 + 40 * 30 + 2, 0, 2000, 400), 0);
    // Titles in the name column.
    EXPECT_GT(inkIn(100, read1, 400, read1 + h), 0);
}

// The control's sections on pages: four reads of 130 columns.
class SectionPrintTest : public LanePrintTest {
protected:
    void SetUp() override {
        std::vector<std::unique_ptr<CScrollWnd>> reads;
        for (const char* name : {"Read1", "Read2", "Read3", "Read4"}) {
            reads.push_back(std::make_unique<CTextWnd>(name, 0, std::string(130, 'A')));
        }
        Build(std::move(reads));
        info.m_rectDraw = {0, 0, 2100, 2970};
    }
    // The texts of more than one letter printed, in order.
    static std::vector<std::string> Labels(const RecordingDc& dc) {
        std::vector<std::string> labels;
        for (const std::string& text : dc.Texts()) {
            if (text.size() > 1 && text.find_first_not_of("0123456789") != std::string::npos) {
                labels.push_back(text);
            }
        }
        return labels;
    }
};

TEST_F(SectionPrintTest, StackedPageHoldsItsSectionsBelowTheHeaderBand) {
    // Default margins: 1 mm top margin and a 10 mm header band, 5 mm section titles.
    EXPECT_EQ(ctrl.Print().GetPrintTopMargin() + ctrl.Print().GetHeaderHeight(), 110);
    EXPECT_EQ(ctrl.Print().GetSectionTitleHeight(), 50);
    lanes::PrintLayout layout = Layout(0, 60);
    layout.sectionsPerPage = 3;
    layout.sections = ctrl.Print().GetSectionCount(60);
    ASSERT_EQ(layout.sections, 3);
    RecordingDc dc = PageDc();
    ctrl.Print().PrintStackedPage(dc, info, layout);
    // Each section: its title, the ruler's number, then every read's title and number.
    std::vector<std::string> expected;
    const std::pair<const char*, const char*> sections[] = {
        {" Section 1", "(1) "}, {" Section 2", "(61) "}, {" Section 3", "(121) "}};
    for (const auto& [title, number] : sections) {
        expected.push_back(title);
        expected.push_back(number);
        for (const char* name : {"Read1", "Read2", "Read3", "Read4"}) {
            expected.push_back(name);
            expected.push_back(number);
        }
    }
    EXPECT_EQ(Labels(dc), expected);
    // The first title stands at the top of the body, right of the data.
    const RecordingDc::Op* title = TextOp(dc, " Section 1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.top, 110);
    EXPECT_EQ(title->rect.right, 2100 - 100);
}

// Every page of a split section stands under the section's title, below the header band, and
// shows the ruler of its columns above its lanes.
TEST_F(SectionPrintTest, SplitSectionGoesOnWithTheLaneThatDidNotFitUnderItsRuler) {
    const int lane = ctrl.FindPaneByName("Read1")->GetHeightMM(-1);
    const int ruler = ctrl.Lanes().All().front()->GetHeightMM(-1);
    const int title = ctrl.Print().GetSectionTitleHeight();
    const int body = ctrl.Print().GetPrintTopMargin() + ctrl.Print().GetHeaderHeight();
    ASSERT_GT(lane, 0);
    lanes::PrintLayout layout = Layout(0, 100);
    // The title, the ruler and two reads fill each page.
    layout.pageHeight = title + ruler + 2 * lane;
    ASSERT_EQ(ctrl.Print().GetSplitPageCount(layout.pageHeight), 2);
    layout.pagesPerSection = 2;
    layout.sections = ctrl.Print().GetSectionCount(100);
    ASSERT_EQ(layout.sections, 2);
    struct Case {
        int page;
        std::vector<std::string> names;
        const char* title;
        const char* stop;
        const char* number;
        std::vector<std::string> rulerEnds;
    };
    const Case cases[] = {
        {1, {"Read1", "Read2"}, " Section 1", "Read3", "(1) ", {"1", "100"}},
        {2, {"Read3", "Read4"}, " Section 1", nullptr, "(1) ", {"1", "100"}},
        {3, {"Read1", "Read2"}, " Section 2", "Read3", "(101) ", {"101", "130"}},
        {4, {"Read3", "Read4"}, " Section 2", nullptr, "(101) ", {"101", "130"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        RecordingDc dc = PageDc();
        ctrl.Print().PrintPagedSection(dc, info, layout, c.page);
        std::vector<std::string> names;
        for (const std::string& label : Labels(dc)) {
            if (label.rfind("Read", 0) == 0) {
                names.push_back(label);
            }
        }
        EXPECT_EQ(names, c.names);
        const RecordingDc::Op* heading = TextOp(dc, c.title);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->rect.top, body);
        EXPECT_EQ(TextOp(dc, c.page <= 2 ? " Section 2" : " Section 1"), nullptr);
        for (const std::string& end : c.rulerEnds) {
            EXPECT_NE(TextOp(dc, end), nullptr) << end;
        }
        // The ruler's number label, then the reads': all of them under the title band.
        int numbers = 0;
        for (const RecordingDc::Op& op : dc.ops()) {
            if (op.kind == RecordingDc::Op::Kind::text && op.text.text == c.number) {
                ++numbers;
                EXPECT_GE(op.rect.top, body + title);
            }
        }
        EXPECT_EQ(numbers, 3);
        EXPECT_EQ(ctrl.Print().GetStopLane(), c.stop ? ctrl.FindPaneByName(c.stop) : nullptr);
    }
}

}  // namespace
