#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ByteStream.h"

namespace platform {

// The integer a stored value holds: the whole text in decimal, nothing otherwise.
std::optional<std::int32_t> ParseProfileInt(std::string_view text);

// Per-user settings in named sections of named values (strings, integers, binary blocks).
// Section and value names are matched without regard to case (Windows-1252 letters included),
// and a name keeps the spelling it was first written with. Names may hold any character, "/"
// and "\" included: they are names, never paths.
class Profile {
public:
    virtual ~Profile() = default;

    virtual std::optional<std::string> GetString(std::string_view section,
                                                 std::string_view name) const = 0;
    virtual void WriteString(std::string_view section, std::string_view name,
                             std::string_view value) = 0;
    virtual std::optional<std::int32_t> GetInt(std::string_view section,
                                               std::string_view name) const = 0;
    virtual void WriteInt(std::string_view section, std::string_view name, std::int32_t value) = 0;
    virtual std::optional<ByteArray> GetBinary(std::string_view section,
                                               std::string_view name) const = 0;
    virtual void WriteBinary(std::string_view section, std::string_view name,
                             const ByteArray& value) = 0;

    // The value, or `fallback` when it is absent.
    std::int32_t GetInt(std::string_view section, std::string_view name,
                        std::int32_t fallback) const {
        return GetInt(section, name).value_or(fallback);
    }
    std::string GetString(std::string_view section, std::string_view name,
                          std::string_view fallback) const {
        return GetString(section, name).value_or(std::string(fallback));
    }
};

// A profile held in memory, for tests and for runs without a settings store.
class MemoryProfile final : public Profile {
public:
    std::optional<std::string> GetString(std::string_view section,
                                         std::string_view name) const override;
    void WriteString(std::string_view section, std::string_view name,
                     std::string_view value) override;
    std::optional<std::int32_t> GetInt(std::string_view section,
                                       std::string_view name) const override;
    void WriteInt(std::string_view section, std::string_view name, std::int32_t value) override;
    std::optional<ByteArray> GetBinary(std::string_view section,
                                       std::string_view name) const override;
    void WriteBinary(std::string_view section, std::string_view name,
                     const ByteArray& value) override;

    using Profile::GetInt;
    using Profile::GetString;

private:
    // Values by lower-cased "section\nname"; integers are kept as their text, as a settings
    // file would.
    static std::string Key(std::string_view section, std::string_view name);
    std::map<std::string, ByteArray> values_;
};

}  // namespace platform
