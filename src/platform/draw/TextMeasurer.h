#pragma once

// What measures the texts of a drawing context that cannot measure them itself (the metafile
// recorder, the recording fake), and the fixed-pitch measures that need no font files.

#include <string_view>

#include "platform/draw/DrawTypes.h"

namespace platform {

// Measures text for a context that cannot measure itself, in the units of the font's height.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual CSize Extent(const LogFont& font, std::string_view text) const = 0;
    virtual TextMetric Metrics(const LogFont& font) const = 0;
};

// The fixed-pitch measures of FixedPitchFont.h.
class FixedPitchMeasurer final : public TextMeasurer {
public:
    CSize Extent(const LogFont& font, std::string_view text) const override;
    TextMetric Metrics(const LogFont& font) const override;
};

}  // namespace platform
