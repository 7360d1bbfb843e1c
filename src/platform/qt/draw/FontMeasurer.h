#pragma once

// Text measures of Qt's fonts on a reference device, for the metafile recorder: a picture's
// texts are measured as the screen would draw them.

#include <QImage>

#include "platform/draw/Metafile.h"

namespace platform {

class QtFontMeasurer final : public TextMeasurer {
public:
    // Measures on an image of the given resolution (dots per inch).
    explicit QtFontMeasurer(int dpi = 96);

    CSize Extent(const LogFont& font, std::string_view text) const override;
    TextMetric Metrics(const LogFont& font) const override;

private:
    QImage device_;
};

}  // namespace platform
