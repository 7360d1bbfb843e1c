#pragma once

// What the editable base row needs from the chromatogram window's data manager that hosts it:
// besides the edit services (the fragment, the notify windows, the trailing blanks, the guard
// questions), the mapping between data positions and pixels, scrolling, the letters' font, the
// alignment queries of a contig row and the picture export. The data manager implements it;
// tests fake it.

#include <cstdint>
#include <string>

#include "baserow/model/RowEditHost.h"
#include "platform/InputCodes.h"
#include "platform/Result.h"
#include "platform/draw/DrawTypes.h"
#include "records/contigwin/DocumentNotices.h"

namespace baserow {

// The scroll requests the row makes, in the shared scroll codes: a line left (LineUp) or right
// (LineDown), or to a position (ThumbPosition).
using RowScroll = platform::ScrollCode;

class BaseRowHost : public RowEditHost {
public:
    // The number of data positions (trace samples and the blanks around them).
    virtual std::int32_t GetPointCount() const = 0;
    // The first data position in view; the blank positions before the trace.
    virtual std::int32_t GetFirstVisible() const = 0;
    virtual std::int32_t GetLeadingBlanks() const = 0;
    // The pixel width of the whole data range.
    virtual std::int32_t GetScale() const = 0;
    // A data position counted from the first visible one to a pixel of the row, and back.
    virtual std::int32_t PosToPixel(std::int32_t position) const = 0;
    virtual std::int32_t PixelToPos(std::int32_t pixel) const = 0;
    // The data positions one scroll line moves.
    virtual std::int32_t GetScrollStep() const = 0;
    virtual void SetScrollStep(std::int32_t step) = 0;
    virtual bool HasHorzScrollBar() const = 0;
    // The horizontal scroll position; 0 without a scroll bar.
    virtual std::int32_t GetScrollPos() const = 0;
    // Scrolls (a line, or to the position), tells the notify windows and repaints the traces
    // and the row.
    virtual void ScrollTo(RowScroll code, std::int32_t position) = 0;
    // Repaints the traces over the data positions from..to.
    virtual void InvalidateRange(std::int32_t from, std::int32_t to) = 0;
    // Repaints the band under the graphs.
    virtual void RedrawBand() = 0;
    // The font of the letters (the data manager's font 0).
    virtual platform::LogFont GetFont0() const = 0;
    // The alignment control's block selection and caret column for a contig row; false when
    // nobody answers.
    virtual bool QueryAlignmentOffset(notices::AlignmentOffsetQuery& query) = 0;
    virtual bool QueryAlignmentCaret(notices::AlignmentCaretQuery& query) = 0;
    // While set, the traces draw the base letters in the row's place (pictures, printing).
    virtual void SetExportFlag(bool on) = 0;
    // Selects data positions from..to in every graph (-1, -1 clears); a limited picture shows
    // only the selection.
    virtual void SetDataSelection(std::int32_t from, std::int32_t to) = 0;
    // Writes the traces as a placeable Windows metafile, or puts the picture on the clipboard.
    virtual platform::Status SaveToFile(const std::string& path, bool limited) = 0;
    virtual platform::Status CopyPictureToClipboard(bool limited) = 0;
};

}  // namespace baserow
