#pragma once

// Where the view manager keeps layouts and pane sizes in the profile. The frame's section holds
// "LastLayout", the layout last saved. Each saved layout has a section of its own, named by the
// frame's section, a backslash and the layout string ("ContigViewerFrame\{(0,1),2}"), with
// "MainString" (the layout), "SizeInfoMain" ("%d|%d|%d": the number of size strings and the
// frame's client width and height when saved) and the size strings "item0", "item1"...
// "Default_storage_entry" keeps, in the same form, the layout in force before a pane was
// maximised.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Profile.h"

namespace uikit {

// The size strings of a layout with the client size they were taken at.
struct StoredPaneSizes {
    std::vector<std::string> sizeStrings;
    int width = 0;
    int height = 0;
};

class CLayoutStore {
public:
    static constexpr std::string_view kDefaultStorageEntry = "Default_storage_entry";
    // More size strings than any tree can have groups; a larger count is a damaged value.
    static constexpr int kMaxSizeStrings = 4096;

    explicit CLayoutStore(platform::Profile& profile) : profile_(profile) {}

    // The section of a saved layout: the frame's section, a backslash and the layout.
    static std::string LayoutSection(std::string_view frameSection, std::string_view layout);

    std::string LastLayout(std::string_view frameSection) const;
    void WriteLastLayout(std::string_view frameSection, std::string_view layout);

    // "MainString" of a layout's section, or `fallback` when it has none.
    std::string MainString(std::string_view section, std::string_view fallback) const;
    // Writes "MainString", "SizeInfoMain" and the size strings of a layout.
    void Save(std::string_view section, std::string_view layout, const StoredPaneSizes& sizes);
    // The stored sizes, or nothing when "SizeInfoMain" is missing or does not hold three
    // numbers "%d|%d|%d" with the count, width and height all above zero.
    std::optional<StoredPaneSizes> LoadSizes(std::string_view section) const;

private:
    platform::Profile& profile_;
};

}  // namespace uikit
