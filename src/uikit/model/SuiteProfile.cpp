/*
 * Passes typed reads and writes through to the profile given by the caller and keeps no state of
 * its own. Integers travel as text, so WyvUseAdvancedUI depends on the same conversion as every
 * other integer read.
 */
#include "uikit/model/SuiteProfile.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace uikit {

namespace {

// What atoi makes of the text: leading blanks, a sign and digits; 0 without digits. Values
// beyond the 32-bit range give its nearest end.
std::int32_t AtoI(const std::string& text) {
    errno = 0;
    // strtoll itself stops at the 64-bit limits, so longer numbers still reach the right branch:
    // "3000000000" gives 2147483647, and "12abc" gives 12.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t WyvGetSuiteProfileInt(const platform::Profile& suite, std::string_view section,
                                   std::string_view entry, std::int32_t fallback) {
    const std::optional<std::string> text = suite.GetString(section, entry);
    // The fallback serves only a missing entry; text without digits gives 0.
    return text ? AtoI(*text) : fallback;
}

std::string WyvGetSuiteProfileString(const platform::Profile& suite, std::string_view section,
                                     std::string_view entry, std::string_view fallback) {
    return suite.GetString(section, entry, fallback);
}

bool WyvWriteSuiteProfileInt(platform::Profile& suite, std::string_view section,
                             std::string_view entry, std::int32_t value) {
    suite.WriteString(section, entry, std::to_string(value));
    return true;
}

void WyvWriteSuiteProfileString(platform::Profile& suite, std::string_view section,
                                std::string_view entry, std::string_view value) {
    suite.WriteString(section, entry, value);
}

bool WyvUseAdvancedUI(const platform::Profile& suite) {
    // Stored -1 becomes 4294967295 and passes, 469 does not, and unreadable text counts as 0 and
    // turns the look off.
    const auto value = static_cast<std::uint32_t>(
        WyvGetSuiteProfileInt(suite, "Common Setup", "UseAdvancedUI", 470));
    return value >= 470;
}

}  // namespace uikit
