// Printed outlines: where blocks land on pages, how many pages an outline takes, and the print
// job run page by page on a recording context.

#include "textview/model/OutlinePrinting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/draw/DrawTypes.h"
#include "platform/draw/RecordingDc.h"
#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/TVOutputStream.h"

namespace {

using namespace textview;

// Pages of 100 units below a 55-unit header.
constexpr int kPage = 100;

// Every case is placed once for each target page from 0 to 3. The offset differs by target, but
// the running position must come out the same, so a page can be printed by walking the outline
// again from the start.
TEST(OutlinePagination, ABlockAsTallAsAPageAtAPagesTopStaysOnThatPage) {
    platform::RecordingDc dc;
    struct Case {
        int running;
        int height;
        int page;  // where the block lands
        int runningAfter;
    };
    const Case cases[] = {
        {0, 100, 0, 100},    // exactly a page, at the first page's top
        {200, 100, 2, 300},  // the same further down
        {0, 250, 0, 100},    // taller than a page: cut at the page's end
        {30, 100, 1, 200},   // not at a top: the next page, which it fills
        {30, 70, 1, 170},    // exactly the space left: the next page
        {30, 69, 0, 99},
    };
    for (const Case& c : cases) {
        for (int target = 0; target < 4; ++target) {
            // A fresh context for each target keeps one placement from moving the running position
            // of the next.
            CTVPrintContext context(dc, 40, 20, 5, 55, 40);
            context.pageHeight = kPage;
            context.running = c.running;
            context.targetPage = target;
            const int offset = context.PlaceBlock(c.height);
            // A block that lands on another page reports -1. Otherwise the offset is the header's
            // 55 plus the distance into the page: running 30 on page 0 gives 85. A block pushed
            // from 30 to page 1 would give 30 - 100 = -70, so it is clamped to 0 and starts at 55.
            const int expected =
                target != c.page ? -1 : 55 + std::max(0, c.running - c.page * kPage);
            EXPECT_EQ(offset, expected) << c.running << "+" << c.height << " on " << target;
            EXPECT_EQ(context.running, c.runningAfter) << c.running << "+" << c.height;
        }
    }
}

// Content that ends exactly on a page boundary does not open another page: 100 units take one page
// and 101 take two. No content still counts as one page.
TEST(OutlinePagination, PagesCountTheContentWithoutATrailingEmptyPage) {
    struct Case {
        int running;
        int pages;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {99, 1}, {100, 1}, {101, 2}, {300, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(OutlinePageCount(c.running, kPage), c.pages) << c.running;
    // A page height of 0 cannot divide the content, and the answer is one page.
    EXPECT_EQ(OutlinePageCount(50, 0), 1);
}

// Stands in for the printer and records the texts drawn. NewPage comes between pages, so newPages
// is one less than the pages printed and the last page leaves no entry in pageEnds.
class PageTarget : public platform::PrintTarget {
public:
    PageTarget() {
        dc.SetDeviceCaps(platform::LOGPIXELSX, 300);
        dc.SetDeviceCaps(platform::LOGPIXELSY, 300);
        dc.SetPrinting(true);
    }
    platform::DeviceContext& Dc() override { return dc; }
    // A letter page at 300 dots an inch.
    CRect PageRect() const override { return {0, 0, 2550, 3300}; }
    bool NewPage() override {
        ++newPages;
        // This is a running total over the whole job, so it doubles as the index one past the
        // ending page's last text.
        pageEnds.push_back(dc.Texts().size());
        return true;
    }
    platform::RecordingDc dc;
    int newPages = 0;
    // The number of texts drawn when each page ended.
    std::vector<std::size_t> pageEnds;
};

class OutlinePrint : public ::testing::Test {
protected:
    void Fill(int lines) {
        // The root has to be open, because a closed group contributes none of its children.
        root.Open();
        CBaseTVOutputStream out(root);
        out.OpenFolder("Lines");
        for (int i = 0; i < lines; ++i)
            out.AddLine("line " + std::to_string(i));
        out.Close();
    }
    // Returns the number of pages printed. Without a setup the job runs with the default one.
    int Print(const std::string& header = "Title",
              std::optional<platform::CPageSetupInfo> setup = std::nullopt) {
        OutlinePrintJob job(&root, header, "");
        platform::CPrintInfo info;
        info.SetPageSetup(std::move(setup));
        return platform::RunPrintJob(job, info, target);
    }
    int CountText(const std::string& text) const {
        const auto texts = target.dc.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    textview_test::Resources r;
    CGroupPar root{r.resources};
    PageTarget target;
};

TEST_F(OutlinePrint, AShortOutlinePrintsOnePageWithItsBanners) {
    Fill(3);
    EXPECT_EQ(Print(), 1);
    EXPECT_EQ(target.newPages, 0);
    for (const char* text : {"Lines", "line 0", "line 2"})
        EXPECT_EQ(CountText(text), 1) << text;
    // The page setup's default footer carries the page number.
    const auto texts = target.dc.Texts();
    // The default footer has more text before the page number, so the match is on the ending and
    // not on the whole string.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.ends_with(" Page 1"); }),
              1);
}

TEST_F(OutlinePrint, ThePrintsPageSetupGivesTheBanners) {
    Fill(3);
    platform::CPageSetupInfo setup;
    setup.marginLeft = setup.marginRight = 1000;
    setup.marginTop = setup.marginBottom = 250;
    // In the banners &f becomes the job's header and &p the page number, while &r and &c leave no
    // text behind: "Lab &f&r" prints as "Lab Title" and "Sheet &p&c" as "Sheet 1".
    setup.header = "Lab &f&r";
    setup.footer = "Sheet &p&c";
    EXPECT_EQ(Print("Title", setup), 1);
    EXPECT_EQ(CountText("Lab Title"), 1);
    EXPECT_EQ(CountText("Sheet 1"), 1);
    EXPECT_EQ(CountText("line 0"), 1);
}

TEST_F(OutlinePrint, ALongOutlinePrintsEveryLineOnceAndNoPageWithoutLines) {
    const int lines = 200;
    Fill(lines);
    const int pages = Print();
    EXPECT_GE(pages, 3);
    EXPECT_EQ(target.newPages, pages - 1);
    const std::vector<std::string> texts = target.dc.Texts();
    for (int i = 0; i < lines; ++i)
        EXPECT_EQ(CountText("line " + std::to_string(i)), 1) << i;
    std::vector<std::size_t> ends = target.pageEnds;
    // The last page ends without a NewPage call, so its end is added by hand.
    ends.push_back(texts.size());
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
        // Looks at the texts from begin up to but not including end. The prefix is "line " in
        // lower case with its space, so neither the folder caption "Lines" nor the banners can
        // make a page pass.
        EXPECT_TRUE(std::any_of(texts.begin() + static_cast<std::ptrdiff_t>(begin),
                                texts.begin() + static_cast<std::ptrdiff_t>(end),
                                [](const std::string& t) { return t.rfind("line ", 0) == 0; }))
            << "page ending at text " << end;
        begin = end;
    }
}

TEST_F(OutlinePrint, AnEmptyOutlinePrintsOnePage) {
    root.Open();
    EXPECT_EQ(Print(), 1);
    // A job without any root paragraph still prints one page, as an open root without children
    // does.
    OutlinePrintJob nothing(nullptr, "", "");
    platform::CPrintInfo info;
    EXPECT_EQ(platform::RunPrintJob(nothing, info, target), 1);
}

}  // namespace
