/*
 * Records drawing calls as the 16-bit words of a Windows metafile and turns them into bytes, with
 * a placeable header in front when asked. Drawing and state calls append to records_ through
 * Record, while state_ mirrors the selections, mapping and position that later calls have to
 * return or measure with. Pens, brushes and fonts live in numbered slots that must match the
 * handle table a player builds, so creation, selection and deletion follow a strict order. A
 * coordinate that doesn't fit 16 bits sets overflow_, and the recording then fails as a whole at
 * output. SaveToFile goes through PlaceableBytes, which goes through MetafileBytes.
 */
#include "platform/draw/Metafile.h"

#include <algorithm>
#include <utility>

#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/draw/MulDiv.h"
#include "platform/draw/TextLines.h"

namespace platform {

namespace {

// Record functions.
constexpr std::uint16_t META_EOF = 0x0000;
constexpr std::uint16_t META_SAVEDC = 0x001E;
constexpr std::uint16_t META_SETBKMODE = 0x0102;
constexpr std::uint16_t META_SETMAPMODE = 0x0103;
constexpr std::uint16_t META_SETROP2 = 0x0104;
constexpr std::uint16_t META_RESTOREDC = 0x0127;
constexpr std::uint16_t META_SELECTOBJECT = 0x012D;
constexpr std::uint16_t META_SETTEXTALIGN = 0x012E;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_SETBKCOLOR = 0x0201;
constexpr std::uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr std::uint16_t META_SETWINDOWORG = 0x020B;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;
constexpr std::uint16_t META_SETVIEWPORTORG = 0x020D;
constexpr std::uint16_t META_SETVIEWPORTEXT = 0x020E;
constexpr std::uint16_t META_LINETO = 0x0213;
constexpr std::uint16_t META_MOVETO = 0x0214;
constexpr std::uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr std::uint16_t META_POLYGON = 0x0324;
constexpr std::uint16_t META_POLYLINE = 0x0325;
constexpr std::uint16_t META_INTERSECTCLIPRECT = 0x0416;
constexpr std::uint16_t META_ELLIPSE = 0x0418;
constexpr std::uint16_t META_RECTANGLE = 0x041B;
constexpr std::uint16_t META_TEXTOUT = 0x0521;
constexpr std::uint16_t META_PATBLT = 0x061D;
constexpr std::uint16_t META_EXTTEXTOUT = 0x0A32;

// PutLong writes the low byte first, so a placeable file starts with the bytes D7 CD C6 9A.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// Splitting by hand keeps the output little-endian whatever the host's byte order.
void PutWord(ByteArray& out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

void PutLong(ByteArray& out, std::uint32_t v) {
    PutWord(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutWord(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

// --- Placeable header --------------------------------------------------------------------------

std::uint16_t PlaceableHeader::Checksum() const {
    // Runs over the first 20 bytes only, leaving out the stored checksum in the last two, so the
    // result equals the one Bytes writes.
    const ByteArray bytes = Bytes();
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < 20; i += 2) {
        sum ^= static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8));
    }
    return sum;
}

// Builds the 22 bytes of the header: 20 of fields, then the checksum over them.
ByteArray PlaceableHeader::Bytes() const {
    ByteArray out;
    PutLong(out, kPlaceableKey);
    PutWord(out, 0);  // metafile handle
    PutWord(out, static_cast<std::uint16_t>(left));
    PutWord(out, static_cast<std::uint16_t>(top));
    PutWord(out, static_cast<std::uint16_t>(right));
    PutWord(out, static_cast<std::uint16_t>(bottom));
    PutWord(out, unitsPerInch);
    PutLong(out, 0);  // reserved
    // The sum is worked out here rather than by calling Checksum, which itself calls Bytes and
    // would recurse without end.
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < 20; i += 2) {
        sum ^= static_cast<std::uint16_t>(out[i] | (out[i + 1] << 8));
    }
    PutWord(out, sum);
    return out;
}

Result<PlaceableHeader> PlaceableHeader::ForSize(std::int64_t width, std::int64_t height,
                                                 std::int32_t unitsPerInch) {
    constexpr std::int64_t kLimit = 32767;
    // A side of zero is accepted. The upper bound on unitsPerInch comes from the header's 16-bit
    // field.
    if (width < 0 || height < 0 || unitsPerInch <= 0 || unitsPerInch > 0xFFFF) {
        return Failure{"the picture has no valid size"};
    }
    const std::int64_t largest = std::max(width, height);
    PlaceableHeader header;
    if (largest <= kLimit) {
        header.right = static_cast<std::int16_t>(width);
        header.bottom = static_cast<std::int16_t>(height);
        header.unitsPerInch = static_cast<std::uint16_t>(unitsPerInch);
        return header;
    }
    // The coarser unit: as many units per inch as let the larger side fit.
    const std::int64_t perInch = unitsPerInch * kLimit / largest;
    // Reached when even one unit per inch is too fine: at 254 units per inch, a side above 254 ×
    // 32767 = 8322818.
    if (perInch < 1) {
        return Failure{"the picture is too large for a metafile header"};
    }
    // Doubling both parts of the fraction and adding unitsPerInch rounds to the nearest in whole
    // numbers. Both sides use the same perInch, which keeps the picture's proportions up to
    // rounding.
    auto scale = [&](std::int64_t side) {
        // side × perInch / unitsPerInch, to the nearest, never above the limit.
        const std::int64_t scaled = (side * perInch * 2 + unitsPerInch) / (2 * unitsPerInch);
        return static_cast<std::int16_t>(std::min(scaled, kLimit));
    };
    header.right = scale(width);
    header.bottom = scale(height);
    header.unitsPerInch = static_cast<std::uint16_t>(perInch);
    return header;
}

Result<PlaceableHeader> PlaceableHeader::ForScreenPicture(std::int32_t width, std::int32_t height,
                                                          const ReferenceDevice& screen) {
    // MulDiv rounds to whole millimetres before the factor is applied, so each side is a multiple
    // of 14. A picture 100 pixels wide on a screen of 320 mm and 1024 pixels gives 31 mm and so
    // 434 units; moving the factor inside MulDiv would change the sizes.
    const std::int64_t right = 14LL * MulDiv(screen.horzSizeMm, width, screen.horzRes);
    const std::int64_t bottom = 14LL * MulDiv(screen.vertSizeMm, height, screen.vertRes);
    return ForSize(right, bottom, 254);
}

// --- Recording ---------------------------------------------------------------------------------

MetafileDc::MetafileDc(ReferenceDevice device, std::shared_ptr<const TextMeasurer> measurer)
    : device_(device), measurer_(std::move(measurer)) {
    // With the fallback in place, the text methods can use measurer_ without a null check.
    if (!measurer_) {
        measurer_ = std::make_shared<FixedPitchMeasurer>();
    }
}

// Out-of-range values don't stop the recording: the flag is set, the value is cut to 16 bits and
// the caller goes on. 40000 would be stored as -25536, which is why MetafileBytes refuses the
// result once the flag is set.
std::uint16_t MetafileDc::Word(std::int64_t value) {
    if (value < -32768 || value > 32767) {
        overflow_ = true;
    }
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
}

void MetafileDc::Record(std::uint16_t function, const std::vector<std::uint16_t>& words) {
    // The size counts words and includes the record's own three: two for the size, one for the
    // function. A MoveTo with two parameters has size 5.
    const std::uint32_t size = 3 + static_cast<std::uint32_t>(words.size());
    records_.push_back(Low(size));
    records_.push_back(High(size));
    records_.push_back(function);
    records_.insert(records_.end(), words.begin(), words.end());
    // The metafile header has to state the largest record, so it is tracked as records are added.
    maxRecord_ = std::max(maxRecord_, size);
}

// Packs two characters to a word, the first in the low byte. An odd length is filled up with a
// zero byte: "abc" becomes 0x6261 and 0x0063. Empty text adds nothing.
void MetafileDc::AppendText(std::vector<std::uint16_t>& words, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto lo = static_cast<std::uint8_t>(text[i]);
        const auto hi = i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : 0;
        words.push_back(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
}

// Saved states count as well, because RestoreDC can make their objects current again.
bool MetafileDc::IsSelectedAnywhere(int slot) const {
    auto selects = [slot](const State& s) {
        return s.penSlot == slot || s.brushSlot == slot || s.fontSlot == slot;
    };
    return selects(state_) || std::any_of(saved_.begin(), saved_.end(), selects);
}

// Call this after state_ and saved_ have their new values, or the old objects still count as
// selected and stay. Duplicate candidates do no harm, since the first deletion marks the slot free
// and the next pass skips it; negative slots are skipped too.
void MetafileDc::DeleteUnselected(const std::vector<int>& candidates) {
    for (const int slot : candidates) {
        if (slot >= 0 && slots_[static_cast<std::size_t>(slot)] && !IsSelectedAnywhere(slot)) {
            Record(META_DELETEOBJECT, {static_cast<std::uint16_t>(slot)});
            slots_[static_cast<std::size_t>(slot)] = false;
        }
    }
}

int MetafileDc::CreateAndSelect(std::uint16_t function, const std::vector<std::uint16_t>& words) {
    // The create record carries no index: a player puts the new object in the first free entry of
    // its table. Taking the lowest free slot here keeps both numberings equal, and any other
    // choice would make later select and delete records hit the wrong object.
    const auto free = std::find(slots_.begin(), slots_.end(), false);
    // The index is taken before push_back, which can invalidate the iterator.
    const int slot = static_cast<int>(free - slots_.begin());
    if (free == slots_.end()) {
        slots_.push_back(true);
    } else {
        *free = true;
    }
    Record(function, words);
    Record(META_SELECTOBJECT, {static_cast<std::uint16_t>(slot)});
    return slot;
}

// --- Mapping -----------------------------------------------------------------------------------

int MetafileDc::SetMapMode(int mode) {
    const int previous = state_.mapping.mode();
    // A refused mode records nothing and returns 0. The device's resolution goes only into the
    // local mapping; the record holds just the mode.
    if (!state_.mapping.SetMode(mode, device_.dpiX, device_.dpiY)) {
        return 0;
    }
    Record(META_SETMAPMODE, {static_cast<std::uint16_t>(mode)});
    return previous;
}

CSize MetafileDc::SetWindowExt(int cx, int cy) {
    const CSize previous = state_.mapping.windowExt();
    state_.mapping.SetWindowExt({cx, cy});
    // Parameters go in reverse order of the call, y before x, as in the other records of this
    // kind. The record is written whether or not the mapping took the extent.
    Record(META_SETWINDOWEXT, {Word(cy), Word(cx)});
    return previous;
}

CSize MetafileDc::SetViewportExt(int cx, int cy) {
    const CSize previous = state_.mapping.viewportExt();
    state_.mapping.SetViewportExt({cx, cy});
    Record(META_SETVIEWPORTEXT, {Word(cy), Word(cx)});
    return previous;
}

CPoint MetafileDc::SetWindowOrg(int x, int y) {
    const CPoint previous = state_.mapping.windowOrg();
    state_.mapping.SetWindowOrg({x, y});
    Record(META_SETWINDOWORG, {Word(y), Word(x)});
    return previous;
}

CPoint MetafileDc::SetViewportOrg(int x, int y) {
    const CPoint previous = state_.mapping.viewportOrg();
    state_.mapping.SetViewportOrg({x, y});
    Record(META_SETVIEWPORTORG, {Word(y), Word(x)});
    return previous;
}

// --- Objects and modes -------------------------------------------------------------------------

LogPen MetafileDc::SelectPen(const LogPen& pen) {
    const LogPen previous = state_.pen;
    const int old = state_.penSlot;
    state_.pen = pen;
    // The new pen is created while the old one still holds its slot, so the two never share one.
    // With the old pen in slot 0 and slot 1 free, the new pen takes 1, slot 0 is then deleted, and
    // the next object created goes into 0. The zero after the width is the unused y part of the
    // pen's width point.
    state_.penSlot = CreateAndSelect(META_CREATEPENINDIRECT,
                                     {static_cast<std::uint16_t>(pen.style), Word(pen.width), 0,
                                      Low(pen.color & 0xFFFFFF), High(pen.color & 0xFFFFFF)});
    DeleteUnselected({old});
    return previous;
}

LogBrush MetafileDc::SelectBrush(const LogBrush& brush) {
    const LogBrush previous = state_.brush;
    const int old = state_.brushSlot;
    state_.brush = brush;
    state_.brushSlot =
        CreateAndSelect(META_CREATEBRUSHINDIRECT,
                        {static_cast<std::uint16_t>(brush.style), Low(brush.color & 0xFFFFFF),
                         High(brush.color & 0xFFFFFF), static_cast<std::uint16_t>(brush.hatch)});
    // If a saved state still refers to the old brush, it survives this call and is released by a
    // later RestoreDC.
    DeleteUnselected({old});
    return previous;
}

LogFont MetafileDc::SelectFont(const LogFont& font) {
    const LogFont previous = state_.font;
    const int old = state_.fontSlot;
    state_.font = font;
    // Five words of measurements, then eight one-byte fields packed in pairs with the first of
    // each pair in the low byte: italic without underline gives 0x0001.
    std::vector<std::uint16_t> words{
        Word(font.height),
        Word(font.width),
        Word(font.escapement),
        Word(font.orientation),
        Word(font.weight),
        static_cast<std::uint16_t>(font.italic | (font.underline << 8)),
        static_cast<std::uint16_t>(font.strikeOut | (font.charSet << 8)),
        static_cast<std::uint16_t>(font.outPrecision | (font.clipPrecision << 8)),
        static_cast<std::uint16_t>(font.quality | (font.pitchAndFamily << 8))};
    // The face with its terminating NUL, at most 32 bytes.
    std::string face = font.faceName.substr(0, LF_FACESIZE - 1);
    // The NUL counts towards the length, so a full face of 31 characters makes 32 bytes, or 16
    // words; an odd total gets a padding byte from AppendText.
    face.push_back('\0');
    AppendText(words, face);
    state_.fontSlot = CreateAndSelect(META_CREATEFONTINDIRECT, words);
    DeleteUnselected({old});
    return previous;
}

COLORREF MetafileDc::SetTextColor(COLORREF color) {
    // The colour is split into two words with its top byte cleared: RGB(255, 128, 0) is recorded
    // as 0x80FF and 0x0000. state_ keeps the value as passed.
    Record(META_SETTEXTCOLOR, {Low(color & 0xFFFFFF), High(color & 0xFFFFFF)});
    return std::exchange(state_.textColor, color);
}

COLORREF MetafileDc::SetBkColor(COLORREF color) {
    Record(META_SETBKCOLOR, {Low(color & 0xFFFFFF), High(color & 0xFFFFFF)});
    return std::exchange(state_.bkColor, color);
}

int MetafileDc::SetBkMode(int mode) {
    Record(META_SETBKMODE, {static_cast<std::uint16_t>(mode)});
    return std::exchange(state_.bkMode, mode);
}

unsigned MetafileDc::SetTextAlign(unsigned align) {
    Record(META_SETTEXTALIGN, {static_cast<std::uint16_t>(align)});
    return std::exchange(state_.textAlign, align);
}

int MetafileDc::SetROP2(int rop) {
    Record(META_SETROP2, {static_cast<std::uint16_t>(rop)});
    return std::exchange(state_.rop2, rop);
}

// --- Saved states and clipping -----------------------------------------------------------------

int MetafileDc::SaveDC() {
    Record(META_SAVEDC, {});
    // The copy includes the object slots, which protects those objects from deletion while the
    // state is saved. Levels count from 1, so the new size is the level to hand to RestoreDC.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool MetafileDc::RestoreDC(int saved) {
    const int count = static_cast<int>(saved_.size());
    // Negative values count back from the newest: with three states saved, -1 is level 3 and -3 is
    // level 1. Zero stays 0 and is refused below, as is anything out of range, with nothing
    // recorded.
    const int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count) {
        return false;
    }
    // The record counts back from the current state.
    Record(META_RESTOREDC, {Word(level - count - 1)});
    // Objects that may lose their last user: those of the current state and of the saved states
    // above the level, which are dropped. The state at the level itself becomes current, so its
    // objects stay.
    std::vector<int> released{state_.penSlot, state_.brushSlot, state_.fontSlot};
    for (std::size_t i = static_cast<std::size_t>(level); i < saved_.size(); ++i) {
        released.insert(released.end(),
                        {saved_[i].penSlot, saved_[i].brushSlot, saved_[i].fontSlot});
    }
    // Copied out before the resize, which removes this entry along with those above it.
    state_ = saved_[static_cast<std::size_t>(level - 1)];
    saved_.resize(static_cast<std::size_t>(level - 1));
    // Deletion comes last: the remaining states must be final for the check, and the delete
    // records must follow the restore record, since until then the player still has these objects
    // selected.
    DeleteUnselected(released);
    return true;
}

void MetafileDc::IntersectClipRect(const CRect& rect) {
    // The clip goes into the record alone; state_ isn't touched.
    Record(META_INTERSECTCLIPRECT,
           {Word(rect.bottom), Word(rect.right), Word(rect.top), Word(rect.left)});
}

// --- Drawing -----------------------------------------------------------------------------------

CPoint MetafileDc::MoveTo(int x, int y) {
    Record(META_MOVETO, {Word(y), Word(x)});
    // The position is part of state_, so SaveDC and RestoreDC carry it along.
    return std::exchange(state_.position, CPoint{x, y});
}

bool MetafileDc::LineTo(int x, int y) {
    Record(META_LINETO, {Word(y), Word(x)});
    state_.position = {x, y};
    return true;
}

bool MetafileDc::Polyline(const CPoint* points, int count) {
    // Fewer than two points make no line, so nothing is recorded.
    if (points == nullptr || count < 2) {
        return false;
    }
    // The count comes first, then the points as x, y, unlike the reversed order of the
    // single-point records. Three points take 7 words, for a record size of 10. A count above
    // 32767 sets overflow_ like a coordinate.
    std::vector<std::uint16_t> words{Word(count)};
    for (int i = 0; i < count; ++i) {
        words.push_back(Word(points[i].x));
        words.push_back(Word(points[i].y));
    }
    Record(META_POLYLINE, words);
    return true;
}

bool MetafileDc::Polygon(const CPoint* points, int count) {
    if (points == nullptr || count < 2) {
        return false;
    }
    // The points are recorded as given, without repeating the first at the end, since a player
    // closes the figure itself.
    std::vector<std::uint16_t> words{Word(count)};
    for (int i = 0; i < count; ++i) {
        words.push_back(Word(points[i].x));
        words.push_back(Word(points[i].y));
    }
    Record(META_POLYGON, words);
    return true;
}

bool MetafileDc::Rectangle(int left, int top, int right, int bottom) {
    Record(META_RECTANGLE, {Word(bottom), Word(right), Word(top), Word(left)});
    return true;
}

bool MetafileDc::Ellipse(int left, int top, int right, int bottom) {
    Record(META_ELLIPSE, {Word(bottom), Word(right), Word(top), Word(left)});
    return true;
}

void MetafileDc::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // A solid brush of the colour for one pattern fill; the selected brush comes back after.
    const LogBrush previous = SelectBrush({BS_SOLID, color, 0});
    PatBlt(x, y, cx, cy, PATCOPY);
    // Selecting the temporary brush deletes the old one unless a saved state holds it, so the old
    // brush is recorded here as a new object instead of being selected again by its slot. The
    // temporary brush is deleted in the same step.
    SelectBrush(previous);
}

bool MetafileDc::PatBlt(int x, int y, int cx, int cy, std::uint32_t rop) {
    // The 32-bit raster operation takes two words, low word first, ahead of the reversed size and
    // position.
    Record(META_PATBLT, {Low(rop), High(rop), Word(cy), Word(cx), Word(y), Word(x)});
    return true;
}

void MetafileDc::InvertRect(const CRect& rect) {
    PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
}

// --- Text --------------------------------------------------------------------------------------

bool MetafileDc::TextOut(int x, int y, std::string_view text) {
    // The count is in bytes and leaves out the padding, so a player can tell "abc" from four
    // characters. Here the position follows the text, whereas ExtTextOut puts it first.
    std::vector<std::uint16_t> words{Word(static_cast<std::int64_t>(text.size()))};
    AppendText(words, text);
    words.push_back(Word(y));
    words.push_back(Word(x));
    Record(META_TEXTOUT, words);
    return true;
}

bool MetafileDc::ExtTextOut(int x, int y, unsigned options, const CRect* rect,
                            std::string_view text, const std::int32_t* spacing) {
    // The rectangle is stored only when an option uses it. Otherwise the options are written as 0,
    // because a player takes the opaque and clipped bits as the sign that four rectangle words
    // follow.
    const bool withRect = rect != nullptr && (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    std::vector<std::uint16_t> words{Word(y), Word(x), Word(static_cast<std::int64_t>(text.size())),
                                     static_cast<std::uint16_t>(withRect ? options : 0)};
    if (withRect) {
        words.insert(words.end(),
                     {Word(rect->left), Word(rect->top), Word(rect->right), Word(rect->bottom)});
    }
    AppendText(words, text);
    // Spacing must hold one entry per byte of text. No flag marks its presence; a player sees it
    // from the record's length. Two characters with a rectangle and spacing take 4 + 4 + 1 + 2 =
    // 11 words.
    if (spacing != nullptr) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            words.push_back(Word(spacing[i]));
        }
    }
    Record(META_EXTTEXTOUT, words);
    return true;
}

