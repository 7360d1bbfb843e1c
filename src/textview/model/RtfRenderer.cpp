/*
 * Splits backslash markup into runs that share one font, colour and offset, and measures or draws
 * them. The constructor fills the word and macro tables; each public measure or draw call sets its
 * mode in flags_ and enters Run, which keeps the state in a Pass. Parse sends characters to Output
 * and most words to ApplyWord, which notes changes as pending. The next visible character applies
 * them, after EndRun has measured or drawn what was gathered under the old settings. DrawLayout
 * takes run positions from a layout, so it needs the text, font and flags that layout was measured
 * with.
 */
#include "textview/model/RtfRenderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/draw/MulDiv.h"

namespace textview {

using platform::DeviceContext;
using platform::LogFont;

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kTenPoints = 10;
// Sizes and offsets in the word table are tenths of the base height: with a base of 20, size 12
// gives a height of 24 and offset -1 lowers by 2.
constexpr int kTenthsDivisor = 10;
constexpr int kOverhangDivisor = 20;
constexpr int kColorCount = 16;
constexpr COLORREF kPlainText = 0x000000;
constexpr COLORREF kPlainBackground = 0xFFFFFF;
constexpr int kPlainFace = 2;
constexpr int kPlainSize = 10;
constexpr int kSubSize = 7;
constexpr int kSubOffset = -1;
constexpr int kSuperOffset = 2;
constexpr int kBulletMacro = 8;
constexpr int kCheckBoxMacro = 9;
constexpr int kFirstEmptyMacro = 10;
constexpr int kLastEmptyMacro = 15;

// Pending changes, applied at the next character.
constexpr unsigned kPendingBackground = 1;
constexpr unsigned kPendingText = 2;
constexpr unsigned kPendingFont = 4;
constexpr unsigned kPendingOffset = 8;

constexpr COLORREF kColors[kColorCount] = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0,
};

// trueTypeIndex is the row to use instead when TrueType is asked for. TrueType rows name
// themselves, so one lookup is enough: row 2 leads to 5, and 5 to 5.
struct FaceEntry {
    const char* face;
    std::uint8_t pitchAndFamily;
    std::uint8_t charSet;
    bool trueType;
    int trueTypeIndex;
};

// The row number is the n of the fn words. The macros and kPlainFace use these numbers too, so a
// row moved or inserted changes the meaning of existing markup.
constexpr FaceEntry kFaces[] = {
    {"Tms Rmn", 0x12, 0, false, 4},
    {"Symbol", 0x12, 2, true, 1},
    {"Helv", 0x22, 0, false, 5},
    {"Courier", 0x31, 0, false, 11},
    {"Times New Roman", 0x12, 0, true, 4},
    {"Arial", 0x22, 0, true, 5},
    {"MS Serif", 0x12, 0, false, 4},
    {"MS Sans Serif", 0x22, 0, false, 5},
    {"", 0x20, 0, false, 5},
    {"", 0x20, 0, false, 5},
    {"System", 0x22, 0, false, 5},
    {"Courier New", 0x31, 0, true, 11},
    {"", 0x20, 0, false, 5},
    {"Wingdings", 0x07, 2, true, 13},
};
constexpr int kFaceCount = static_cast<int>(std::size(kFaces));

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

enum class RtfRenderer::Handler {
    outputChar,
    weight,
    italic,
    underline,
    strike,
    caps,
    hidden,
    textColor,
    backColor,
    face,
    size,
    offset,
    sub,
    super,
    plain,
    tab,
    lineBreak,
    variant,
    vertical,
    macro,
};

