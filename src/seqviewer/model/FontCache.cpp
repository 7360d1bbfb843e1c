/*
 * Finds or makes the viewer's fonts and measures them on demand. A request goes from the cache to
 * the holder of the face and on to the point holder of the size and style, which keeps its
 * measures and character widths once taken.
 */
#include "seqviewer/model/FontCache.h"

#include <strings.h>

#include "seqviewer/model/PropRanges.h"

namespace SequenceViewer {

namespace {

constexpr int kHeavyWeight = 900;

}  // namespace

CFontPointHolder::CFontPointHolder(const CFontHolder& holder, int size, int style)
    : size_(size), style_(style) {
    font_.height = -size;
    font_.weight = (style & kStyleBold) != 0 ? kHeavyWeight : platform::FW_DONTCARE;
    font_.italic = (style & kStyleItalic) != 0 ? 1 : 0;
    // One place of the face name's fixed size is left for the terminating null; a longer name is
    // cut here, while the holder keeps it whole for lookups.
    font_.faceName = holder.Face().substr(0, platform::LF_FACESIZE - 1);
    widths_.fill(kUnmeasured);
}

const FontMeasures& CFontPointHolder::Measure(platform::DeviceContext& dc) {
    // The context counts on the first call only; later calls return the same measures whatever
    // context they pass. The context gets its previous font back.
    if (!measured_) {
        const platform::LogFont previous = dc.SelectFont(font_);
        platform::TextMetric metric;
        dc.GetTextMetrics(metric);
        dc.SelectFont(previous);
        measures_ = {metric.tmHeight, metric.tmAscent, metric.tmInternalLeading,
                     metric.tmExternalLeading};
        measured_ = true;
    }
    return measures_;
}

int CFontPointHolder::CharWidth(platform::DeviceContext& dc, unsigned char c) {
    int& width = widths_[c];
    if (width == kUnmeasured) {
        const platform::LogFont previous = dc.SelectFont(font_);
        // Character 0 is measured as a space, and its width is kept under index 0.
        const char text[1] = {static_cast<char>(c == 0 ? ' ' : c)};
        width = dc.GetTextExtent(std::string_view(text, 1)).cx;
        dc.SelectFont(previous);
    }
    return width;
}

CFontPointHolder& CFontHolder::GetPointHolder(int size, int style) {
    for (const auto& point : points_) {
        if (point->Size() == size && point->Style() == style) {
            return *point;
        }
    }
    // Holders are kept by pointer, so references handed out earlier stay valid when the vector
    // grows.
    points_.push_back(std::make_unique<CFontPointHolder>(*this, size, style));
    return *points_.back();
}

CFontPointHolder& CFontCache::GetFont(const std::string& face, int size, int style) {
    CFontHolder* holder = FindHolder(face);
    if (holder == nullptr) {
        holders_.push_back(std::make_unique<CFontHolder>(face, nextIndex_++));
        holder = holders_.back().get();
    }
    return holder->GetPointHolder(size, style);
}

CFontHolder* CFontCache::FindHolder(const std::string& face) const {
    for (const auto& holder : holders_) {
        if (strcasecmp(holder->Face().c_str(), face.c_str()) == 0) {
            return holder.get();
        }
    }
    return nullptr;
}

}  // namespace SequenceViewer
