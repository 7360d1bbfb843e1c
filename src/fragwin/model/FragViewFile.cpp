/*
 * Reads and writes viewer settings through one exchange function, the archive's mode deciding the
 * direction, so both ways follow the same record form. A layout check guards what is read.
 */
#include "fragwin/model/FragViewFile.h"

#include <exception>

#include "moldata/archive/RhArchive.h"
#include "uikit/model/LayoutString.h"

using uikit::ParseLayoutString;

namespace fragwin {

platform::Status CheckFragmentLayout(const std::string& layout) {
    auto parsed = ParseLayoutString(layout, kFragmentPaneCount);
    if (!parsed) {
        return platform::Failure{parsed.reason()};
    }
    return platform::Done{};
}

std::string UsableFragmentLayout(const std::string& layout) {
    // A Status tests false when it holds a failure, so an empty or unparsable layout falls back to
    // the default.
    if (layout.empty() || !CheckFragmentLayout(layout)) {
        return FragViewSettings::defaultLayout;
    }
    return layout;
}

platform::Result<FragViewSettings> ReadFragViewFile(platform::ByteSource& file) {
    FragViewSettings settings = FragViewSettings::Defaults();
    try {
        CRhArchive ar(file, CRhArchive::load);
        ExchangeFragViewSettings(ar, settings);
    } catch (const std::exception& e) {
        return platform::Failure{e.what()};
    }
    // A record with a bad layout is refused as a whole, not repaired with the default.
    if (auto layout = CheckFragmentLayout(settings.m_layout); !layout) {
        return platform::Failure{"The pane layout \"" + settings.m_layout + "\" cannot be used:\n" +
                                 layout.reason()};
    }
    return settings;
}

void WriteFragViewFile(platform::ByteSink& file, const FragViewSettings& settings) {
    // The exchange function also loads, so it gets a copy it may write to.
    FragViewSettings copy = settings;
    CRhArchive ar(file, CRhArchive::store);
    ExchangeFragViewSettings(ar, copy);
}

}  // namespace fragwin
