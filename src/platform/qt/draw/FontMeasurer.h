#pragma once

// Text measures of Qt's fonts on a reference device, for the metafile recorder: a picture's
// texts are measured as the screen would draw them. The letters of the font last asked for are
// measured once each: rows of bases ask for one letter at a time.

#include <QImage>
#include <array>
#include <optional>

#include "platform/draw/Metafile.h"

namespace platform {

class QtFontMeasurer final : public TextMeasurer {
public:
    // Measures on an image of the given resolution (dots per inch).
    explicit QtFontMeasurer(int dpi = 96);

    CSize Extent(const LogFont& font, std::string_view text) const override;
    TextMetric Metrics(const LogFont& font) const override;

private:
    // The extent of one letter of the font, measured at the first question.
    struct LetterExtents {
        LogFont font;
        std::array<std::optional<CSize>, 256> extents;
    };

    CSize Measure(const LogFont& font, std::string_view text) const;

    QImage device_;
    mutable std::optional<LetterExtents> letters_;
};

}  // namespace platform
