#include "sequencing/trim/FragVecTrimmer.h"

#include <algorithm>

#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/util/Iupac.h"

void CFragVecTrimmer::SetSettings(const CFragTrimSettings* settings) {
    if (const auto* vec = dynamic_cast<const CFragVecTimSettings*>(settings))
        m_settings = vec;
}

const CFragTrimSettings* CFragVecTrimmer::GetSettings() const {
    return m_settings;
}

bool CFragVecTrimmer::Matches(std::string_view vector, std::string_view fragment) const {
    const std::size_t n = vector.size();
    if (n == 0)
        return false;
    std::int64_t exact = 0;
    std::int64_t inexact = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (vector[i] == fragment[i])
            ++exact;
        else if (IsAmbiguousBase(vector[i]) || IsAmbiguousBase(fragment[i]))
            ++inexact;
    }
    const std::int64_t length = static_cast<std::int64_t>(n);
    const std::int64_t threshold = m_settings->m_nPercentToContaminate;
    return exact * 100 / length > threshold || ((exact + inexact) * 100 / length > threshold &&
                                                length > m_settings->m_nMinOverlapNoExactMatches);
}

std::int32_t CFragVecTrimmer::GetSimpleTrimSample(std::string_view vector, Side side,
                                                  const CFragTrimJob* job) const {
    if (m_settings == nullptr || m_fragment == nullptr)
        return 0;
    const std::string_view fragment = m_fragment->m_sequence;
    const auto lv = static_cast<std::int64_t>(vector.size());
    const auto lf = static_cast<std::int64_t>(fragment.size());
    const std::int64_t n = std::min(lv, lf);
    const std::int64_t minOverlap = m_settings->m_nMinOverlap;
    if (n < minOverlap)
        return 0;
    const auto cancelled = [job] { return job != nullptr && job->IsCancelled(); };
    // The vector part wholly inside the fragment, from its end inwards.
    for (std::int64_t k = lv; k < lf; ++k) {
        if (cancelled())
            return 0;
        const std::int64_t p = side == leftSide ? lf - k : k - lv;
        if (Matches(vector, fragment.substr(static_cast<std::size_t>(p), vector.size())))
            return static_cast<std::int32_t>(side == leftSide ? p + lv : lf - p);
    }
    // The vector part overlapping the fragment's end, ever shorter.
    for (std::int64_t length = n; length > minOverlap; --length) {
        if (cancelled())
            return 0;
        const auto len = static_cast<std::size_t>(length);
        const std::string_view v =
            side == leftSide ? vector.substr(vector.size() - len) : vector.substr(0, len);
        const std::string_view f =
            side == leftSide ? fragment.substr(0, len) : fragment.substr(fragment.size() - len);
        if (Matches(v, f))
            return static_cast<std::int32_t>(length);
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
    left = std::max(GetSimpleTrimSample(before, leftSide, job),
                    GetSimpleTrimSample(ReverseComplementIupac(after), leftSide, job));
}

int CFragVecTrimmer::Trim(CFragTrimJob* job, double share) {
    m_left = 0;
    m_right = 0;
    if (m_fragment != nullptr && m_settings != nullptr) {
        const std::size_t vectors = m_settings->GetContaminationCount();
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
            position = start + vectorShare;
            if (job != nullptr)
                job->ReportProgress(static_cast<std::int32_t>(position));
        }
        const auto length = static_cast<std::int32_t>(m_fragment->m_sequence.size());
        if (m_right > 0)
            m_right += m_settings->m_n3AddtlTrim;
        if (m_left > 0)
            m_left += m_settings->m_n5AddtlTrim;
        m_left = std::clamp(m_left, 0, length);
        m_right = std::clamp(m_right, 0, length);
        if (length - m_right - m_left < 1)
            m_right = std::max(0, length - m_left);
    }
    return m_left > 0 || m_right > 0 ? resultTrimmed : resultNone;
}
