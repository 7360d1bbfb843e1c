#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryProfile, NamesIgnoreCaseAndValuesKeepTheirKind) {
    platform::MemoryProfile profile;
    profile.WriteInt("FragEndTrimSettings", "m_n5AlwaysTrim", -7);
    EXPECT_EQ(profile.GetInt("fragendtrimsettings", "M_N5ALWAYSTRIM"), -7);
    EXPECT_EQ(profile.GetInt("FragEndTrimSettings", "missing", 25), 25);
    profile.WriteString("Settings", "Description", "a, b");
    EXPECT_EQ(profile.GetString("settings", "description", ""), "a, b");
    // A text that is not a number is no integer.
    EXPECT_FALSE(profile.GetInt("Settings", "Description").has_value());
    profile.WriteBinary("Bin", "Block", {0, 1, 255});
    EXPECT_EQ(profile.GetBinary("BIN", "block"), (platform::ByteArray{0, 1, 255}));
    EXPECT_FALSE(profile.GetBinary("Bin", "Other").has_value());
}

TEST(MemoryProfile, AccentedLettersOfWindows1252IgnoreCaseToo) {
    platform::MemoryProfile profile;
    // E acute, S caron, OE, Z caron and Y diaeresis in capitals; the small ones read them.
    profile.WriteString("\xC9\x8A\x8C\x8E\x9F", "\xC0", "v");
    EXPECT_EQ(profile.GetString("\xE9\x9A\x9C\x9E\xFF", "\xE0"), "v");
    // The multiplication and division signs are no letters.
    profile.WriteString("\xD7", "n", "times");
    EXPECT_FALSE(profile.GetString("\xF7", "n").has_value());
}

}  // namespace
