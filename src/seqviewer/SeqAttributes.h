#pragma once

// The sequence viewer's attributes of ranges: faces, sizes, styles and colours given to ranges
// of symbols, and the translations shown under them, kept in the viewer's attribute list. Each
// setter takes its range in either order; on a circular sequence from > to runs across the
// origin, and each added attribute counts as a change. The getters say what a range shows. The
// viewer owns one, hands it itself as its AttributesHost, and hands the attributes out as
// `Attributes()`.

#include <optional>
#include <string>
#include <utility>

#include "platform/draw/DeviceContext.h"

namespace SequenceViewer {

class CPropList;
class ViewerCaret;

// The look of a range as the font commands show and take it; each part may be unset.
struct FontDescription {
    std::string face;  // empty: mixed faces
    int style = 0;
    bool styleValid = false;
    int size = 0;
    bool sizeValid = false;
    COLORREF colour = 0;
    bool colourValid = false;
};

// What the attributes need of the viewer: its attribute list, the sequence's length and
// topology, the caret and the selection, the default face and size, the count of changes and
// the relayout.
class AttributesHost {
public:
    virtual ~AttributesHost() = default;

    virtual CPropList& GetPropList() = 0;
    virtual const CPropList& GetPropList() const = 0;
    virtual int GetLength() const = 0;
    virtual bool IsCircular() const = 0;
    // The caret and the selection.
    virtual const ViewerCaret& Caret() const = 0;
    virtual int GetCaretPosition() const = 0;
    virtual const std::string& SequenceFace() const = 0;
    virtual int DefaultSize() const = 0;
    virtual void AddChange(int delta) = 0;
    // Drops every ribbon and lays the window out again; repaints when asked.
    virtual void Relayout(bool redraw) = 0;
};

class SeqAttributes {
public:
    // The viewer must outlive its attributes.
    explicit SeqAttributes(AttributesHost& viewer) : viewer_(viewer) {}
    SeqAttributes(const SeqAttributes&) = delete;
    SeqAttributes& operator=(const SeqAttributes&) = delete;

    void SetFontName(int from, int to, const std::string& face);
    void SetFontMask(int from, int to, int bit, bool on);
    void SetFontSize(int from, int to, int size);
    void SetFontColor(int from, int to, COLORREF colour);
    // Every valid part, with one relayout.
    void SetFont(int from, int to, const FontDescription& description);
    // Removes faces, sizes, styles or colours (kKinds… bits) over the range.
    void ClearAtributes(int from, int to, int kinds);
    void SetXLAT(int from, int to, int frame);
    // A translation of the range on the direct strand or, read from its end, the other.
    void SetXLATForStrand(int from, int to, bool complementary);
    void ClearAllXLAT();
    // Whether some range has a translation.
    bool HasXLAT() const;

    // The setters over the selection; nothing without one.
    void SetSelectionFontName(const std::string& face);
    void SetSelectionFontMask(int bit, bool on);
    void SetSelectionFontSize(int size);
    void SetSelectionFontColor(COLORREF colour);
    void SetSelectionFont(const FontDescription& description);

    // What the range shows (a wrapped circular range both of its parts).
    FontDescription GetFontDescription(int from, int to) const;
    // Over the selection, or at the caret without one.
    bool GetFontMask(int bit) const;
    // -1 for mixed sizes.
    int GetFontSize() const;
    // The face, the default one where none is given; nothing for mixed faces, or without a
    // sequence.
    std::optional<std::string> GetFontNameString() const;

private:
    // Adds the attribute item over from..to, split in two across the origin.
    template <class MakeItem>
    void AddOverRange(int from, int to, const MakeItem& make);
    void AfterAttributeChange();
    // The range the font getters look at: the selection, else the caret's position.
    std::optional<std::pair<int, int>> FontRange() const;
    // The selection, ordered unless it runs across the origin; nothing without one.
    std::optional<std::pair<int, int>> Selection() const;

    AttributesHost& viewer_;
    bool batchUpdate_ = false;
};

}  // namespace SequenceViewer
