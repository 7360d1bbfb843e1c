#pragma once

// The record grid's look: its style bits, the header, row and selector sizes, whether the header,
// the selector and the grid lines show, the face colour and the fonts of titles and cells. The
// grid model lays out and paints by these; the owner sets them before filling the grid.

#include <cstdint>

#include "platform/draw/DrawTypes.h"

namespace uikit {

// Style bits of the grid.
enum GridStyle : std::uint32_t {
    GS_INSERT = 0x0001,
    GS_DELETE = 0x0004,
    GS_SELECTCOLUMNS = 0x0010,
    GS_SELECTROWS = 0x0020,
    GS_SIZECOLUMNS = 0x0040,
    GS_SIZEROWS = 0x0080,
    GS_HSCROLL = 0x0100,
    GS_RECORDBAR = 0x0200,
    GS_CONTEXTMENU = 0x0400,
};

// The grid's fonts as the kit makes them: height -10, normal weight, proof quality, a variable
// pitch Swiss face.
platform::LogFont GridDefaultFont();

class GridLook {
public:
    GridLook();

    // Returns the style before.
    std::uint32_t SetStyle(std::uint32_t style);
    std::uint32_t GetStyle() const { return style_; }
    // Returns the style after.
    std::uint32_t ModifyStyle(std::uint32_t remove, std::uint32_t add);

    void SetRowHeight(int h) { rowHeight_ = h; }
    void SetHeaderHeight(int h) { headerHeight_ = h; }
    int GetRowHeight() const { return rowHeight_; }
    // The effective header height and selector width: 0 for a part that does not show.
    int HeaderHeight() const { return showHeader_ ? headerHeight_ : 0; }
    int SelectorWidth() const { return showSelector_ ? selectorWidth_ : 0; }
    bool ShowsHeader() const { return showHeader_; }
    bool ShowsGridLines() const { return showGridLines_; }

    void SetFaceColor(COLORREF color) { face_ = color; }
    COLORREF GetFaceColor() const { return face_; }
    const platform::LogFont& GetHeaderFont() const { return headerFont_; }
    const platform::LogFont& GetCellFont() const { return cellFont_; }

private:
    static constexpr int kDefaultHeaderHeight = 18;
    static constexpr int kDefaultRowHeight = 18;
    static constexpr int kDefaultSelectorWidth = 19;

    std::uint32_t style_ = 0;
    int headerHeight_ = kDefaultHeaderHeight;
    int rowHeight_ = kDefaultRowHeight;
    int selectorWidth_ = kDefaultSelectorWidth;
    bool showHeader_ = true;
    bool showSelector_ = true;
    bool showGridLines_ = true;
    COLORREF face_ = RGB(192, 192, 192);
    platform::LogFont headerFont_;
    platform::LogFont cellFont_;
};

}  // namespace uikit