int MetafileDc::DrawText(std::string_view text, CRect& rect, unsigned format) {
    // Metafiles keep no DrawText record: the text is laid out here, line by line as on a
    // screen, and recorded as lines of text at their places, with the alignment set to left and
    // top for them.
    const std::int32_t left = std::min(rect.left, rect.right);
    const std::int32_t right = std::max(rect.left, rect.right);
    const std::vector<std::string_view> lines =
        DrawTextLines(text, format, right - left,
                      [this](std::string_view piece) { return GetTextExtent(piece).cx; });
    const std::int32_t lineHeight = GetTextExtent(text).cy;
    const std::int32_t height = lineHeight * static_cast<std::int32_t>(lines.size());
    // Heights below are positive, so each vertical step is multiplied by this to move down on the
    // device.
    const int direction = state_.mapping.YDirection();
    if ((format & DT_CALCRECT) != 0) {
        std::int32_t width = 0;
        for (const std::string_view line : lines) {
            width = std::max(width, GetTextExtent(line).cx);
        }
        // Measuring only: right and bottom are set from the rectangle's own left and top, and
        // nothing is recorded. With y growing upward, top 100 and height 20 give bottom 80.
        rect.right = rect.left + width;
        rect.bottom = rect.top + direction * height;
        return height;
    }
    // The top of the rectangle on the device; below it by the text's height when the logical y
    // grows upward.
    const std::int32_t top =
        direction > 0 ? std::min(rect.top, rect.bottom) : std::max(rect.top, rect.bottom);
    const std::int32_t bottom =
        direction > 0 ? std::max(rect.top, rect.bottom) : std::min(rect.top, rect.bottom);
    std::int32_t y = top;
    // Vertical placement applies to single-line text only. With y growing upward, top 100, bottom
    // 0 and height 20, the room is 100, so centring starts at 100 - 40 = 60 and bottom alignment
    // at 0 + 20 = 20. Text taller than the room sticks out on both sides when centred.
    if ((format & DT_SINGLELINE) != 0) {
        const std::int32_t room = (bottom - top) * direction;
        if ((format & DT_VCENTER) != 0) {
            y = top + direction * ((room - height) / 2);
        } else if ((format & DT_BOTTOM) != 0) {
            y = bottom - direction * height;
        }
    }
    // Under the caller's alignment a player could read the x and y recorded below as another
    // corner or as the baseline.
    const unsigned align = SetTextAlign(TA_LEFT | TA_TOP);
    for (const std::string_view line : lines) {
        const std::int32_t width = GetTextExtent(line).cx;
        std::int32_t x = left;
        if ((format & DT_CENTER) != 0) {
            x = left + (right - left - width) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            x = right - width;
        }
        TextOut(x, y, line);
        y += direction * lineHeight;
    }
    // Records the caller's alignment again, so later text in the metafile is placed as before.
    SetTextAlign(align);
    return height;
}