// Everything that lasts for one Run only. The state member is what the markup asks for, while
// currentOffset and the context's font and colours are what the gathered characters use; pending
// marks where the two may differ.
struct RtfRenderer::Pass {
    DeviceContext* dc = nullptr;
    bool draw = false;
    bool layoutMode = false;
    bool trueType = false;
    bool fixedOverhang = false;
    // -1 where y grows downwards, 1 where it grows upwards. Adding ydir * h to a y therefore moves
    // it up by h in either case.
    int ydir = -1;
    int savedBkMode = 0;
    LogFont savedFont;
    bool fontSelected = false;
    int baseHeight = 0;
    int currentOffset = 0;
    int x = 0;
    int y = 0;
    int left = 0;  // of the rectangle runs start from
    int minY = 0;
    int maxY = 0;
    int right = 0;
    std::string run;
    int runOffset = 0;  // of the run's first character in the text
    unsigned pending = 0;
    GroupState state;
    std::vector<GroupState> stack;
    RtfLayout* layout = nullptr;        // filled when measuring
    const RtfLayout* placed = nullptr;  // read when drawing from a layout
    std::vector<int>* runStarts = nullptr;
    int drawnRuns = 0;
    RtfError error = RtfError::none;

    bool Measuring() const { return !draw; }
    int LineHeight() const { return std::abs(state.font.height); }
};

RtfRenderer::RtfRenderer() {
    macros_[kBulletMacro] = std::string("{\\f1 \xB7}");
    macros_[kCheckBoxMacro] =
        std::string("{\\*0\\f13\\fs24\\dn2\\cf4 \xA8}{\\*1\\f13\\fs24\\dn2\\cf4 \xFE}");
    for (int i = kFirstEmptyMacro; i <= kLastEmptyMacro; ++i)
        macros_[static_cast<std::size_t>(i)] = std::string();

    const auto add = [this](std::string name, Handler handler, int arg) {
        words_.push_back({std::move(name), handler, arg});
    };
    add("\\", Handler::outputChar, '\\');
    add("{", Handler::outputChar, '{');
    add("}", Handler::outputChar, '}');
    const char* quotes[] = {"lquote", "rquote", "ldblquote", "rdblquote",
                            "bullet", "endash", "emdash"};
    // The seven characters lie next to each other from 0x91 in the Windows-1252 code page, in this
    // order; emdash becomes 0x91 + 6 = 0x97.
    for (int i = 0; i < 7; ++i)
        add(quotes[i], Handler::outputChar, 0x91 + i);
    const std::pair<const char*, Handler> toggles[] = {
        {"b", Handler::weight},      {"i", Handler::italic},  {"ul", Handler::underline},
        {"strike", Handler::strike}, {"caps", Handler::caps}, {"v", Handler::hidden},
    };
    // Words are looked up by their whole name with its digits, so each accepted form needs its own
    // entry; \b and \b0 exist, \b1 is unknown.
    for (const auto& [name, handler] : toggles) {
        add(name, handler, 1);
        add(std::string(name) + "0", handler, 0);
    }
    for (int n = 1; n <= kColorCount; ++n)
        add("cf" + std::to_string(n), Handler::textColor, static_cast<int>(kColors[n - 1]));
    for (int n = 1; n <= kColorCount; ++n)
        add("cb" + std::to_string(n), Handler::backColor, static_cast<int>(kColors[n - 1]));
    for (int n = 0; n < kFaceCount; ++n)
        add("f" + std::to_string(n), Handler::face, n);
    const std::pair<const char*, int> sizes[] = {
        {"fs14", 7}, {"fs16", 8},  {"fs18", 9},  {"fs20", 10}, {"fs22", 11},
        {"fs", 12},  {"fs24", 12}, {"fs28", 14}, {"fs30", 15}, {"fs32", 16}};
    for (const auto& [name, tenths] : sizes)
        add(name, Handler::size, tenths);
    const std::pair<const char*, int> offsets[] = {
        {"up8", 4}, {"up", 3},   {"up6", 3},  {"up4", 2},  {"up2", 1}, {"up0", 0},
        {"dn0", 0}, {"dn2", -1}, {"dn4", -2}, {"dn6", -3}, {"dn", -3}, {"dn8", -4}};
    for (const auto& [name, tenths] : offsets)
        add(name, Handler::offset, tenths);
    add("sub", Handler::sub, 0);
    add("super", Handler::super, 0);
    add("plain", Handler::plain, 0);
    add("\t", Handler::tab, 0);
    add("tab", Handler::tab, 0);
    add("\n", Handler::lineBreak, 0);
    add("line", Handler::lineBreak, 0);
    for (int n = 0; n <= 7; ++n)
        add("*" + std::to_string(n), Handler::variant, n);
    add("dir0", Handler::vertical, 0);
    add("dir1", Handler::vertical, 1);
    for (int n = 0; n <= 7; ++n)
        add("ch" + std::to_string(n), Handler::macro, n);
    add("chbul", Handler::macro, kBulletMacro);
    add("chcdbox", Handler::macro, kCheckBoxMacro);
}

