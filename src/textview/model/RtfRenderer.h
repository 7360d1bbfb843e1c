#pragma once

// Measures and draws one line of the outline's small RTF dialect on a drawing context: plain
// characters, braces for groups and backslash control words for weight, slant, underline,
// colours, faces, sizes, raised and lowered text, tabs, line breaks, hidden variants and
// macros. The text is cut into runs of one font, offset and colour pair; each run is measured
// or drawn with one text call. A layout pass stores every run's place so that a later drawing
// pass puts the runs exactly where they were measured. Measuring and drawing cut runs at the
// same places, so a layout measured once draws all of its text.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/DeviceContext.h"

namespace textview {

// The place of every run of one measured line, relative to its rectangle: x from the left
// edge, y as the height above the bottom edge. A caller moves the whole line by moving the
// rectangle.
struct RtfLayout {
    CRect rect;
    std::vector<CPoint> starts;  // bottom-left of each run
    std::vector<CPoint> ends;    // top-right of each run
    int RunCount() const { return static_cast<int>(starts.size()); }
    void Offset(int dx, int dy) {
        rect.left += dx;
        rect.right += dx;
        rect.top += dy;
        rect.bottom += dy;
    }
};

// What a pass reports; the callers use whatever was measured or drawn in any case.
enum class RtfError {
    none = 0,
    groupOverflowOrExtraRun = 1,  // an 11th open group, or more runs drawn than measured
    trailingBackslash = 2,
    unknownWord = 3,
    unmatchedClose = 4,
    unclosedGroups = 5,
};

class RtfRenderer {
public:
    // Mode flags.
    static constexpr unsigned kDraw = 1;
    static constexpr unsigned kTrueType = 2;
    static constexpr unsigned kTenPointBase = 4;
    static constexpr unsigned kFixedOverhang = 8;
    static constexpr unsigned kResetWidth = 16;
    static constexpr unsigned kLayout = 32;
    // The flags the outline's paragraphs measure and draw with.
    static constexpr unsigned kParagraphFlags = kTenPointBase | kFixedOverhang;
    static constexpr int kMacroCount = 17;
    static constexpr int kMaxGroupDepth = 10;

    RtfRenderer();

    // Each setter returns the previous value.
    unsigned SetFlags(unsigned flags);
    // The colour of the word "cf<n>"; nullopt when there is no such word.
    std::optional<COLORREF> SetColorWord(int n, COLORREF color);

    // Layout measuring: fills `layout` (which must be fresh) with the line's runs.
    RtfError MeasureLayout(platform::DeviceContext& dc, std::string_view text,
                           const platform::LogFont& font, RtfLayout& layout);
    // The same, and the byte offset in `text` of the first character of every run.
    RtfError MeasureLayoutIndexed(platform::DeviceContext& dc, std::string_view text,
                                  const platform::LogFont& font, RtfLayout& layout,
                                  std::vector<int>& runStarts);
    // Draws each run at its place in the (moved) layout.
    RtfError DrawLayout(platform::DeviceContext& dc, std::string_view text,
                        const platform::LogFont& font, const RtfLayout& layout);
    // Flowing measure: the bounding rectangle with the first line's bottom-left at (0, 0).
    RtfError Measure(platform::DeviceContext& dc, std::string_view text,
                     const platform::LogFont& font, CRect& out);
    // Flowing draw: the first line starts at the rectangle's left edge with its bottom on the
    // rectangle's bottom less `lift`.
    RtfError Draw(platform::DeviceContext& dc, std::string_view text, const platform::LogFont& font,
                  const CRect& rect, int lift);

private:
    struct GroupState {
        platform::LogFont font;
        int pendingOffset = 0;
        COLORREF text = 0;
        COLORREF background = 0;
        bool hidden = false;
        bool caps = false;
        bool vertical = false;
    };
    struct Pass;
    enum class Handler;
    struct Word {
        std::string name;
        Handler handler;
        int arg;
    };

    // One pass: measuring fills `layout`; drawing from a layout reads `placed`.
    RtfError Run(platform::DeviceContext& dc, std::string_view text, const platform::LogFont& font,
                 RtfLayout& layout, std::vector<int>* runStarts, const RtfLayout* placed = nullptr);
    void Parse(Pass& pass, std::string_view text, int baseOffset) const;
    void ApplyWord(Pass& pass, const Word& word) const;
    void Output(Pass& pass, char c, int offset) const;
    void EndRun(Pass& pass) const;
    void ApplyPending(Pass& pass) const;
    void SetFace(Pass& pass, int index) const;
    void SetSize(Pass& pass, int tenths) const;
    void SetOffset(Pass& pass, int tenths) const;
    void Plain(Pass& pass) const;

    unsigned flags_ = kTrueType;
    std::array<std::optional<std::string>, kMacroCount> macros_;
    std::vector<Word> words_;
};

}  // namespace textview
