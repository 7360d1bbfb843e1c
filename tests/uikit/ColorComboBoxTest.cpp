/*
 * Checks the colour combo box: which colour each item holds, how a colour is looked up among the
 * items, and the order in which two item colours compare.
 */
#include <gtest/gtest.h>

#include "uikit/ColorComboBox.h"
#include "uikit/model/KitDrawing.h"

using uikit::CColorBox;
using uikit::CColorComboBoxEx;
using uikit::CLR_AUTOMATIC_ITEM;
using uikit::PaletteRgb;

namespace {

std::vector<COLORREF> Standard() {
    const auto& p = uikit::StandardPalette();
    return {p.begin(), p.end()};
}

TEST(ColorComboBoxTest, ItemsFollowThePaletteThenAutomatic) {
    for (bool automatic : {false, true}) {
        CColorComboBoxEx combo(Standard(), automatic);
        ASSERT_EQ(combo.count(), automatic ? 17 : 16);
        for (int i = 0; i < 16; ++i) {
            // Items hold the PaletteRgb form of the palette's colours, not the plain value. The
            // automatic item, when asked for, comes last at index 16.
            EXPECT_EQ(combo.GetItemColor(i), PaletteRgb(Standard()[static_cast<std::size_t>(i)]))
                << i;
        }
        if (automatic) {
            EXPECT_EQ(combo.GetItemColor(16), CLR_AUTOMATIC_ITEM);
        }
    }
    CColorComboBoxEx empty(std::vector<COLORREF>{}, false);
    EXPECT_EQ(empty.count(), 0);
}

TEST(ColorComboBoxTest, APlainColourFindsNoPaletteItem) {
    CColorComboBoxEx combo(Standard(), false);
    combo.SelectColor(PaletteRgb(RGB(255, 0, 0)));
    EXPECT_EQ(combo.currentIndex(), 2);
    // The same red without the palette form matches no item, and the failed lookup also clears the
    // selection made just before.
    combo.SelectColor(RGB(255, 0, 0));
    EXPECT_EQ(combo.currentIndex(), -1);
    std::vector<std::uint32_t> colors;
    // A false result does not mean an empty list: all 16 colours are still delivered.
    EXPECT_FALSE(combo.GetColors(colors));
    EXPECT_EQ(colors.size(), 16u);
}

TEST(ColorComboBoxTest, ItemsCompareGreysFirst) {
    const auto grey = PaletteRgb(RGB(128, 128, 128));
    const auto red = PaletteRgb(RGB(255, 0, 0));
    // The result is -1, 0 or 1. Greys come before red, and among greys black comes before the
    // lighter one.
    EXPECT_EQ(CColorBox::CompareColorItems(grey, grey), 0);
    EXPECT_EQ(CColorBox::CompareColorItems(grey, red), -1);
    EXPECT_EQ(CColorBox::CompareColorItems(red, grey), 1);
    EXPECT_EQ(CColorBox::CompareColorItems(PaletteRgb(RGB(0, 0, 0)), grey), -1);
}

}  // namespace
