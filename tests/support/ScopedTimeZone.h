#pragma once

// Sets the TZ environment variable for the life of a test and restores the previous setting.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace test_support {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"); old != nullptr) {
            previous_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// Central European time with its daylight-saving rules, written out so that no time-zone
// database is needed.
inline constexpr const char* centralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// United States Eastern time.
inline constexpr const char* usEastern = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace test_support
