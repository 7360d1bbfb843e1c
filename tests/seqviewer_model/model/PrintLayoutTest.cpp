#include "seqviewer/model/PrintLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/draw/RecordingDc.h"

namespace SequenceViewer {
namespace {

// A letter page, 8 by 11 inches, at 600 dots per inch.
platform::RecordingDc LetterPrinter() {
    platform::RecordingDc dc;
    dc.SetDeviceCaps(platform::LOGPIXELSX, 600);
    dc.SetDeviceCaps(platform::LOGPIXELSY, 600);
    dc.SetDeviceCaps(platform::HORZRES, 8 * 600);
    dc.SetDeviceCaps(platform::VERTRES, 11 * 600);
    return dc;
}

// The page in screen pixels between the margins, with the header band under the top margin and
// the footer band over the bottom one, at the screen's resolution whatever the printer's.
TEST(PrintLayout, PageMarginsAndBandsInScreenPixels) {
    platform::CPageSetupInfo inch = platform::DefaultPageSetup();
    inch.marginLeft = inch.marginTop = inch.marginRight = inch.marginBottom = 1000;
    const struct {
        const char* setup;
        int screenDpi;
        std::optional<platform::CPageSetupInfo> pageSetup;
        CRect printRect;
        CRect header;
        CRect footer;
    } cases[] = {
        // 0.75 inch left and right, 0.5 inch at the top and bottom; bands of 0.4 and 0.3 inch.
        {"none", 96, std::nullopt, {72, 48, 696, 1008}, {72, 48, 696, 86}, {72, 979, 696, 1008}},
        {"an inch",
         144,
         inch,
         {144, 144, 1008, 1440},
         {144, 144, 1008, 202},
         {144, 1397, 1008, 1440}},
    };
    for (const auto& c : cases) {
        platform::RecordingDc printer = LetterPrinter();
        CPrintLayout layout;
        EXPECT_TRUE(layout.Prepare(printer, c.screenDpi, c.screenDpi, c.pageSetup)) << c.setup;
        EXPECT_EQ(layout.printRect, c.printRect) << c.setup;
        EXPECT_EQ(layout.HeaderBand(), c.header) << c.setup;
        EXPECT_EQ(layout.FooterBand(), c.footer) << c.setup;
    }
}

TEST(PrintLayout, RibbonsArePagedBetweenTheBands) {
    platform::RecordingDc printer = LetterPrinter();
    CPrintLayout layout;
    ASSERT_TRUE(layout.Prepare(printer, 96, 96, std::nullopt));
    // 893 pixels between the bands hold eight ribbons of 100.
    layout.Paginate(layout.HeaderBand(), layout.FooterBand(), RibbonGrid(1000, 50),
                    [](int) { return 100; });
    EXPECT_EQ(layout.printRect, (CRect{72, 86, 696, 979}));
    EXPECT_EQ(layout.pageStarts, (std::vector<int>{0, 400, 800}));
}

TEST(PrintLayout, APrinterWithoutAResolutionIsRefused) {
    platform::RecordingDc printer = LetterPrinter();
    printer.SetDeviceCaps(platform::LOGPIXELSX, 0);
    CPrintLayout layout;
    EXPECT_FALSE(layout.Prepare(printer, 96, 96, std::nullopt));
}

}  // namespace
}  // namespace SequenceViewer
