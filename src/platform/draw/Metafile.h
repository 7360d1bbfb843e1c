#pragma once

// Windows metafiles: a drawing context that records every call as a metafile record in logical
// units (the picture keeps its own mapping records, as a metafile context does), and the
// placeable file form: a 22-byte header that gives the picture's bounding box and its units per
// inch, followed by the metafile of exactly its own size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/Result.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Mapping.h"
#include "platform/draw/TextMeasurer.h"

namespace platform {

// What a metafile context answers about its reference device: millimetres, pixels and dots
// per inch of a screen.
struct ReferenceDevice {
    int horzSizeMm = 271;
    int vertSizeMm = 203;
    int horzRes = 1024;
    int vertRes = 768;
    int dpiX = 96;
    int dpiY = 96;
};

// The header of a placeable metafile file.
struct PlaceableHeader {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    std::uint16_t unitsPerInch = 254;

    // The exclusive or of the header's first ten 16-bit words.
    std::uint16_t Checksum() const;
    // The 22 bytes, little-endian.
    ByteArray Bytes() const;

    // A header for a picture `width` by `height` units large at `unitsPerInch`. When a side does
    // not fit 16 bits, the unit is made coarser: fewer units per inch, both sides scaled alike
    // with MulDiv, so the picture keeps its physical size. Fails for sizes below 0 and for a
    // picture too large for even one unit per inch.
    static Result<PlaceableHeader> ForSize(std::int64_t width, std::int64_t height,
                                           std::int32_t unitsPerInch);
    // The picture header of the graph windows: a picture of W by H screen pixels gets right and
    // bottom of 14 × its size in millimetres (MulDiv(HORZSIZE, W, HORZRES)) at 254 units per
    // inch, coarser when they do not fit.
    static Result<PlaceableHeader> ForScreenPicture(std::int32_t width, std::int32_t height,
                                                    const ReferenceDevice& screen);
};

class MetafileDc final : public DeviceContext {
public:
    using DeviceContext::FillSolidRect;
    using DeviceContext::LineTo;
    using DeviceContext::MoveTo;
    using DeviceContext::Polygon;
    using DeviceContext::Rectangle;

    // Text is measured by `measurer` (fixed-pitch measures when none is given); the device
    // capabilities are the reference device's.
    explicit MetafileDc(ReferenceDevice device = {},
                        std::shared_ptr<const TextMeasurer> measurer = nullptr);
    MetafileDc(const MetafileDc&) = delete;
    MetafileDc& operator=(const MetafileDc&) = delete;

    int SetMapMode(int mode) override;
    int GetMapMode() const override { return state_.mapping.mode(); }
    CSize SetWindowExt(int cx, int cy) override;
    CSize SetViewportExt(int cx, int cy) override;
    CPoint SetWindowOrg(int x, int y) override;
    CPoint SetViewportOrg(int x, int y) override;
    CSize GetWindowExt() const override { return state_.mapping.windowExt(); }
    CSize GetViewportExt() const override { return state_.mapping.viewportExt(); }
    CPoint GetWindowOrg() const override { return state_.mapping.windowOrg(); }
    CPoint GetViewportOrg() const override { return state_.mapping.viewportOrg(); }
    CPoint LPtoDP(CPoint p) const override { return state_.mapping.ToDevice(p); }
    CPoint DPtoLP(CPoint p) const override { return state_.mapping.ToLogical(p); }

    LogPen SelectPen(const LogPen& pen) override;
    LogBrush SelectBrush(const LogBrush& brush) override;
    LogFont SelectFont(const LogFont& font) override;
    LogFont GetCurrentFont() const override { return state_.font; }
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF GetTextColor() const override { return state_.textColor; }
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF GetBkColor() const override { return state_.bkColor; }
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned align) override;
    unsigned GetTextAlign() const override { return state_.textAlign; }
    int SetROP2(int rop) override;
    int GetROP2() const override { return state_.rop2; }

    int SaveDC() override;
    bool RestoreDC(int saved) override;
    void IntersectClipRect(const CRect& rect) override;
    // Metafiles of this kind cannot widen a clipping again: only a saved state restores it.
    void SelectNoClip() override {}

    CPoint MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    bool Polyline(const CPoint* points, int count) override;
    bool Polygon(const CPoint* points, int count) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    bool PatBlt(int x, int y, int cx, int cy, std::uint32_t rop) override;
    void InvertRect(const CRect& rect) override;

    bool TextOut(int x, int y, std::string_view text) override;
    bool ExtTextOut(int x, int y, unsigned options, const CRect* rect, std::string_view text,
                    const std::int32_t* spacing) override;
    int DrawText(std::string_view text, CRect& rect, unsigned format) override;
    CSize GetTextExtent(std::string_view text) const override;
    bool GetTextMetrics(TextMetric& metrics) const override;

    int GetDeviceCaps(int index) const override;
    bool IsPrinting() const override { return false; }

    // The metafile: its 18-byte header, the records and the end record; fails when a
    // coordinate or size did not fit the records' 16 bits.
    Result<ByteArray> MetafileBytes() const;
    // The placeable file's bytes: the header, then the metafile, exactly as long as it is.
    Result<ByteArray> PlaceableBytes(const PlaceableHeader& header) const;
    // Writes the placeable file safely: the file is replaced only once it is complete, and a
    // failure leaves what was there.
    Status SaveToFile(const std::string& path, const PlaceableHeader& header) const;

private:
    struct State {
        LogPen pen;
        LogBrush brush;
        LogFont font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        unsigned textAlign = TA_LEFT | TA_TOP;
        int rop2 = R2_COPYPEN;
        int penSlot = -1;  // the object slot of the selected pen, -1 for the default one
        int brushSlot = -1;
        int fontSlot = -1;
        Mapping mapping;
        CPoint position;
    };

    // A record of `function` with the 16-bit words after it.
    void Record(std::uint16_t function, const std::vector<std::uint16_t>& words);
    // A signed value as a record word; notes an overflow when it does not fit.
    std::uint16_t Word(std::int64_t value);
    static std::uint16_t Low(std::uint32_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
    static std::uint16_t High(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }
    static void AppendText(std::vector<std::uint16_t>& words, std::string_view text);
    // Creates the object into the lowest free slot and selects it; the slot.
    int CreateAndSelect(std::uint16_t function, const std::vector<std::uint16_t>& words);
    // Deletes the objects of the slots that no state, current or saved, still selects.
    void DeleteUnselected(const std::vector<int>& candidates);
    bool IsSelectedAnywhere(int slot) const;

    ReferenceDevice device_;
    std::shared_ptr<const TextMeasurer> measurer_;
    std::vector<std::uint16_t> records_;
    std::uint32_t maxRecord_ = 0;
    std::vector<bool> slots_;  // object slots in use
    State state_;
    std::vector<State> saved_;
    bool overflow_ = false;
};

}  // namespace platform
