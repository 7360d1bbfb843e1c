#pragma once

// The locales the locale suite switches between: the decimal-comma locale every case starts in,
// and the C locale; a scope that sets one and puts the previous one back; a block of settings
// with decimals.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "sequencing/project/AssemblySettings.h"

namespace locale_test {

inline constexpr const char* kDecimalComma = "de_DE.UTF-8";
inline constexpr const char* kPlainC = "C";

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            ADD_FAILURE() << "the locale " << name << " is not installed (scripts/setup-deps)";
        }
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::string previous_;
};

// An assembly settings block whose floats have decimals.
inline CAssemblySettings DecimalBlock() {
    CAssemblySettings block;
    block.SetDefaults();
    block.m_min_identity = 0.85f;
    block.m_jump_increment = 6.25f;
    block.m_cutoff_score = 45;
    block.m_description = "Identity 0.85";
    return block;
}

// Writes with `write` under the decimal-comma locale and under C: the two texts must be the
// same, and `check` must find its values in each text read under the other locale.
template <class Write, class Check>
void ExpectTheSameUnderBothLocales(Write write, Check check) {
    std::string comma;
    std::string plain;
    {
        ScopedLocale locale(kDecimalComma);
        comma = write();
    }
    {
        ScopedLocale locale(kPlainC);
        plain = write();
    }
    EXPECT_EQ(comma, plain);
    {
        SCOPED_TRACE("written under a decimal comma, read under C");
        ScopedLocale locale(kPlainC);
        check(comma);
    }
    {
        SCOPED_TRACE("written under C, read under a decimal comma");
        ScopedLocale locale(kDecimalComma);
        check(plain);
    }
}

}  // namespace locale_test
