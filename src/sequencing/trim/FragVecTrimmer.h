#pragma once

// The vector contamination trimmer: finds the stretches of the used vectors at both ends of a
// fragment, beside each insertion point and as reads of either strand show them, also where the
// read gained or lost a few bases in them, and computes how many bases to cut at each end.

#include <cstdint>
#include <string>
#include <string_view>

#include "sequencing/trim/FragTrimmer.h"

class CFragVecTimSettings;
class VectorMatchRule;

class CFragVecTrimmer : public CFragTrimmer {
public:
    enum Side { leftSide, rightSide };

    // Keeps settings that are CFragVecTimSettings; others are ignored.
    void SetSettings(const CFragTrimSettings* settings) override;
    const CFragTrimSettings* GetSettings() const override;
    int Trim(CFragTrimJob* job, double share) override;

    // The bases to cut on each side for one insertion point's two vector parts.
    void MatchSite(std::string_view before, std::string_view after, const CFragTrimJob* job,
                   std::int32_t& left, std::int32_t& right) const;
    // The bases to cut on the side where the vector part lies in the fragment, or 0: first where
    // it matches position by position; failing that, where it matches a stretch that gained or
    // lost a few bases.
    std::int32_t GetSimpleTrimSample(std::string_view vector, Side side,
                                     const CFragTrimJob* job) const;

private:
    static bool Cancelled(const CFragTrimJob* job);
    // The cut where the vector part matches the fragment position by position, or 0.
    std::int32_t InPlaceTrim(const VectorMatchRule& rule, std::string_view vector, Side side,
                             const CFragTrimJob* job) const;
    // The cut where the vector part matches a stretch of `fragment` that gained or lost a few
    // bases, searched as on the left side (the right side passes both texts reversed), or 0.
    std::int32_t AlignedTrim(const VectorMatchRule& rule, std::string_view vector,
                             std::string_view fragment, const CFragTrimJob* job) const;

    const CFragVecTimSettings* m_settings = nullptr;
};
