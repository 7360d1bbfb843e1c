/*
 * Expands the ampersand codes of a page header or footer and draws the result into a rectangle.
 * The parser cuts the banner into segments, each ended by a layout code, and WyvDrawBanner
 * collects their texts into a left, a centre and a right part. A top rule or frame is drawn as
 * soon as its code is met, the three parts once the whole banner is read, and the underline last
 * because it needs their height. A parser keeps its position, so it serves for one pass.
 */
#include "platform/print/Banner.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace platform {

namespace {

std::string FormatTime(CTime time, const char* format) {
    std::tm tm{};
    if (!time.GetLocalTm(tm)) {
        return std::string();
    }
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    // strftime returns 0 when the result does not fit the buffer, whose contents are then
    // unspecified; building the string from the count gives an empty one.
    return std::string(buffer, n);
}

}  // namespace

CBannerParser::CBannerParser(std::string banner, std::string first, std::string second,
                             std::int32_t page, CTime now)
    : banner_(std::move(banner)),
      first_(std::move(first)),
      second_(std::move(second)),
      page_(page),
      now_(now) {}

std::string CBannerParser::ExpandCode(char code) const {
    switch (code) {
        case 'f':
            return first_;
        case 'D':
            return second_;
        case 'p':
            return std::to_string(page_);
        case 'd':
            return FormatTime(now_, "%x");
        case 't':
            return FormatTime(now_, "%X");
        case 's':
            // The long date without leading zeros, then the time.
            return FormatTime(now_, "%A, %B %-d, %Y %X");
        // NextSegment handles these layout codes itself and does not pass them here; they have no
        // text of their own.
        case 'l':
        case 'c':
        case 'r':
        case 'u':
        case 'L':
        case 'b':
            return std::string();
        default:
            // An unknown code stands for its own character, which is how "&&" yields a single
            // ampersand.
            return std::string(1, code);
    }
}

// A layout code applies to the text before it, and text left at the end counts as left. With page
// 3, "A&cPage &p" gives kCentre with "A", then kLeft with "Page 3", then kEnd.
int CBannerParser::NextSegment(std::string& text) {
    if (position_ >= banner_.size()) {
        return kEnd;
    }
    text.clear();
    while (position_ < banner_.size()) {
        const char c = banner_[position_++];
        if (c != '&') {
            text.push_back(c);
            continue;
        }
        if (position_ >= banner_.size()) {
            break;  // a trailing ampersand is dropped
        }
        const char code = banner_[position_++];
        switch (code) {
            case 'l':
                return kLeft;
            case 'c':
                return kCentre;
            case 'r':
                return kRight;
            case 'u':
                return kTopRule;
            case 'L':
                return kUnderline;
            case 'b':
                return kFrame;
            default:
                // The expansion is appended without being scanned again, so an ampersand inside
                // the first or second string is kept as it is.
                text += ExpandCode(code);
        }
    }
    return kLeft;
}

bool WyvDrawBanner(DeviceContext& dc, const CRect& rect, CBannerParser& parser) {
    std::string parts[3];  // left, centre, right
    bool underline = false;
    std::string text;
    for (int code = parser.NextSegment(text); code != CBannerParser::kEnd;
         code = parser.NextSegment(text)) {
        switch (code) {
            case CBannerParser::kLeft:
            case CBannerParser::kCentre:
            case CBannerParser::kRight:
                // The index relies on kLeft, kCentre and kRight being 1, 2 and 3. Several segments
                // for the same side are joined in banner order.
                parts[code - 1] += text;
                break;
            case CBannerParser::kTopRule:
                dc.MoveTo(rect.left, rect.top);
                dc.LineTo(rect.right, rect.top);
                break;
            case CBannerParser::kUnderline:
                underline = true;
                break;
            case CBannerParser::kFrame: {
                // With a null brush the rectangle draws only its outline and keeps what is already
                // inside.
                const LogBrush previous = dc.SelectBrush({BS_NULL, 0, 0});
                dc.Rectangle(rect);
                dc.SelectBrush(previous);
                break;
            }
            default:
                break;
        }
        text.clear();
    }

    // The positions below are computed for the left top corner of each text, so the caller's
    // alignment is set aside and put back afterwards.
    const unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    std::int32_t height = 0;
    for (int i = 0; i < 3; ++i) {
        if (parts[i].empty()) {
            continue;
        }
        const CSize extent = dc.GetTextExtent(parts[i]);
        std::int32_t x = rect.left;
        if (i == 1) {
            // In a rectangle from 0 to 200, a text 60 wide starts at 70. A text wider than the
            // rectangle starts left of it and is clipped.
            x = rect.left + (rect.Width() - extent.cx) / 2;
        } else if (i == 2) {
            x = rect.right - extent.cx;
        }
        dc.ExtTextOut(x, rect.top, ETO_CLIPPED, &rect, parts[i], nullptr);
        height = std::max(height, extent.cy < 0 ? -extent.cy : extent.cy);
    }
    dc.SetTextAlign(align);
    if (underline) {
        // The line lies below the tallest part whichever way the y axis runs: with top 0 and
        // height 16 it is at 16 when bottom is 100, and at -16 when bottom is -100.
        const std::int32_t y = rect.top < rect.bottom ? rect.top + height : rect.top - height;
        dc.MoveTo(rect.left, y);
        dc.LineTo(rect.right, y);
    }
    return true;
}

namespace {

bool DrawPageSetupBanner(bool header, DeviceContext& dc, const CRect& rect, std::string_view first,
                         std::string_view second, std::int32_t page, const CPageSetupInfo* record,
                         const Profile* profile, CTime now) {
    // Declared outside the branch because record may point to it until the banner text has been
    // copied into the parser.
    CPageSetupInfo loaded;
    if (record == nullptr) {
        if (!WyvLoadPageSetup(profile, loaded)) {
            // Without a record and with no page setup to load, the result is false and nothing has
            // been drawn.
            return false;
        }
        record = &loaded;
    }
    CBannerParser parser(header ? record->header : record->footer, std::string(first),
                         std::string(second), page, now);
    return WyvDrawBanner(dc, rect, parser);
}

}  // namespace

bool WyvDrawHeader(DeviceContext& dc, const CRect& rect, std::string_view first,
                   std::string_view second, std::int32_t page, const CPageSetupInfo* record,
                   const Profile* profile, CTime now) {
    return DrawPageSetupBanner(true, dc, rect, first, second, page, record, profile, now);
}

bool WyvDrawFooter(DeviceContext& dc, const CRect& rect, std::string_view first,
                   std::string_view second, std::int32_t page, const CPageSetupInfo* record,
                   const Profile* profile, CTime now) {
    return DrawPageSetupBanner(false, dc, rect, first, second, page, record, profile, now);
}

}  // namespace platform