// Returns the earlier flags so a caller can put them back. The measure and draw calls overwrite
// kDraw and kLayout themselves; the other flags stay in force.
unsigned RtfRenderer::SetFlags(unsigned flags) {
    return std::exchange(flags_, flags);
}

// Changes the colour of word cfn for later passes and returns the one it had; cbn keeps its own.
// Numbers outside 1 to 16 have no word and give nullopt.
std::optional<COLORREF> RtfRenderer::SetColorWord(int n, COLORREF color) {
    const std::string name = "cf" + std::to_string(n);
    for (Word& word : words_) {
        if (word.name == name)
            return static_cast<COLORREF>(std::exchange(word.arg, static_cast<int>(color)));
    }
    return std::nullopt;
}

RtfError RtfRenderer::MeasureLayout(DeviceContext& dc, std::string_view text, const LogFont& font,
                                    RtfLayout& layout) {
    flags_ = (flags_ & ~kDraw) | kLayout;
    return Run(dc, text, font, layout, nullptr);
}

// runStarts gets one offset for each run, at the same index as the layout's starts and ends, so a
// run can be traced back to its place in the text.
RtfError RtfRenderer::MeasureLayoutIndexed(DeviceContext& dc, std::string_view text,
                                           const LogFont& font, RtfLayout& layout,
                                           std::vector<int>& runStarts) {
    flags_ = (flags_ & ~kDraw) | kLayout;
    runStarts.clear();
    return Run(dc, text, font, layout, &runStarts);
}

// Positions are relative to the left and bottom of layout.rect, so moving that rectangle moves the
// whole text. Run needs a layout to refer to, but does not write to unused while drawing.
RtfError RtfRenderer::DrawLayout(DeviceContext& dc, std::string_view text, const LogFont& font,
                                 const RtfLayout& layout) {
    flags_ |= kDraw | kLayout;
    RtfLayout unused;
    return Run(dc, text, font, unused, nullptr, &layout);
}

RtfError RtfRenderer::Measure(DeviceContext& dc, std::string_view text, const LogFont& font,
                              CRect& out) {
    flags_ &= ~(kDraw | kLayout);
    RtfLayout layout;
    const RtfError error = Run(dc, text, font, layout, nullptr);
    out = layout.rect;
    return error;
}

RtfError RtfRenderer::Draw(DeviceContext& dc, std::string_view text, const LogFont& font,
                           const CRect& rect, int lift) {
    flags_ = (flags_ | kDraw) & ~kLayout;
    RtfLayout layout;
    layout.rect = rect;
    layout.rect.bottom -= lift;
    return Run(dc, text, font, layout, nullptr);
}

