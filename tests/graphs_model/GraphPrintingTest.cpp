// The graph manager's printing and pictures without windows: graphs distributed over pages,
// the default page geometry, the footer's sides on odd and even pages, a printed page, and
// placeable metafile files of exactly their size, coarser where 16 bits do not hold them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "GraphTestSupport.h"
#include "graphs/model/PrintLayout.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace graphs {
namespace {

using testing::ManagerFixture;

constexpr int kScreenDpi = 96;

platform::RecordingDc Printer() {
    platform::RecordingDc printer;
    printer.SetPrinting(true);
    printer.SetDeviceCaps(platform::LOGPIXELSX, 600);
    printer.SetDeviceCaps(platform::LOGPIXELSY, 600);
    printer.SetDeviceCaps(platform::HORZRES, 4800);
    printer.SetDeviceCaps(platform::VERTRES, 6300);
    return printer;
}

TEST(GraphPrinting, GraphsGoOnPagesAndTallOnesAreCut) {
    struct Case {
        std::vector<std::pair<int, int>> graphs;  // top and bottom
        int limit;
        int pages;
        // Per graph in the order added: its page and its rectangle's top and bottom there.
        std::vector<std::array<int, 3>> placed;
    };
    const Case cases[] = {
        {{{0, 200}, {200, 400}}, 500, 1, {{1, 0, 200}, {1, 200, 400}}},
        // Together above the limit: two pages, each starting at 0.
        {{{0, 200}, {200, 400}}, 300, 2, {{1, 0, 200}, {2, 0, 200}}},
        // Taller than the limit: cut, on a page of its own when it does not start the page.
        {{{0, 500}}, 300, 1, {{1, 0, 300}}},
        {{{0, 100}, {100, 600}}, 300, 2, {{1, 0, 100}, {2, 0, 300}}},
        // Scrolled above the window's top: still laid out, from the smallest top.
        {{{-150, 50}, {50, 250}}, 1000, 1, {{1, 0, 200}, {1, 200, 400}}},
    };
    for (const Case& c : cases) {
        ManagerFixture f;
        std::vector<CDatagram*> graphs;
        for (const auto& [top, bottom] : c.graphs) {
            CDatagram* g = f.Add("graph");
            g->SetRect(0, top, 600, bottom - top);
            graphs.push_back(g);
        }
        platform::RecordingDc printer = Printer();
        CPrintLayout layout(&f.manager);
        ASSERT_TRUE(layout.Initialize(printer, std::nullopt));
        layout.SetPageHeightLimit(c.limit);
        ASSERT_TRUE(layout.Paginate(true));
        EXPECT_EQ(layout.GetPageCount(), c.pages);
        // The graph added first is output last on its page.
        for (std::size_t i = 1; i < layout.Entries().size(); ++i) {
            const PrintEntry& a = layout.Entries()[i - 1];
            const PrintEntry& b = layout.Entries()[i];
            EXPECT_TRUE(a.page < b.page || (a.page == b.page && a.order > b.order));
        }
        for (std::size_t i = 0; i < graphs.size(); ++i) {
            const auto it = std::find_if(layout.Entries().begin(), layout.Entries().end(),
                                         [&](const PrintEntry& e) { return e.graph == graphs[i]; });
            ASSERT_NE(it, layout.Entries().end());
            EXPECT_EQ((std::array<int, 3>{it->page, it->rect.top, it->rect.bottom}), c.placed[i])
                << c.limit << " graph " << i;
        }
    }
}

TEST(GraphPrinting, PagesHaveDefaultMarginsHeaderAndFooterWithoutPageSetup) {
    ManagerFixture f;
    f.Add("First graph");
    f.Add("Second graph");
    platform::RecordingDc printer = Printer();
    platform::CAnisotropicDC wrapper(&printer, true);
    platform::CPrintInfo info;
    ASSERT_TRUE(f.manager.PreparePrinting(&wrapper, &info));
    const CPrintLayout& layout = *f.manager.GetPrintLayout();
    // 0.75 inch at the sides, 0.5 inch at the top and bottom, in screen pixels.
    EXPECT_EQ(layout.GetMargins(), (CRect{72, 48, 72, 48}));
    EXPECT_EQ(layout.GetPageSize(), (CSize{4800 * kScreenDpi / 600, 6300 * kScreenDpi / 600}));
    const CRect header = f.manager.GetHeaderRect(&info);
    const CRect footer = f.manager.GetFooterRect(&info);
    EXPECT_EQ(header, (CRect{72, 48, 768 - 72, 48 + 38}));
    EXPECT_EQ(footer, (CRect{72, 1008 - 48 - 29, 768 - 72, 1008 - 48}));
    EXPECT_EQ(info.GetMaxPage(), 1);

    printer.Clear();
    f.manager.PrintPage(&printer, &info);
    const std::vector<std::string> texts = printer.Texts();
    for (const char* text : {"Task depended header", "First graph", "Second graph", "Page 1"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    EXPECT_TRUE(f.manager.Settings().IsScreenOutput());
    f.manager.EndPrinting(&info);
    EXPECT_EQ(f.manager.GetPrintLayout(), nullptr);
}

TEST(GraphPrinting, ThePrintsPageSetupGivesTheMargins) {
    ManagerFixture f;
    f.Add("First graph");
    platform::RecordingDc printer = Printer();
    platform::CAnisotropicDC wrapper(&printer, true);
    platform::CPrintInfo info;
    platform::CPageSetupInfo setup;
    setup.marginLeft = 1000;
    setup.marginTop = 250;
    setup.marginRight = 500;
    setup.marginBottom = 2000;
    info.SetPageSetup(setup);
    ASSERT_TRUE(f.manager.PreparePrinting(&wrapper, &info));
    EXPECT_EQ(f.manager.GetPrintLayout()->GetMargins(), (CRect{96, 24, 48, 192}));
    EXPECT_EQ(f.manager.GetHeaderRect(&info).top, 24);
    f.manager.EndPrinting(&info);
}

TEST(GraphPrinting, TheFooterPutsTheDateOutsideOnOddAndEvenPages) {
    ManagerFixture f;
    platform::RecordingDc dc;
    platform::CAnisotropicDC wrapper(&dc, true);
    const CRect footer{10, 500, 600, 530};
    for (const int page : {1, 2}) {
        platform::CPrintInfo info;
        info.m_nCurPage = page;
        dc.Clear();
        f.manager.DrawFooter(&wrapper, &info, footer);
        ASSERT_EQ(dc.ops().size(), 2u);
        const auto& left = dc.ops()[0].text;
        const auto& right = dc.ops()[1].text;
        const std::string number = "Page " + std::to_string(page);
        EXPECT_EQ(left.topLeft.x, footer.left);
        EXPECT_EQ((page == 1 ? right : left).text, number);
        EXPECT_EQ(right.topLeft.x + dc.GetTextExtent(right.text).cx, footer.right);
    }
}

std::vector<unsigned char> FileBytes(const std::string& path) {
    const std::string bytes = test_support::FileContents(path);
    return {bytes.begin(), bytes.end()};
}

int WordAt(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

TEST(GraphPrinting, PicturesAreExactPlaceableMetafilesCoarserWhenLarge) {
    struct Case {
        int height;
        int unitsPerInch;
    };
    // 14 × the millimetres of a 96-dot screen: 20 000 pixels would need 74 000 units.
    const Case cases[] = {{300, 254}, {20000, 0}};
    for (const Case& c : cases) {
        ManagerFixture f;
        CDatagram* g = f.Add("graph");
        g->SetRect(0, 0, 600, c.height);
        const test_support::TempFolder folder;
        const std::string path = folder.path() + "/graphs.wmf";
        const platform::Status saved = f.manager.Picture().SaveToFile(path, false);
        ASSERT_TRUE(saved) << saved.reason();
        const std::vector<unsigned char> bytes = FileBytes(path);
        ASSERT_GT(bytes.size(), 40u);
        const int units = WordAt(bytes, 14);
        const int bottom = WordAt(bytes, 12);
        if (c.unitsPerInch != 0) {
            EXPECT_EQ(units, c.unitsPerInch);
        } else {
            EXPECT_LT(units, 254);
            EXPECT_LE(bottom, 32767);
        }
        // The picture's height in units: 14 × its millimetres at 254 units per inch; a coarser
        // unit keeps it.
        const double inches = 14.0 * c.height * 203 / 768 / 254;
        EXPECT_NEAR(static_cast<double>(bottom) / units, inches, inches * 0.02) << c.height;
        int checksum = 0;
        for (std::size_t at = 0; at < 20; at += 2) {
            checksum ^= WordAt(bytes, at);
        }
        EXPECT_EQ(WordAt(bytes, 20), checksum);
        const std::size_t words = static_cast<std::size_t>(WordAt(bytes, 28)) |
                                  (static_cast<std::size_t>(WordAt(bytes, 30)) << 16);
        EXPECT_EQ(bytes.size(), 22 + 2 * words);
        EXPECT_EQ(f.window.beeps, 0);
    }
    // Only the selected graphs, with none selected: nothing written, and no beep.
    ManagerFixture f;
    f.Add("graph");
    f.manager.DeselectAll();
    const test_support::TempFolder folder;
    const std::string path = folder.path() + "/none.wmf";
    EXPECT_FALSE(f.manager.Picture().SaveToFile(path, true));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(f.window.beeps, 0);
}

}  // namespace
}  // namespace graphs
