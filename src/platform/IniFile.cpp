/*
 * Holds a profile as an ordered list of sections, each an ordered list of entries, and searches it
 * linearly. Load feeds Parse, and Save writes what Text rebuilds, so edits made by WriteString
 * reach the disk only through Save. Lines that are not "key=value" stay in place as entries with
 * an empty key, which lookups skip. File exceptions end here: Load turns them into an empty
 * profile, Save into a Failure.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/DiskFile.h"
#include "platform/Exception.h"
#include "platform/TextCase.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Keeps a name or value from breaking into extra lines at the next Parse. Each character is
// replaced singly, so CR LF becomes two blanks.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

}  // namespace

IniFile IniFile::Load(const std::string& path) {
    try {
        FileReader reader(path);
        std::string text;
        char buffer[4096];
        // A read that fails midway throws past Parse, so the text gathered so far is dropped
        // rather than taken as a shorter profile.
        while (const std::size_t n = reader.Read(buffer, sizeof buffer))
            text.append(buffer, n);
        return Parse(text);
    } catch (const CException&) {
        return IniFile();
    }
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile file;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end;
        // CR LF counts as one line end, a lone CR or LF as one too. "a\r\n\r\nb" gives "a", an
        // empty line and "b"; a line end that closes the text adds no empty line.
        if (start < text.size() && text[start] == '\r')
            ++start;
        if (start < text.size() && text[start] == '\n')
            ++start;

        const std::string_view trimmed = Trim(line);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const std::size_t close = trimmed.find(']');
            // Without a closing bracket the line falls through and is treated like any other. Text
            // after the bracket is not kept.
            if (close != std::string_view::npos) {
                file.m_sections.push_back(
                    Section{std::string(Trim(trimmed.substr(1, close - 1))), {}});
                continue;
            }
        }
        const std::size_t equals = line.find('=');
        if (file.m_sections.empty()) {
            file.m_preamble.emplace_back(line);
        } else if (equals != std::string_view::npos && !Trim(line.substr(0, equals)).empty()) {
            file.m_sections.back().entries.push_back(
                Entry{std::string(Trim(line.substr(0, equals))),
                      std::string(Trim(line.substr(equals + 1)))});
        } else {
            file.m_sections.back().entries.push_back(Entry{{}, std::string(line)});
        }
    }
    return file;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    // The first match wins, so entries under a later section of the same name are not found.
    for (const Section& section : m_sections) {
        if (platform::EqualsIgnoringCase(section.name, name))
            return &section;
    }
    return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
    // The cast is valid because this overload is called on a non-const object.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

std::optional<std::string> IniFile::GetString(std::string_view section,
                                              std::string_view key) const {
    const Section* found = FindSection(section);
    if (found == nullptr)
        return std::nullopt;
    for (const Entry& entry : found->entries) {
        if (!entry.key.empty() && platform::EqualsIgnoringCase(entry.key, key))
            return entry.value;
    }
    return std::nullopt;
}

std::int32_t IniFile::GetInt(std::string_view section, std::string_view key,
                             std::int32_t fallback) const {
    const std::optional<std::string> value = GetString(section, key);
    if (!value)
        return fallback;
    const char* text = value->c_str();
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    // No digits gives 0, not the fallback, which stands for an absent key alone. "12px" gives 12.
    if (end == text)
        return 0;
    // Clamping keeps a large number from wrapping: "3000000000" gives 2147483647.
    return static_cast<std::int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Section* target = FindSection(section);
    if (target == nullptr) {
        m_sections.push_back(Section{OneLine(section), {}});
        // Taken after push_back, which may move the sections in memory.
        target = &m_sections.back();
    }
    for (Entry& entry : target->entries) {
        if (!entry.key.empty() && platform::EqualsIgnoringCase(entry.key, key)) {
            entry.value = OneLine(value);
            return;
        }
    }
    // The new key follows any blank or other kept lines that end the section.
    target->entries.push_back(Entry{OneLine(key), OneLine(value)});
}

std::string IniFile::Text() const {
    std::string text;
    for (const std::string& line : m_preamble)
        text += line + "\r\n";
    for (const Section& section : m_sections) {
        text += "[" + section.name + "]\r\n";
        for (const Entry& entry : section.entries)
            text +=
                entry.key.empty() ? entry.value + "\r\n" : entry.key + "=" + entry.value + "\r\n";
    }
    return text;
}

Status IniFile::Save(const std::string& path) const {
    try {
        // If Write or Commit throws, the writer is destroyed uncommitted and its temporary file
        // does not replace the target.
        SafeFileWriter writer(path);
        const std::string text = Text();
        writer.Write(text.data(), text.size());
        writer.Commit();
        return Done{};
    } catch (const CException& e) {
        return Failure{e.GetErrorMessage()};
    }
}

}  // namespace platform
