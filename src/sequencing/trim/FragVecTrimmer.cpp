/*
 * Measures how much of each end of the fragment is vector. Trim walks the used vectors and their
 * insertion points and hands the two vector parts beside each point to MatchSite, which tries both
 * strands on both ends. Each try goes through GetSimpleTrimSample: a position-by-position search
 * first, then a search that allows gained and lost bases. The cuts found are combined by maximum,
 * not added, and kept in m_left and m_right. A cancelled search returns 0 just as a failed one
 * does, so callers ask the job before they rely on a 0.
 */
#include "sequencing/trim/FragVecTrimmer.h"

#include <algorithm>

#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/trim/VectorMatchRule.h"
#include "sequencing/util/Iupac.h"

// A null pointer fails the cast as well, so the earlier settings stay in force. The pointer is
// kept without ownership; the settings must outlive every later Trim.
void CFragVecTrimmer::SetSettings(const CFragTrimSettings* settings) {
    if (const auto* vec = dynamic_cast<const CFragVecTimSettings*>(settings))
        m_settings = vec;
}

const CFragTrimSettings* CFragVecTrimmer::GetSettings() const {
    return m_settings;
}

std::int32_t CFragVecTrimmer::GetSimpleTrimSample(std::string_view vector, Side side,
                                                  const CFragTrimJob* job) const {
    if (m_settings == nullptr || m_fragment == nullptr)
        return 0;
    const std::string_view fragment = m_fragment->m_sequence;
    const auto n = static_cast<std::int64_t>(std::min(vector.size(), fragment.size()));
    // Neither text can supply the minimum overlap. A part of exactly that length goes on, but can
    // match only wholly inside the fragment, since the overlap loops stop above the minimum.
    if (n < m_settings->m_nMinOverlap)
        return 0;
    // The percentage must be exceeded, in integer division: at 80, 5 good bases of 6 (83) match,
    // while 4 of 5 (80) do not.
    const VectorMatchRule rule(m_settings->m_nPercentToContaminate,
                               m_settings->m_nMinOverlapNoExactMatches);
    // An in-place match wins even where the alignment might give a longer cut.
    const std::int32_t inPlace = InPlaceTrim(rule, vector, side, job);
    if (inPlace > 0 || Cancelled(job))
        return inPlace;
    // Only a stretch that gained or lost bases is left to find. The right side is searched on
    // both texts reversed, so that there too every alignment starts at its fixed end.
    if (side == leftSide)
        return AlignedTrim(rule, vector, fragment, job);
    // A cut counted from the start of the reversed fragment is the same number of bases at the
    // real fragment's end, so the result needs no conversion.
    const std::string vectorReversed(vector.rbegin(), vector.rend());
    const std::string fragmentReversed(fragment.rbegin(), fragment.rend());
    return AlignedTrim(rule, vectorReversed, fragmentReversed, job);
}

bool CFragVecTrimmer::Cancelled(const CFragTrimJob* job) {
    return job != nullptr && job->IsCancelled();
}

std::int32_t CFragVecTrimmer::InPlaceTrim(const VectorMatchRule& rule, std::string_view vector,
                                          Side side, const CFragTrimJob* job) const {
    const std::string_view fragment = m_fragment->m_sequence;
    const auto lv = static_cast<std::int64_t>(vector.size());
    const auto lf = static_cast<std::int64_t>(fragment.size());
    // The vector part wholly inside the fragment, from its end inwards.
    for (std::int64_t k = lv; k < lf; ++k) {
        if (Cancelled(job))
            return 0;
        // The largest cut is tried first, so the first match is the answer. With 100 fragment
        // bases and 20 vector bases, the left side tries p = 80 down to 1 (cuts 100 to 21), the
        // right side p = 0 up to 79 (the same cuts). The cut of exactly 20 falls to the next loop.
        const std::int64_t p = side == leftSide ? lf - k : k - lv;
        if (rule.MatchesInPlace(vector, fragment.substr(static_cast<std::size_t>(p))))
            return static_cast<std::int32_t>(side == leftSide ? p + lv : lf - p);
    }
    // The vector part overlapping the fragment's end, ever shorter.
    for (std::int64_t length = std::min(lv, lf); length > m_settings->m_nMinOverlap; --length) {
        if (Cancelled(job))
            return 0;
        const auto len = static_cast<std::size_t>(length);
        // The bases nearest the insertion site are kept: the vector part's last ones on the left,
        // its first ones on the right.
        const std::string_view v =
            side == leftSide ? vector.substr(vector.size() - len) : vector.substr(0, len);
        const std::string_view f =
            side == leftSide ? fragment.substr(0, len) : fragment.substr(fragment.size() - len);
        if (rule.MatchesInPlace(v, f))
            return static_cast<std::int32_t>(length);
    }
    return 0;
}