RtfError RtfRenderer::Run(DeviceContext& dc, std::string_view text, const LogFont& font,
                          RtfLayout& layout, std::vector<int>* runStarts, const RtfLayout* placed) {
    Pass pass;
    pass.dc = &dc;
    pass.draw = (flags_ & kDraw) != 0;
    pass.layoutMode = (flags_ & kLayout) != 0;
    pass.trueType = (flags_ & kTrueType) != 0;
    pass.fixedOverhang = (flags_ & kFixedOverhang) != 0;
    const int mapMode = dc.GetMapMode();
    pass.ydir = mapMode == platform::MM_TEXT || mapMode == 0 ? -1 : 1;
    pass.savedBkMode = pass.layoutMode ? dc.SetBkMode(platform::TRANSPARENT) : -1;
    // The font is recorded here but not selected. Text before the first font change is measured
    // and drawn with whatever the context holds, so the caller selects the same font beforehand.
    pass.state.font = font;
    pass.baseHeight =
        (flags_ & kTenPointBase) != 0
            ? platform::MulDiv(kTenPoints, dc.GetDeviceCaps(platform::LOGPIXELSY), kPointsPerInch)
            : font.height;
    // The colours the pass starts from are the context's; it leaves those of its last run.
    pass.state.text = dc.GetTextColor();
    pass.state.background = dc.GetBkColor();
    // Width 0 lets the system choose the width that belongs to the height; only layout passes
    // without kResetWidth keep the given one.
    if ((flags_ & kResetWidth) != 0 || !pass.layoutMode)
        pass.state.font.width = 0;
    pass.layout = &layout;
    pass.placed = placed != nullptr ? placed : &layout;
    pass.runStarts = runStarts;
    if (pass.Measuring()) {
        layout.rect = {};
        layout.starts.clear();
        layout.ends.clear();
    } else if (!pass.layoutMode) {
        pass.left = layout.rect.left;
        pass.x = layout.rect.left;
        pass.y = layout.rect.bottom;
    }

    Parse(pass, text, -1);
    // The last run has no following change to push it out.
    EndRun(pass);

    if (pass.fontSelected)
        dc.SelectFont(pass.savedFont);
    if (pass.savedBkMode >= 0)
        dc.SetBkMode(pass.savedBkMode);
    if (pass.Measuring()) {
        const int bottom = pass.ydir < 0 ? pass.maxY : pass.minY;
        const int top = pass.ydir < 0 ? pass.minY : pass.maxY;
        // Layout positions become heights above the lowest edge. In MM_TEXT, two lines of 16-high
        // text with a line step of 20 start at y 0 and 20 and span -16 to 20; the starts become 20
        // and 0, and the height 36.
        if (pass.layoutMode) {
            for (CPoint& p : layout.starts)
                p.y = pass.ydir * (p.y - bottom);
            for (CPoint& p : layout.ends)
                p.y = pass.ydir * (p.y - bottom);
            const int height = pass.ydir * (top - bottom);
            layout.rect = {0, 0, pass.right == 0 ? 1 : pass.right, height == 0 ? 1 : height};
        } else {
            layout.rect = {0, top, pass.right, bottom};
        }
    }
    // Replaces an error noted earlier; in general the last one is reported, since parsing goes on
    // after each.
    if (!pass.stack.empty())
        pass.error = RtfError::unclosedGroups;
    return pass.error;
}

