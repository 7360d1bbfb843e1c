/*
 * Builds the About line in two steps: the product version is normalised first, then put with the
 * date in place of the first "%s" of the format.
 */
#include "app/model/AboutText.h"

namespace app {

std::string AboutVersionText(std::string_view productVersion) {
    std::string text;
    for (const char c : productVersion) {
        if (c == ' ') {
            continue;
        }
        text += c == ',' ? '.' : c;
    }
    return text;
}

std::string FormatAboutLine(std::string_view format, std::string_view productVersion,
                            std::string_view buildDate) {
    std::string version = AboutVersionText(productVersion);
    // Tested after the blanks are dropped, so a version made only of spaces takes the default too.
    if (version.empty()) {
        version = kAboutDefaultVersion;
    }
    const std::string date =
        buildDate.empty() ? std::string(kAboutDefaultDate) : std::string(buildDate);
    const std::size_t at = format.find("%s");
    if (at == std::string_view::npos) {
        return std::string(format);
    }
    // The 2 skips the "%s" itself; any later "%s" stays as literal text.
    return std::string(format.substr(0, at)) + version + " (" + date + ")" +
           std::string(format.substr(at + 2));
}

}  // namespace app
