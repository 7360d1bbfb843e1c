#pragma once

// Header and footer banners: texts with ampersand codes that place parts of the text at the
// left, centre or right of the banner rectangle, insert the caller's texts, the page number,
// the date and the time, and draw rules and a frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Profile.h"
#include "platform/Time.h"
#include "platform/draw/DeviceContext.h"
#include "platform/print/PageSetup.h"

namespace platform {

class CBannerParser {
public:
    // What ends a segment.
    enum Segment {
        kEnd = 0,        // no text left
        kLeft = 1,       // &l, or the end of the text
        kCentre = 2,     // &c
        kRight = 3,      // &r
        kTopRule = 4,    // &u
        kUnderline = 5,  // &L
        kFrame = 6,      // &b
    };

    // `first` and `second` are the texts of &f and &D; `now` gives &d, &t and &s.
    CBannerParser(std::string banner, std::string first, std::string second, std::int32_t page,
                  CTime now = CTime::GetCurrentTime());
    virtual ~CBannerParser() = default;

    // The expansion of the character after an ampersand (a code that places or draws gives
    // nothing here; any other character stands for itself).
    virtual std::string ExpandCode(char code) const;
    // The next segment's text into `text`, and what ended it.
    virtual int NextSegment(std::string& text);

private:
    std::string banner_;
    std::size_t position_ = 0;
    std::string first_;
    std::string second_;
    std::int32_t page_;
    CTime now_;
};

// Draws a banner into the rectangle (its top may lie below its bottom when the y axis points
// up) with the context's current font, pen and text colour. Always true.
bool WyvDrawBanner(DeviceContext& dc, const CRect& rect, CBannerParser& parser);

// Draw the page setup's header or footer banner. Without a record the page setup is read from
// the profile; false when neither is there.
bool WyvDrawHeader(DeviceContext& dc, const CRect& rect, std::string_view first,
                   std::string_view second, std::int32_t page, const CPageSetupInfo* record,
                   const Profile* profile = nullptr, CTime now = CTime::GetCurrentTime());
bool WyvDrawFooter(DeviceContext& dc, const CRect& rect, std::string_view first,
                   std::string_view second, std::int32_t page, const CPageSetupInfo* record,
                   const Profile* profile = nullptr, CTime now = CTime::GetCurrentTime());

}  // namespace platform
