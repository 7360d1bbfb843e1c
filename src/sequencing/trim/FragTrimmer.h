#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

class CKySeqFrag;
class CFragTrimSettings;

// What a trimming window's worker hands to a trimmer: the progress report (0 to 10000) and the
// job's cancel flag, set from the user-interface thread.
class CFragTrimJob {
public:
    static constexpr std::int32_t progressRange = 10000;

    explicit CFragTrimJob(std::function<void(std::int32_t)> progress = {})
        : m_progress(std::move(progress)) {}

    void Cancel() { m_cancelled.store(true); }
    bool IsCancelled() const { return m_cancelled.load(); }
    void ReportProgress(std::int32_t position) const {
        if (m_progress) {
            m_progress(position);
        }
    }

private:
    std::function<void(std::int32_t)> m_progress;
    std::atomic<bool> m_cancelled{false};
};

// A trimmer: computes how many bases to cut from the 5' end (left) and the 3' end (right) of
// one fragment. It changes nothing itself.
class CFragTrimmer {
public:
    // What Trim found.
    static constexpr int resultNone = 0;
    static constexpr int resultTrimmed = 1;
    static constexpr int resultCancelled = 3;

    virtual ~CFragTrimmer() = default;

    virtual void SetSettings(const CFragTrimSettings* settings) = 0;
    virtual const CFragTrimSettings* GetSettings() const = 0;
    // Computes both counts of the fragment; `share` is the part of the job's progress this
    // fragment takes.
    virtual int Trim(CFragTrimJob* job, double share) = 0;

    void SetFragment(const CKySeqFrag* fragment) { m_fragment = fragment; }
    const CKySeqFrag* GetFragment() const { return m_fragment; }
    std::int32_t GetLeftTrim() const { return m_left; }
    std::int32_t GetRightTrim() const { return m_right; }
    // The length of the working sequence without both counts; 0 without a fragment.
    std::int32_t GetRemainingLength(std::int32_t right, std::int32_t left) const;

protected:
    const CKySeqFrag* m_fragment = nullptr;
    std::int32_t m_left = 0;
    std::int32_t m_right = 0;
};
