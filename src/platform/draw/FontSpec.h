#pragma once

// Font description texts, the form in which the graph windows and the sequence viewer keep
// their fonts: five fields separated by ';' (face, height, bold, italic, underline), such as
// "Small Fonts;11;0;0;0".

#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/DrawTypes.h"

namespace platform {

using GraphFontSpec = std::string;

// The font a description names, or nothing when it does not describe a font that can be made:
// a number too large for its field (a height beyond ±16384), or a face name with control
// characters. Absent and empty fields take the defaults (Arial, height 10, thin, neither italic
// nor underlined); a field without digits counts as absent.
std::optional<LogFont> ParseFontSpec(std::string_view spec);

// The default font of a description: Arial, height 10, FW_THIN.
LogFont DefaultSpecFont();

// Creates the font the description names into `font`, which must hold no font yet; a
// description that does not parse gives the default font, so the object always holds one
// afterwards (unless it already held one).
void CreateFontFromSpec(CFont& font, std::string_view spec);

// The description of a font (face;height;bold;italic;underline), which ParseFontSpec reads
// back as the same face, height, boldness, italic and underline.
GraphFontSpec FormatFontSpec(const LogFont& font);

}  // namespace platform
