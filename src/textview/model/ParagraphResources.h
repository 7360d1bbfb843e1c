#pragma once

// What all paragraphs of an outline share: the context they measure with outside painting, the
// line markup renderer, the three screen fonts and their metrics, the icon pictures, and where
// link clicks and status texts go. The view that shows the outline owns it; every paragraph
// keeps a reference to it.

#include <optional>
#include <string>

#include "platform/draw/DeviceContext.h"
#include "textview/model/RtfRenderer.h"

namespace textview {

struct CAnchor;

// Follows a clicked link; true when it was followed.
class LinkFollower {
public:
    virtual ~LinkFollower() = default;
    virtual bool FollowLink(const CAnchor& anchor) = 0;
};

// The status bar's message pane: a link's title, or nothing.
class StatusText {
public:
    virtual ~StatusText() = default;
    virtual void SetStatusText(const std::optional<std::string>& text) = 0;
};

// Font kinds of lines.
enum FontKind { fontFixed = 0, fontText = 1, fontBold = 2 };

// Images of the icon strip that the paragraphs use.
enum IconImage {
    iconEmptyBox = 0,
    iconPlusBox = 1,
    iconMinusBox = 2,
    iconLinkBox = 3,
    iconClosedFolder = 5,
    iconClosedEmptyFolder = 6,
    iconOpenFolder = 7,
    iconOpenEmptyFolder = 8,
    iconTextPage = 9
};
inline constexpr int kIconCount = 34;
inline constexpr int kIconWidth = 16;
inline constexpr int kIconHeight = 15;

class ParagraphResources {
public:
    explicit ParagraphResources(platform::DeviceContext& measureDc);

    platform::DeviceContext& MeasureDc() const { return measureDc_; }
    RtfRenderer& Renderer() { return renderer_; }
    const platform::LogFont& FontOf(int kind) const;
    const platform::TextMetric& MetricsOf(int kind) const;
    const platform::LogFont& BoldFont() const { return FontOf(fontBold); }

    // Draws one image of the strip with its top-left corner at the point; indexes outside the
    // strip draw nothing.
    void DrawIcon(platform::DeviceContext& dc, int index, int x, int y) const;

    // The colour of links in unselected lines (the system's highlight colour).
    COLORREF linkColor = RGB(0, 120, 215);
    LinkFollower* links = nullptr;
    StatusText* status = nullptr;

private:
    platform::DeviceContext& measureDc_;
    RtfRenderer renderer_;
    platform::LogFont fonts_[3];
    platform::TextMetric metrics_[3];
};

}  // namespace textview
