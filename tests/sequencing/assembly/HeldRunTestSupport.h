#pragma once

// A listener between an assembly engine and the listener it reports to, for tests that act
// while a run is under way: it passes every notification on, counts the progress reports, and
// can hold the engine's thread at one report until the test lets it go. The tests wait for
// these events, so that nothing depends on how fast the engine or the test runs.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "sequencing/assembly/CapRunSignals.h"

namespace cap_test {

class HoldingListener final : public CapListener {
public:
    // Holds the engine at its `holdAt`-th progress report (never when 0); once that report has
    // been passed on, `onHeld` runs on the engine's thread, which then waits for Release.
    explicit HoldingListener(std::size_t holdAt = 0, std::function<void()> onHeld = {})
        : holdAt_(holdAt), onHeld_(std::move(onHeld)) {}

    // The listener that gets every notification; set before the run starts.
    void PassTo(CapListener& next) { next_ = &next; }

    void OnCapInProgress(const CapProgress& progress) override {
        std::size_t count = 0;
        {
            std::lock_guard<std::mutex> lock(lock_);
            count = ++reports_;
            if (count == holdAt_) {
                held_ = true;
                heldText_ = progress.Text();
                heldPercent_ = progress.Percent();
            }
        }
        changed_.notify_all();
        next_->OnCapInProgress(progress);
        if (count != holdAt_) {
            return;
        }
        if (onHeld_) {
            onHeld_();
        }
        std::unique_lock<std::mutex> lock(lock_);
        changed_.wait(lock, [this] { return released_; });
        held_ = false;
    }
    void OnCapSuccess() override {
        End();
        next_->OnCapSuccess();
    }
    void OnCapFailure() override {
        End();
        next_->OnCapFailure();
    }

    // Whether the engine waits at the report it is held at (true from before that report is
    // passed on until Release).
    bool Held() const {
        std::lock_guard<std::mutex> lock(lock_);
        return held_;
    }
    // The report the engine was held at.
    std::string HeldText() const {
        std::lock_guard<std::mutex> lock(lock_);
        return heldText_;
    }
    std::int32_t HeldPercent() const {
        std::lock_guard<std::mutex> lock(lock_);
        return heldPercent_;
    }
    // Lets the engine go on, now or when it comes to its hold.
    void Release() {
        {
            std::lock_guard<std::mutex> lock(lock_);
            released_ = true;
        }
        changed_.notify_all();
    }
    // Waits until the engine has made `count` progress reports or has ended; the reports made.
    std::size_t WaitForReports(std::size_t count) {
        std::unique_lock<std::mutex> lock(lock_);
        changed_.wait(lock, [&] { return reports_ >= count || ended_; });
        return reports_;
    }
    std::size_t Reports() const {
        std::lock_guard<std::mutex> lock(lock_);
        return reports_;
    }

private:
    void End() {
        {
            std::lock_guard<std::mutex> lock(lock_);
            ended_ = true;
        }
        changed_.notify_all();
    }

    const std::size_t holdAt_;
    const std::function<void()> onHeld_;
    CapListener* next_ = nullptr;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::size_t reports_ = 0;
    bool held_ = false;
    bool released_ = false;
    bool ended_ = false;
    std::string heldText_;
    std::int32_t heldPercent_ = 0;
};

// Lets the listener's engine go when it leaves its scope, also when a test stops early. Made
// after the run, it goes before the run, whose end waits for the engine.
class ReleaseOnExit {
public:
    explicit ReleaseOnExit(HoldingListener& listener) : listener_(listener) {}
    ~ReleaseOnExit() { listener_.Release(); }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    HoldingListener& listener_;
};

}  // namespace cap_test
