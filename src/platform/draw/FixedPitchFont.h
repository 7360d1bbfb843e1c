#pragma once

// Text measures that need no font files: every character of a font of cell height h is h / 2
// wide (at least 1), the ascent is 4/5 of the cell. The recording fake and the metafile
// recorder without a measuring context use them, so that tests know every width in advance.

#include <string_view>

#include "platform/draw/DrawTypes.h"

namespace platform {

// The cell height of a font description: |height|, with a character height (negative) grown by
// a fifth for the internal leading; 16 for the default size 0.
std::int32_t FixedPitchCellHeight(const LogFont& font);
CSize FixedPitchTextExtent(const LogFont& font, std::string_view text);
TextMetric FixedPitchTextMetrics(const LogFont& font);

}  // namespace platform
