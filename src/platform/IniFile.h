#pragma once

// A private profile file: named sections of "key=value" lines, as other programs of the suite
// write them. Section and key names are matched without regard to case; values are kept as the
// bytes they are. Writing replaces the file only once it is complete.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

class IniFile {
public:
    // An empty profile.
    IniFile() = default;
    // The file's sections and values; a file that does not exist or cannot be read gives an
    // empty profile, as a missing profile file gives every default.
    static IniFile Load(const std::string& path);
    // Reads the text of a profile file.
    static IniFile Parse(std::string_view text);

    // Whether the file holds the section.
    bool HasSection(std::string_view section) const { return FindSection(section) != nullptr; }
    // The value, with blanks around it removed; nothing when the section or key is absent.
    std::optional<std::string> GetString(std::string_view section, std::string_view key) const;
    // The leading decimal number of the value (0 when it holds none), or `fallback` when the
    // key is absent.
    std::int32_t GetInt(std::string_view section, std::string_view key,
                        std::int32_t fallback) const;
    // Sets the value, adding the section and key at their ends when they are new. A value is
    // one line: line ends in it become blanks.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The text of the file, lines ended by CR LF.
    std::string Text() const;
    // Writes the file safely: the old file stays when writing fails.
    Status Save(const std::string& path) const;

private:
    struct Entry {
        std::string key;    // empty for a line that is no "key=value" line (kept as it is)
        std::string value;  // the whole line for such a line
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);

    std::vector<std::string> m_preamble;  // lines before the first section
    std::vector<Section> m_sections;
};

}  // namespace platform
