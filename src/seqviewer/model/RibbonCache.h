#pragma once

// The viewer's cache of built ribbons, keyed by ribbon start. Ribbons are handed out as shared
// pointers: a ribbon that a caller still holds is never freed, by eviction or by Clear, so a
// caller may keep one across later look-ups. When the cache is full the least recently used
// ribbon that nobody holds goes; recency is a use counter, so two uses never tie. The cache
// keeps at least twice as many ribbons as the view shows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace SequenceViewer {

template <class Ribbon>
class RibbonCache {
public:
    // Ribbons kept however small the view.
    static constexpr std::size_t kMinimumCapacity = 60;

    // Keeps room for at least twice the ribbons a view shows.
    void SetVisibleCount(std::size_t visible) {
        capacity_ = std::max(kMinimumCapacity, 2 * visible);
    }
    std::size_t Capacity() const { return capacity_; }
    std::size_t Size() const { return entries_.size(); }

    // The cached ribbon starting there, marked as used; null when none.
    std::shared_ptr<Ribbon> Find(int start) {
        for (Entry& entry : entries_) {
            if (entry.start == start) {
                entry.lastUse = ++clock_;
                return entry.ribbon;
            }
        }
        return nullptr;
    }

    // Caches a ribbon built for the start, first making room when the cache is full.
    std::shared_ptr<Ribbon> Insert(int start, std::shared_ptr<Ribbon> ribbon) {
        while (entries_.size() >= capacity_ && EvictOne()) {
        }
        entries_.push_back(Entry{start, ++clock_, ribbon});
        return ribbon;
    }

    // Forgets every ribbon; ribbons still held stay alive with their holders.
    void Clear() { entries_.clear(); }

    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Entry& entry : entries_) {
            visit(entry.start, *entry.ribbon);
        }
    }

private:
    struct Entry {
        int start;
        std::uint64_t lastUse;
        std::shared_ptr<Ribbon> ribbon;
    };

    // Drops the least recently used ribbon that nobody else holds; false when all are held.
    bool EvictOne() {
        auto victim = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->ribbon.use_count() == 1 &&
                (victim == entries_.end() || it->lastUse < victim->lastUse)) {
                victim = it;
            }
        }
        if (victim == entries_.end()) {
            return false;
        }
        entries_.erase(victim);
        return true;
    }

    std::vector<Entry> entries_;
    std::size_t capacity_ = kMinimumCapacity;
    std::uint64_t clock_ = 0;
};

}  // namespace SequenceViewer
