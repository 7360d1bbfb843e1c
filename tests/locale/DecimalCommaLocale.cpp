// Every case of the suite starts under the decimal-comma locale; without it the suite proves
// nothing, so every case fails.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

bool DecimalComma() {
    return std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

class DecimalCommaLocale : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(DecimalComma())
            << "the suite runs under LC_ALL=de_DE.UTF-8 (ctest sets it; scripts/setup-deps "
               "generates the locale), not under "
            << std::setlocale(LC_ALL, nullptr);
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new DecimalCommaLocale);

TEST(LocaleSuite, RunsUnderADecimalComma) {
    EXPECT_TRUE(DecimalComma());
    char text[16];
    std::snprintf(text, sizeof text, "%g", 2.5);
    EXPECT_STREQ(text, "2,5");
}

}  // namespace
