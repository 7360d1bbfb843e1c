#pragma once

// The command ids of the tools: tool index i (from 1) has the id 44444 + i. The table grows as
// tools are numbered and is bounded by the range that menus and routing treat as tool
// commands (44444 to 45444), so that at most 1000 tools carry commands.

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class ToolCommandIds {
public:
    static constexpr std::uint32_t kFirstId = 44444;
    static constexpr std::uint32_t kLastId = 45444;
    static constexpr int kMaxTools = static_cast<int>(kLastId - kFirstId);

    // Whether the id lies in the range of tool commands.
    static constexpr bool IsToolCommand(std::uint32_t id) {
        return id >= kFirstId && id <= kLastId;
    }

    // The id of the tool index, entering it into the table; nothing for an index below 1 or
    // beyond the bound.
    std::optional<std::uint32_t> IdForIndex(int index);
    // The tool index of an id in the table, else 0.
    int CommandToToolIndex(std::uint32_t id) const;
    // How many indexes the table holds.
    int Size() const { return static_cast<int>(ids_.size()) - 1; }

private:
    std::vector<std::uint32_t> ids_{kFirstId};  // entry 0 is never a tool
};

}  // namespace app