// Works through the text, with a NUL ending it early. fixedOffset is -1 for the text itself; for a
// macro it is the position of the word that called it, which the macro's characters take over, so
// run offsets point into the caller's text. A macro shares the pass, so changes it makes outside a
// group last beyond it.
void RtfRenderer::Parse(Pass& pass, std::string_view text, int fixedOffset) const {
    std::size_t i = 0;
    while (i < text.size() && text[i] != '\0') {
        const char c = text[i];
        const int offset = fixedOffset >= 0 ? fixedOffset : static_cast<int>(i);
        if (c == '\\') {
            if (i + 1 >= text.size() || text[i + 1] == '\0') {
                pass.error = RtfError::trailingBackslash;
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            if (IsWordChar(text[end])) {
                while (end < text.size() && IsWordChar(text[end]))
                    ++end;
            } else {
                ++end;
                while (end < text.size() && IsDigit(text[end]))
                    ++end;
            }
            const std::string_view name = text.substr(i + 1, end - i - 1);
            i = end;
            // One blank belongs to the word as its end: \b x gives x, and a second blank would be
            // printed.
            if (i < text.size() && text[i] == ' ')
                ++i;
            const auto word = std::find_if(words_.begin(), words_.end(),
                                           [&](const Word& w) { return w.name == name; });
            if (word == words_.end()) {
                pass.error = RtfError::unknownWord;
                continue;
            }
            if (word->handler == Handler::outputChar)
                Output(pass, static_cast<char>(word->arg), offset);
            else if (word->handler == Handler::macro) {
                const auto& macro = macros_[static_cast<std::size_t>(word->arg)];
                if (macro)
                    Parse(pass, *macro, offset);
            } else {
                ApplyWord(pass, *word);
            }
            continue;
        }
        if (c == '{') {
            if (static_cast<int>(pass.stack.size()) >= kMaxGroupDepth)
                pass.error = RtfError::groupOverflowOrExtraRun;
            else
                pass.stack.push_back(pass.state);
        } else if (c == '}') {
            if (pass.stack.empty()) {
                pass.error = RtfError::unmatchedClose;
            } else {
                const GroupState saved = std::move(pass.stack.back());
                pass.stack.pop_back();
                // Only what differs from the saved state is marked, so a group that altered
                // nothing does not split the run. Caps, hidden and vertical need no mark, because
                // they act on characters as they arrive and not on the context.
                if (!(saved.font == pass.state.font))
                    pass.pending |= kPendingFont;
                if (saved.text != pass.state.text)
                    pass.pending |= kPendingText;
                if (saved.background != pass.state.background)
                    pass.pending |= kPendingBackground;
                if (saved.pendingOffset != pass.state.pendingOffset)
                    pass.pending |= kPendingOffset;
                pass.state = saved;
            }
        } else {
            Output(pass, c, offset);
        }
        ++i;
    }
}

// Changes the wanted state and sets a pending bit only when a value differs; repeating \b in bold
// text thus splits no run. Font and colours reach the context only with the next visible
// character.
void RtfRenderer::ApplyWord(Pass& pass, const Word& word) const {
    GroupState& s = pass.state;
    const auto setFontByte = [&](std::uint8_t& field, int value) {
        if (field != value) {
            field = static_cast<std::uint8_t>(value);
            pass.pending |= kPendingFont;
        }
    };
    switch (word.handler) {
        case Handler::weight: {
            const int weight = word.arg != 0 ? platform::FW_BOLD : platform::FW_NORMAL;
            if (s.font.weight != weight) {
                s.font.weight = weight;
                pass.pending |= kPendingFont;
            }
            break;
        }
        case Handler::italic:
            setFontByte(s.font.italic, word.arg);
            break;
        case Handler::underline:
            setFontByte(s.font.underline, word.arg);
            break;
        case Handler::strike:
            setFontByte(s.font.strikeOut, word.arg);
            break;
        case Handler::caps:
            s.caps = word.arg != 0;
            break;
        case Handler::hidden:
            s.hidden = word.arg != 0;
            break;
        case Handler::vertical:
            s.vertical = word.arg != 0;
            break;
        case Handler::textColor:
            if (s.text != static_cast<COLORREF>(word.arg)) {
                s.text = static_cast<COLORREF>(word.arg);
                pass.pending |= kPendingText;
            }
            break;
        case Handler::backColor:
            if (s.background != static_cast<COLORREF>(word.arg)) {
                s.background = static_cast<COLORREF>(word.arg);
                pass.pending |= kPendingBackground;
            }
            break;
        case Handler::face:
            SetFace(pass, word.arg);
            break;
        case Handler::size:
            SetSize(pass, word.arg);
            break;
        case Handler::offset:
            SetOffset(pass, word.arg);
            break;
        case Handler::sub:
            // With a base of 20, sub gives height 14 lowered by 2, and super height 14 raised by
            // 4.
            SetSize(pass, kSubSize);
            SetOffset(pass, kSubOffset);
            break;
        case Handler::super:
            SetSize(pass, kSubSize);
            SetOffset(pass, kSuperOffset);
            break;
        case Handler::plain:
            Plain(pass);
            break;
        case Handler::tab: {
            EndRun(pass);
            // When drawing from a layout the stored starts contain this gap already; only the cut
            // of the run is needed.
            if (pass.draw && pass.layoutMode)
                break;
            pass.x += pass.baseHeight / 2;
            break;
        }
        case Handler::lineBreak:
            EndRun(pass);
            if (pass.draw && pass.layoutMode)
                break;
            pass.y -= pass.ydir * pass.LineHeight();
            pass.x = pass.left;
            break;
        case Handler::variant:
            // Only the first variant shows.
            s.hidden = word.arg != 0;
            break;
        case Handler::outputChar:
        case Handler::macro:
            break;
    }
}

void RtfRenderer::SetFace(Pass& pass, int index) const {
    if (pass.trueType)
        index = kFaces[index].trueTypeIndex;
    const FaceEntry& entry = kFaces[index];
    LogFont& f = pass.state.font;
    const std::uint8_t precision =
        entry.trueType ? platform::OUT_TT_PRECIS : platform::OUT_DEVICE_PRECIS;
    if (f.faceName == entry.face && f.pitchAndFamily == entry.pitchAndFamily &&
        f.charSet == entry.charSet && f.outPrecision == precision)
        return;
    f.faceName = entry.face;
    f.pitchAndFamily = entry.pitchAndFamily;
    f.charSet = entry.charSet;
    f.outPrecision = precision;
    pass.pending |= kPendingFont;
}

void RtfRenderer::SetSize(Pass& pass, int tenths) const {
    LogFont& f = pass.state.font;
    // Taken from the base and not from the current height, so sizes in nested groups do not
    // multiply.
    const int height = platform::MulDiv(pass.baseHeight, tenths, kTenthsDivisor);
    if (height == f.height)
        return;
    // The width follows in proportion: width 10 at height 20 becomes 12 at height 24. An old
    // height of 0 cannot be divided by and gives width 0.
    f.width = f.height != 0 ? platform::MulDiv(f.width, height, f.height) : 0;
    f.height = height;
    pass.pending |= kPendingFont;
}

void RtfRenderer::SetOffset(Pass& pass, int tenths) const {
    const int offset = platform::MulDiv(pass.baseHeight, tenths, kTenthsDivisor);
    if (offset != pass.state.pendingOffset) {
        // Kept apart from currentOffset until ApplyPending, because characters already gathered
        // still belong at the old offset.
        pass.state.pendingOffset = offset;
        pass.pending |= kPendingOffset;
    }
}

// Returns to regular black text on white in the face of \f2 at base height, not to the font and
// colours the pass began with. It also clears hidden, but leaves vertical as it is.
void RtfRenderer::Plain(Pass& pass) const {
    GroupState& s = pass.state;
    const std::pair<Handler, int> steps[] = {{Handler::weight, 0},    {Handler::italic, 0},
                                             {Handler::underline, 0}, {Handler::strike, 0},
                                             {Handler::caps, 0},      {Handler::hidden, 0}};
    for (const auto& [handler, arg] : steps)
        ApplyWord(pass, Word{std::string(), handler, arg});
    if (s.text != kPlainText) {
        s.text = kPlainText;
        pass.pending |= kPendingText;
    }
    if (s.background != kPlainBackground) {
        s.background = kPlainBackground;
        pass.pending |= kPendingBackground;
    }
    SetFace(pass, kPlainFace);
    SetSize(pass, kPlainSize);
    SetOffset(pass, 0);
}

void RtfRenderer::ApplyPending(Pass& pass) const {
    // Measuring and drawing cut runs at the same places, so a measured layout draws whole.
    EndRun(pass);
    DeviceContext& dc = *pass.dc;
    if ((pass.pending & kPendingBackground) != 0 && pass.draw)
        dc.SetBkColor(pass.state.background);
    if ((pass.pending & kPendingText) != 0 && pass.draw)
        dc.SetTextColor(pass.state.text);
    // Selected when measuring too, because the extents depend on it; the colours above matter only
    // for drawing.
    if ((pass.pending & kPendingFont) != 0) {
        const LogFont previous = dc.SelectFont(pass.state.font);
        // Only the first font replaced is the caller's; later ones are this pass's own.
        if (!pass.fontSelected) {
            pass.savedFont = previous;
            pass.fontSelected = true;
        }
    }
    if ((pass.pending & kPendingOffset) != 0)
        pass.currentOffset = pass.state.pendingOffset;
    pass.pending = 0;
}

void RtfRenderer::Output(Pass& pass, char c, int offset) const {
    // Hidden characters leave before anything is applied, so pending changes wait for a visible
    // one.
    if (pass.state.hidden)
        return;
    if (pass.state.caps)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (pass.pending != 0)
        ApplyPending(pass);
    // Comes after ApplyPending, which may have emptied the run and so made c the first character
    // of a new one.
    if (pass.run.empty())
        pass.runOffset = offset;
    pass.run += c;
    if (pass.state.vertical)
        EndRun(pass);
}

void RtfRenderer::EndRun(Pass& pass) const {
    if (pass.run.empty())
        return;
    DeviceContext& dc = *pass.dc;
    const std::string run = std::move(pass.run);
    pass.run.clear();
    // Output ends a vertical run after each character, so a longer run was begun as horizontal
    // text and advances to the right.
    const bool vertical = pass.state.vertical && run.size() == 1;
    // Room added on both sides of a run when both flags are set: a base of 40 gives 2 each side,
    // so the advance is the text width plus 4.
    const int overhang =
        pass.trueType && pass.fixedOverhang ? pass.baseHeight / kOverhangDivisor : 0;
    const CSize extent = dc.GetTextExtent(run);
    const int advance = extent.cx + 2 * overhang;
    const CPoint start{pass.x + overhang, pass.y + pass.ydir * pass.currentOffset};

    if (pass.Measuring()) {
        const int top = start.y + pass.ydir * extent.cy;
        pass.right = std::max(pass.right, pass.x + advance);
        pass.minY = std::min({pass.minY, start.y, top});
        pass.maxY = std::max({pass.maxY, start.y, top});
        if (pass.layoutMode) {
            pass.layout->starts.push_back(start);
            pass.layout->ends.push_back({pass.x + advance, top});
            if (pass.runStarts != nullptr)
                pass.runStarts->push_back(pass.runOffset);
        }
    } else {
        CPoint at = start;
        if (pass.layoutMode) {
            // Runs are matched by order alone. More runs than the layout holds mean that it was
            // measured from other text or settings; the surplus is not drawn.
            if (pass.drawnRuns >= pass.placed->RunCount()) {
                pass.error = RtfError::groupOverflowOrExtraRun;
                return;
            }
            const CPoint stored = pass.placed->starts[static_cast<std::size_t>(pass.drawnRuns)];
            ++pass.drawnRuns;
            // Undoes the conversion in Run: with the rectangle's bottom at 100 in MM_TEXT, a
            // stored height of 20 draws at y 80.
            at = {pass.placed->rect.left + stored.x,
                  pass.placed->rect.bottom + pass.ydir * stored.y};
        }
        // With TA_BOTTOM, y is the lower edge of the text, which is what start and the stored
        // points hold. The earlier alignment is put back for the context's other users.
        const unsigned align = dc.SetTextAlign(platform::TA_BOTTOM);
        dc.ExtTextOut(at.x, at.y, 0, nullptr, run, nullptr);
        dc.SetTextAlign(align);
    }
    if (vertical)
        pass.y -= pass.ydir * pass.LineHeight();
    else
        pass.x += advance;
}

}  // namespace textview
