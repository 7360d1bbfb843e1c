#pragma once

// Fragment viewer setup files (".fsf"): one "FragViewSettings" record in a text archive. A record
// is taken only when its pane layout parses for the fragment window's three panes, so that a
// broken file can neither keep a window from opening nor become the default of later windows.

#include <string>

#include "platform/Result.h"
#include "records/fragwin/FragViewSettings.h"

namespace platform {
class ByteSink;
class ByteSource;
}  // namespace platform

namespace fragwin {

// The panes of a fragment window a layout places: Info, Sequence, Chromatogram.
inline constexpr int kFragmentPaneCount = 3;

// Whether the layout parses for the three panes; the parser's message when it does not.
platform::Status CheckFragmentLayout(const std::string& layout);
// The layout, or the default one when it does not parse (or is empty).
std::string UsableFragmentLayout(const std::string& layout);

// Reads the file's record; the reason when the file is no setup file or its layout does not
// parse. The file's open errors (platform::CFileException) pass to the caller.
platform::Result<FragViewSettings> ReadFragViewFile(platform::ByteSource& file);
void WriteFragViewFile(platform::ByteSink& file, const FragViewSettings& settings);

}  // namespace fragwin
