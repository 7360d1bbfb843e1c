#pragma once

// The fonts a sequence viewer draws with: the face, size and style of its symbols where no
// attribute gives others, the descriptors of the fonts of its feature, site and translation
// lanes, the cache that makes each font once and measures it, and the width of the position
// numbers' margin, measured in the symbols' default font. The viewer owns one and hands it out
// as `Fonts()`.

#include <string>

#include "platform/draw/DeviceContext.h"
#include "seqviewer/model/FontCache.h"
#include "seqviewer/model/PropRanges.h"

namespace SequenceViewer {

class ViewerFonts {
public:
    // The descriptor of each lane font: face, height, bold, italic, underline.
    static constexpr const char* kLaneFontSpec = "Small Fonts;11;0;0;0";
    // The number margin holds this many widths of "M".
    static constexpr int kMarginLetters = 7;

    // The point holder of the face (ignoring case), size and style, made when missing.
    CFontPointHolder& GetFont(const std::string& face, int size, int style) {
        return cache_.GetFont(face, size, style);
    }
    // The symbols' font where no attribute gives another.
    CFontPointHolder& DefaultFont() { return GetFont(sequenceFace_, defaultSize_, defaultStyle_); }

    const std::string& SequenceFace() const { return sequenceFace_; }
    int DefaultSize() const { return defaultSize_; }
    int DefaultStyle() const { return defaultStyle_; }
    const std::string& SiteFontSpec() const { return siteFontSpec_; }
    const std::string& FeatureFontSpec() const { return featureFontSpec_; }
    const std::string& TranslationFontSpec() const { return translationFontSpec_; }

    // Measures the number margin in the default font on the context.
    void MeasureNumberMargin(platform::DeviceContext& dc);
    // The width of the position numbers' margin; 0 until measured.
    int NumberMargin() const { return numberMargin_; }

private:
    CFontCache cache_;
    std::string siteFontSpec_ = kLaneFontSpec;
    std::string featureFontSpec_ = kLaneFontSpec;
    std::string translationFontSpec_ = kLaneFontSpec;
    std::string sequenceFace_ = kDefaultFace;
    int defaultSize_ = kDefaultSize;
    int defaultStyle_ = kDefaultStyle;
    int numberMargin_ = 0;
};

}  // namespace SequenceViewer
