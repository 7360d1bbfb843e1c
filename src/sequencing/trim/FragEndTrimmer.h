#pragma once

#include "sequencing/trim/FragEndTimSettings.h"
#include "sequencing/trim/FragTrimmer.h"

// Finds the poor-quality ends of a fragment from its letters (ambiguities, poly-A/T runs,
// length) and, when it has trace data, its traces (off-scale start, weak peaks at the end).
class CFragEndTrimmer : public CFragTrimmer {
public:
    // Copies the values of end-trimmer settings; nothing for null.
    void SetSettings(const CFragTrimSettings* settings) override;
    const CFragTrimSettings* GetSettings() const override { return &m_settings; }
    // Ignores the job; never cancelled.
    int Trim(CFragTrimJob* job, double share) override;

private:
    CFragEndTimSettings m_settings;
};