std::int32_t CFragVecTrimmer::AlignedTrim(const VectorMatchRule& rule, std::string_view vector,
                                          std::string_view fragment,
                                          const CFragTrimJob* job) const {
    // The letter tables are built once here and shared by every placement tried below.
    const VectorMatchRule::Text vectorText(vector);
    const VectorMatchRule::Text fragmentText(fragment);
    const auto lv = static_cast<std::int64_t>(vector.size());
    const auto lf = static_cast<std::int64_t>(fragment.size());
    // The vector part wholly inside the fragment, from the fragment's far end towards its
    // start: the vector's first base is placed, and its stretch ends where the alignment says.
    for (std::int64_t p = lf - lv; p >= 1; --p) {
        if (Cancelled(job))
            return 0;
        const std::size_t stretch =
            rule.AlignedLength(vectorText, 0, fragmentText, static_cast<std::size_t>(p));
        // The stretch may be longer or shorter than the vector part: 20 vector bases placed at p =
        // 30 that cover 21 fragment bases give a cut of 51.
        if (stretch > 0)
            return static_cast<std::int32_t>(p + static_cast<std::int64_t>(stretch));
    }
    // The vector's last bases from the fragment's first base on, ever fewer.
    for (std::int64_t length = std::min(lv, lf); length > m_settings->m_nMinOverlap; --length) {
        if (Cancelled(job))
            return 0;
        // AlignedLength gives 0 unless the length, less the most bases it lets be gained or lost,
        // exceeds m_nMinOverlapNoExactMatches, so the shortest overlaps can be found only in
        // place.
        const std::size_t stretch =
            rule.AlignedLength(vectorText, static_cast<std::size_t>(lv - length), fragmentText, 0);
        if (stretch > 0)
            return static_cast<std::int32_t>(stretch);
    }
    return 0;
}

void CFragVecTrimmer::MatchSite(std::string_view before, std::string_view after,
                                const CFragTrimJob* job, std::int32_t& left,
                                std::int32_t& right) const {
    // A read from the vector's other strand begins with the reverse complement of the bases
    // after the site and ends, past the insert, with that of the bases before it.
    right = std::max(GetSimpleTrimSample(after, rightSide, job),
                     GetSimpleTrimSample(ReverseComplementIupac(before), rightSide, job));
    // Reverse complementing `after` puts its site end last, as in `before`, which the left search
    // needs. For ACG before the site and TTC after it, the left end is tested for ACG and GAA, the
    // right end for TTC and CGT.
    left = std::max(GetSimpleTrimSample(before, leftSide, job),
                    GetSimpleTrimSample(ReverseComplementIupac(after), leftSide, job));
}

int CFragVecTrimmer::Trim(CFragTrimJob* job, double share) {
    m_left = 0;
    m_right = 0;
    if (m_fragment != nullptr && m_settings != nullptr) {
        const std::size_t vectors = m_settings->GetContaminationCount();
        // A share of 50 over two vectors gives 25 each, and five insertion points then give 5
        // each. The max keeps an empty list from dividing by zero.
        const double vectorShare = share / static_cast<double>(std::max<std::size_t>(vectors, 1));
        double position = 0;
        for (std::size_t i = 0; i < vectors; ++i) {
            const CContaminationDesc& vector = m_settings->GetContamination(i);
            if (!vector.IsUsed())
                continue;
            const std::size_t points = vector.GetPositions().size();
            const double pointShare =
                vectorShare / static_cast<double>(std::max<std::size_t>(points, 1));
            std::int32_t left = 0;
            std::int32_t right = 0;
            const double start = position;
            for (std::size_t p = 0; p < points; ++p) {
                const auto [before, after] = vector.GetInsertionSides(p);
                std::int32_t l = 0;
                std::int32_t r = 0;
                MatchSite(before, after, job, l, r);
                left = std::max(left, l);
                right = std::max(right, r);
                // After a cancel, m_left and m_right hold only the vectors finished so far,
                // without the additional trim or the clamping.
                if (job != nullptr && job->IsCancelled())
                    return resultCancelled;
                position += pointShare;
                if (job != nullptr)
                    job->ReportProgress(static_cast<std::int32_t>(position));
            }
            m_left = std::max(m_left, left);
            m_right = std::max(m_right, right);
            if (job != nullptr && job->IsCancelled())
                return resultCancelled;
            // Set from the start rather than summed, so rounding does not build up and a vector
            // without insertion points still advances the progress.
            position = start + vectorShare;
            if (job != nullptr)
                job->ReportProgress(static_cast<std::int32_t>(position));
        }
        const auto length = static_cast<std::int32_t>(m_fragment->m_sequence.size());
        // The additional trim extends a cut that was found; an end without vector is left alone.
        if (m_right > 0)
            m_right += m_settings->m_n3AddtlTrim;
        if (m_left > 0)
            m_left += m_settings->m_n5AddtlTrim;
        // The additional trim may carry a cut past the fragment or, if negative, below zero.
        m_left = std::clamp(m_left, 0, length);
        m_right = std::clamp(m_right, 0, length);
        // When the cuts meet or cross, the left one stands and the right one takes the rest: for
        // 100 bases, 70 and 40 become 70 and 30, so the sum never exceeds the length.
        if (length - m_right - m_left < 1)
            m_right = std::max(0, length - m_left);
    }
    return m_left > 0 || m_right > 0 ? resultTrimmed : resultNone;
}
