/*
 * Converts pane sizes between pixels, stored strings and the layout tree. Sizes are kept relative
 * to a reference length: RecordPaneSizes scales pixels to it, and PaneTargets scales them back to
 * the current client length. Strings belong to groups by position, so writer and reader must both
 * walk the tree in the order of LayoutGroupsInOrder.
 */
#include "uikit/model/PaneSizes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace uikit {

namespace {

// Puts a group before the groups inside it and skips views: "{(0,1),2}" gives the stack, then the
// row. Changing this order would pair stored strings with the wrong groups. The template serves
// const and mutable trees alike.
template <class Item>
void CollectGroups(Item& item, std::vector<Item*>& groups) {
    if (item.IsView())
        return;
    groups.push_back(&item);
    for (auto& member : item.members)
        CollectGroups(member, groups);
}

// A plain cast of a value outside the int range would give an unrelated number.
int Clamp(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A decimal number at the front of `text`, taken off it.
bool TakeNumber(std::string_view& text, int& value) {
    // On failure, overflow included, the text stays untouched. A minus sign is accepted, so
    // callers reject negative numbers themselves.
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{})
        return false;
    text.remove_prefix(static_cast<std::size_t>(next - text.data()));
    return true;
}

}  // namespace

std::vector<CLayoutItem*> LayoutGroupsInOrder(CLayoutItem& root) {
    std::vector<CLayoutItem*> groups;
    CollectGroups(root, groups);
    return groups;
}

std::vector<const CLayoutItem*> LayoutGroupsInOrder(const CLayoutItem& root) {
    std::vector<const CLayoutItem*> groups;
    CollectGroups(root, groups);
    return groups;
}

// Sizes 120 and 80 become "120|80|". The last bar is required, as ReadPaneSizes expects one after
// every number.
std::string FormatPaneSizes(const std::vector<int>& pixels) {
    std::string text;
    for (const int size : pixels)
        text += std::to_string(size) + "|";
    return text;
}

std::string FormatSelectedTab(int tab) {
    return std::to_string(tab);
}

// Sizes are gathered in a local list first, so a malformed text returns false and leaves the group
// unchanged. Numbers beyond the member count are ignored: two members given "120|80|50|" take 120
// and 80.
bool ReadPaneSizes(std::string_view text, CLayoutItem& group) {
    if (group.IsView() || text.empty())
        return false;
    if (group.kind == layoutOpenTabs) {
        int tab = 0;
        if (!TakeNumber(text, tab) || !text.empty() || tab < 0)
            return false;
        group.selectedTab = tab;
        return true;
    }
    std::vector<int> sizes;
    while (!text.empty() && sizes.size() < group.members.size()) {
        int size = 0;
        if (!TakeNumber(text, size) || text.empty() || text.front() != '|' || size < 0)
            return false;
        text.remove_prefix(1);
        sizes.push_back(size);
    }
    if (sizes.empty())
        return false;
    // A string for fewer members than the group has leaves the others at their stored sizes.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        group.paneSizes[i] = sizes[i];
    // Taking the larger count keeps sizes already stored for later members in use when the text is
    // shorter.
    group.paneSizeCount =
        std::max(group.paneSizeCount,
                 static_cast<int>(std::min<std::size_t>(sizes.size(), CLayoutItem::kMaxMembers)));
    return true;
}

void ReadTreePaneSizes(const std::vector<std::string>& sizeStrings, CLayoutItem& root) {
    const std::vector<CLayoutItem*> groups = LayoutGroupsInOrder(root);
    // A refused string affects only its own group; the pairing goes on with the next one.
    for (std::size_t i = 0; i < groups.size() && i < sizeStrings.size(); ++i)
        ReadPaneSizes(sizeStrings[i], *groups[i]);
}

int PixelsToReference(int pixels, int reference, int client) {
    if (client <= 0 || reference <= 0)
        return pixels;
    // The product is formed in 64 bits so it cannot overflow. 300 pixels of a 600 pixel client
    // with reference 1000 give 500, truncated.
    return Clamp(std::int64_t{pixels} * reference / client);
}

std::vector<int> PaneTargets(const CLayoutItem& group, int client, int reference) {
    const std::size_t count = group.members.size();
    // Members without a stored size get half the client length, but at least 4 pixels.
    std::vector<int> targets(count, std::max(client / 2, 4));
    if (group.paneSizeCount <= 0 || reference <= 0)
        return targets;
    // A pane is never larger than the client area, whatever a damaged profile says.
    const int largest = std::max(client, 4);
    for (std::size_t i = 0; i < count && i < static_cast<std::size_t>(group.paneSizeCount); ++i)
        targets[i] =
            std::clamp(Clamp(std::int64_t{client} * group.paneSizes[i] / reference), 4, largest);
    return targets;
}

void RecordPaneSizes(CLayoutItem& group, const std::vector<int>& pixels, int reference,
                     int client) {
    const std::size_t count = std::min<std::size_t>(pixels.size(), CLayoutItem::kMaxMembers);
    for (std::size_t i = 0; i < count; ++i)
        group.paneSizes[i] = PixelsToReference(pixels[i], reference, client);
    // Unlike ReadPaneSizes, this replaces the count, so entries left beyond it are no longer used
    // by PaneTargets.
    group.paneSizeCount = static_cast<int>(count);
}

}  // namespace uikit
