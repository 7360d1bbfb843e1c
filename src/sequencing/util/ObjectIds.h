#pragma once

// Object ids: every fragment key and every contig, assembly, tree-node, chromatogram and
// placement id of a project is drawn from one source, the project's counter. Code that makes
// new objects takes the source from its caller.

#include <atomic>
#include <cstdint>

class ObjectIdSource {
public:
    virtual ~ObjectIdSource() = default;
    // A new id, never handed out before by this source.
    virtual std::int32_t NextObjectId() = 0;
};

// A counter of ids that any thread may draw from at the same time (an assembly run draws the
// ids of its contigs while the user's edits draw others): each id is the last one plus one.
class ObjectIdCounter final : public ObjectIdSource {
public:
    ObjectIdCounter() = default;
    explicit ObjectIdCounter(std::int32_t last) : m_last(last) {}

    std::int32_t NextObjectId() override { return m_last.fetch_add(1) + 1; }
    // The last id handed out (0 before the first).
    std::int32_t GetLast() const { return m_last.load(); }
    // Continues after `last`, as when a stored counter is read back.
    void SetLast(std::int32_t last) { m_last.store(last); }

private:
    std::atomic<std::int32_t> m_last{0};
};
