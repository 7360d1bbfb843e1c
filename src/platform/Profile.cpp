#include "platform/Profile.h"

#include <cctype>
#include <charconv>

namespace platform {

std::string MemoryProfile::Key(std::string_view section, std::string_view name) {
    std::string key;
    key.reserve(section.size() + name.size() + 1);
    for (const char c : section) {
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    key += '\n';
    for (const char c : name) {
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::optional<std::string> MemoryProfile::GetString(std::string_view section,
                                                    std::string_view name) const {
    const auto it = values_.find(Key(section, name));
    if (it == values_.end()) {
        return std::nullopt;
    }
    return std::string(it->second.begin(), it->second.end());
}

void MemoryProfile::WriteString(std::string_view section, std::string_view name,
                                std::string_view value) {
    values_[Key(section, name)] = ByteArray(value.begin(), value.end());
}

std::optional<std::int32_t> MemoryProfile::GetInt(std::string_view section,
                                                  std::string_view name) const {
    const auto text = GetString(section, name);
    if (!text) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size()) {
        return std::nullopt;
    }
    return value;
}

void MemoryProfile::WriteInt(std::string_view section, std::string_view name, std::int32_t value) {
    WriteString(section, name, std::to_string(value));
}

std::optional<ByteArray> MemoryProfile::GetBinary(std::string_view section,
                                                  std::string_view name) const {
    const auto it = values_.find(Key(section, name));
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryProfile::WriteBinary(std::string_view section, std::string_view name,
                                const ByteArray& value) {
    values_[Key(section, name)] = value;
}

}  // namespace platform
