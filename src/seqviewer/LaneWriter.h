#pragma once

// The text and RTF output of a viewer's lanes: the sink, the format, the RTF colour table and
// which positions a selection-only export writes. Line ends are written as CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/DrawTypes.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {

class CSeqManager;

class CLaneWriter {
public:
    enum Format : std::uint16_t { formatText = 1, formatRtf = 2 };

    // Writes into `sink`; any format other than text and RTF writes bare symbols.
    CLaneWriter(const CSeqManager& viewer, std::string& sink, std::uint16_t format)
        : viewer_(viewer), sink_(sink), format_(format) {}

    const CSeqManager& Viewer() const { return viewer_; }
    std::uint16_t GetFormat() const { return format_; }

    // Appends the colour and answers its index (no duplicate check).
    int AddColour(COLORREF colour);
    // The index of the first equal colour; 0 when absent.
    int FindColour(COLORREF colour) const;
    const std::vector<COLORREF>& Colours() const { return colours_; }

    // Writes the text, every "\n" as "\r\n".
    void Write(std::string_view text);

    // Writes only positions first..last (inclusive), or, when the range wraps, those from
    // first on and up to last; the others become blanks.
    void SetSelectionOnly(int first, int last, bool wraps = false) {
        selectionOnly_ = true;
        selectionFirst_ = first;
        selectionLast_ = last;
        wraps_ = wraps;
    }
    // Whether the export writes the symbol at the position.
    bool Writes(int position) const {
        if (!selectionOnly_) {
            return true;
        }
        return wraps_ ? (position >= selectionFirst_ || position <= selectionLast_)
                      : (selectionFirst_ <= position && position <= selectionLast_);
    }

private:
    const CSeqManager& viewer_;
    std::string& sink_;
    std::uint16_t format_;
    std::vector<COLORREF> colours_;
    bool selectionOnly_ = false;
    int selectionFirst_ = -1;
    int selectionLast_ = -1;
    bool wraps_ = false;
};

// The integer right-aligned in `width` characters.
std::string PaddedNumber(int value, std::size_t width);

}  // namespace SequenceViewer