CSize MetafileDc::GetTextExtent(std::string_view text) const {
    const CSize extent = measurer_->Extent(state_.font, text);
    // Signs are dropped because DrawText applies the axis direction itself; a negative height
    // would turn its lines the wrong way.
    return {extent.cx < 0 ? -extent.cx : extent.cx, extent.cy < 0 ? -extent.cy : extent.cy};
}

bool MetafileDc::GetTextMetrics(TextMetric& metrics) const {
    metrics = measurer_->Metrics(state_.font);
    return true;
}

int MetafileDc::GetDeviceCaps(int index) const {
    switch (index) {
        case HORZSIZE:
            return device_.horzSizeMm;
        case VERTSIZE:
            return device_.vertSizeMm;
        case HORZRES:
            return device_.horzRes;
        case VERTRES:
            return device_.vertRes;
        case LOGPIXELSX:
            return device_.dpiX;
        case LOGPIXELSY:
            return device_.dpiY;
        default:
            return 0;
    }
}

// --- Output ------------------------------------------------------------------------------------

Result<ByteArray> MetafileDc::MetafileBytes() const {
    // Values already cut to 16 bits would draw in the wrong place, so no bytes are given out at
    // all.
    if (overflow_) {
        return Failure{"the picture has coordinates beyond the metafile's 16-bit range"};
    }
    constexpr std::uint32_t kHeaderWords = 9;
    constexpr std::uint32_t kEofWords = 3;
    // Counts the header and end record too, in words: a recording with a single MoveTo has 9 + 5 +
    // 3 = 17 words, or 34 bytes.
    const std::uint32_t totalWords =
        kHeaderWords + static_cast<std::uint32_t>(records_.size()) + kEofWords;
    ByteArray out;
    out.reserve(totalWords * 2);
    PutWord(out, 1);  // in memory
    PutWord(out, kHeaderWords);
    PutWord(out, 0x0300);
    PutLong(out, totalWords);
    // slots_ grows only when no slot is free, so its size is the largest number of objects alive
    // at once, which is the table size a player must set aside.
    PutWord(out, static_cast<std::uint16_t>(slots_.size()));
    // The end record doesn't pass through Record, so its size is allowed for here; it is the
    // largest one when nothing was drawn.
    PutLong(out, std::max(maxRecord_, kEofWords));
    PutWord(out, 0);
    for (const std::uint16_t w : records_) {
        PutWord(out, w);
    }
    // The end record goes to the output and not into records_, so drawing can continue after this
    // call and the bytes can be asked for again.
    PutLong(out, kEofWords);
    PutWord(out, META_EOF);
    return out;
}

Result<ByteArray> MetafileDc::PlaceableBytes(const PlaceableHeader& header) const {
    Result<ByteArray> metafile = MetafileBytes();
    if (!metafile) {
        return metafile;
    }
    // The 22 bytes go in front and aren't part of the word count inside the metafile's own header.
    ByteArray out = header.Bytes();
    out.insert(out.end(), metafile.value().begin(), metafile.value().end());
    return out;
}

Status MetafileDc::SaveToFile(const std::string& path, const PlaceableHeader& header) const {
    // The bytes are complete before the file is opened, so a recording that overflowed fails
    // without touching the path.
    const Result<ByteArray> bytes = PlaceableBytes(header);
    if (!bytes) {
        return Failure{bytes.reason()};
    }
    try {
        SafeFileWriter file(path);
        file.Write(bytes.value().data(), bytes.value().size());
        file.Commit();
    } catch (const CFileException& e) {
        return Failure{e.GetErrorMessage()};
    }
    return Done{};
}

}  // namespace platform
