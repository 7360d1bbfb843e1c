#pragma once

// The settings that the programs of the suite share: values read and written in the suite's
// profile (the store named "Orrinvale") instead of the program's own. Integers are kept as
// decimal text and read back as the C library's atoi reads them, so a value that is not a
// number reads as 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Profile.h"

namespace uikit {

// The name of the suite's profile store.
inline constexpr std::string_view kSuiteProfileName = "Orrinvale";

std::int32_t WyvGetSuiteProfileInt(const platform::Profile& suite, std::string_view section,
                                   std::string_view entry, std::int32_t fallback);
std::string WyvGetSuiteProfileString(const platform::Profile& suite, std::string_view section,
                                     std::string_view entry, std::string_view fallback);
// Writes the value as "%d" text; true when it was written.
bool WyvWriteSuiteProfileInt(platform::Profile& suite, std::string_view section,
                             std::string_view entry, std::int32_t value);
void WyvWriteSuiteProfileString(platform::Profile& suite, std::string_view section,
                                std::string_view entry, std::string_view value);

// Whether the flat "advanced" look of bars, tab strips and lists is on: the suite value
// "Common Setup"/"UseAdvancedUI" (default 470), read as an unsigned number, is 470 or more (so
// a negative value turns it on too). The program asks once and keeps the answer for its run.
bool WyvUseAdvancedUI(const platform::Profile& suite);

}  // namespace uikit
