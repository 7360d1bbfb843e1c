#include "seqviewer/model/ViewerFonts.h"

#include <gtest/gtest.h>

#include "platform/draw/FixedPitchFont.h"
#include "platform/draw/RecordingDc.h"

namespace SequenceViewer {
namespace {

TEST(ViewerFonts, TheNumberMarginIsSevenLettersOfTheSymbolsDefaultFont) {
    ViewerFonts fonts;
    EXPECT_EQ(fonts.NumberMargin(), 0);  // not measured yet
    // A bold symbol font of another size, made first, does not set the margin's measure.
    fonts.GetFont(fonts.SequenceFace(), 2 * kDefaultSize, kStyleBold);
    platform::RecordingDc dc;
    fonts.MeasureNumberMargin(dc);
    const platform::LogFont& font = fonts.DefaultFont().Font();
    EXPECT_EQ(font.height, -kDefaultSize);
    EXPECT_EQ(fonts.NumberMargin(), platform::FixedPitchTextExtent(font, "MMMMMMM").cx);
}

}  // namespace
}  // namespace SequenceViewer
