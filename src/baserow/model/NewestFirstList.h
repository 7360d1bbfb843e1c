#pragma once

// The undo and redo lists of a row and of a contig's actions: owned records kept newest first,
// bounded in length. Pushing onto a full list gives up its oldest record.

#include <cstdint>
#include <deque>
#include <memory>

namespace baserow {

// Puts `record` in front. A list holding exactly `bound` records (bound > 0) first gives up its
// oldest, which is returned; null when none was dropped.
template <typename Record>
std::unique_ptr<Record> PushNewest(std::deque<std::unique_ptr<Record>>& list,
                                   std::unique_ptr<Record> record, std::int32_t bound) {
    std::unique_ptr<Record> dropped;
    if (bound > 0 && list.size() == static_cast<std::size_t>(bound)) {
        dropped = std::move(list.back());
        list.pop_back();
    }
    list.push_front(std::move(record));
    return dropped;
}

// Takes the newest record off the list; null when it is empty.
template <typename Record>
std::unique_ptr<Record> PopNewest(std::deque<std::unique_ptr<Record>>& list) {
    if (list.empty()) {
        return nullptr;
    }
    std::unique_ptr<Record> newest = std::move(list.front());
    list.pop_front();
    return newest;
}

}  // namespace baserow
