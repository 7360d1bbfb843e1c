#pragma once

// What an assembly run shares with the thread that watches it: the progress record with its
// lock, the cancel event, and the receiver of the engine's three notifications.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

// The text and percentage of the latest progress report. The engine writes it and the
// watcher reads it, both under the record's lock (the assembly lock), held only for the copy.
class CapProgress {
public:
    void Store(std::string_view text, std::int32_t percent);
    std::string Text() const;
    std::int32_t Percent() const;
    // Calls read(text, percent) inside the lock.
    template <class Reader>
    void Read(Reader&& read) const {
        std::lock_guard<std::mutex> lock(m_lock);
        read(m_text, m_percent);
    }

private:
    mutable std::mutex m_lock;
    std::string m_text;
    std::int32_t m_percent = 0;
};

// An event with automatic reset, tested without waiting: one Set is seen by exactly one
// TestAndReset.
class CapCancelEvent {
public:
    void Set() { m_signalled.store(true, std::memory_order_release); }
    void Reset() { m_signalled.store(false, std::memory_order_release); }
    bool TestAndReset() { return m_signalled.exchange(false, std::memory_order_acq_rel); }
    // Whether a cancel waits, without taking it: work between reports stops early on it and
    // leaves the request to the next report.
    bool IsSet() const { return m_signalled.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_signalled{false};
};

// The receiver of the engine's notifications ("WM_CAP_INPROGRESS", "WM_CAP_SUCCESS",
// "WM_CAP_FAILURE"). They are called on the engine's thread; an implementation queues them to
// its own thread and must not block. Every progress notification carries the same record, so
// a late reader sees the newest report.
class CapListener {
public:
    virtual ~CapListener() = default;
    virtual void OnCapInProgress(const CapProgress& progress) = 0;
    virtual void OnCapSuccess() = 0;
    virtual void OnCapFailure() = 0;
};
