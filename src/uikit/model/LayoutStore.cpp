/*
 * Reads and writes layouts and their pane sizes as named strings in a profile. Save writes the
 * layout, a summary of count, width and height, and then one numbered item per size string.
 * LoadSizes goes the other way: it checks the summary first and uses its count to decide how many
 * items to read. The store keeps no copy of its own, so each call goes to the profile.
 */
#include "uikit/model/LayoutStore.h"

#include <array>
#include <charconv>

namespace uikit {

namespace {

constexpr std::string_view kLastLayout = "LastLayout";
constexpr std::string_view kMainString = "MainString";
constexpr std::string_view kSizeInfo = "SizeInfoMain";

std::string ItemName(std::size_t index) {
    return "item" + std::to_string(index);
}

// Three numbers "%d|%d|%d", the whole text.
std::optional<std::array<int, 3>> ReadSizeInfo(std::string_view text) {
    // Each number after the first must follow a bar directly. from_chars takes no leading blanks
    // or plus sign and reports overflow as an error, but it accepts a minus sign, so the caller
    // has to check the range.
    std::array<int, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (text.empty() || text.front() != '|')
                return std::nullopt;
            text.remove_prefix(1);
        }
        const char* end = text.data() + text.size();
        const auto [next, error] = std::from_chars(text.data(), end, numbers[i]);
        if (error != std::errc{})
            return std::nullopt;
        text.remove_prefix(static_cast<std::size_t>(next - text.data()));
    }
    // Text left after the third number, as in "2|800|600|", makes the whole value invalid.
    if (!text.empty())
        return std::nullopt;
    return numbers;
}

}  // namespace

std::string CLayoutStore::LayoutSection(std::string_view frameSection, std::string_view layout) {
    std::string section(frameSection);
    section += '\\';
    section += layout;
    return section;
}

std::string CLayoutStore::LastLayout(std::string_view frameSection) const {
    return profile_.GetString(frameSection, kLastLayout, "");
}

void CLayoutStore::WriteLastLayout(std::string_view frameSection, std::string_view layout) {
    profile_.WriteString(frameSection, kLastLayout, layout);
}

std::string CLayoutStore::MainString(std::string_view section, std::string_view fallback) const {
    return profile_.GetString(section, kMainString, fallback);
}

void CLayoutStore::Save(std::string_view section, std::string_view layout,
                        const StoredPaneSizes& sizes) {
    profile_.WriteString(section, kMainString, layout);
    // Two size strings taken at 800 by 600 are written as "2|800|600". Items left from an earlier,
    // longer save are not erased, but LoadSizes stops at this count.
    profile_.WriteString(section, kSizeInfo,
                         std::to_string(sizes.sizeStrings.size()) + "|" +
                             std::to_string(sizes.width) + "|" + std::to_string(sizes.height));
    for (std::size_t i = 0; i < sizes.sizeStrings.size(); ++i)
        profile_.WriteString(section, ItemName(i), sizes.sizeStrings[i]);
}

std::optional<StoredPaneSizes> CLayoutStore::LoadSizes(std::string_view section) const {
    const std::optional<std::array<int, 3>> info =
        ReadSizeInfo(profile_.GetString(section, kSizeInfo, ""));
    if (!info)
        return std::nullopt;
    const auto [count, width, height] = *info;
    // The upper limit keeps a damaged count from driving a huge number of profile reads.
    if (count <= 0 || width <= 0 || height <= 0 || count > kMaxSizeStrings)
        return std::nullopt;
    StoredPaneSizes sizes;
    sizes.width = width;
    sizes.height = height;
    // A missing item is read as an empty string and keeps its place, so later strings still line
    // up with their positions.
    for (int i = 0; i < count; ++i)
        sizes.sizeStrings.push_back(
            profile_.GetString(section, ItemName(static_cast<std::size_t>(i)), ""));
    return sizes;
}

}  // namespace uikit
