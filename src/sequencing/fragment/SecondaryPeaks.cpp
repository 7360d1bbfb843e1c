// Secondary-peak calling: a base where two or more dyes give a strong signal at its peak
// becomes the ambiguity code of those dyes, as a recorded replacement.

#include <algorithm>
#include <cstdint>
#include <string>

#include "records/fragwin/CallPeaksSettings.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/util/Iupac.h"
#include "sequencing/util/Utilities.h"

std::int32_t CKySeqFrag::CallSecondaryPeaks(const CallPeaksSettings* settings) {
    if (settings == nullptr || m_chrom == nullptr || m_has_chrom == 0) {
        return 0;
    }
    // The working positions line up with the chromatogram's peaks in the unapplied state.
    const bool wasApplied = m_ops_applied != 0;
    RevertOperations();
    std::int32_t count = 0;
    const auto length = static_cast<std::int32_t>(m_sequence.size());
    for (std::int32_t p = 0; p < length; ++p) {
        const char letter = m_sequence[static_cast<std::size_t>(p)];
        if (letter == '-' || (letter == 'N' && settings->m_replace_ns == 0) ||
            (settings->m_replace_edited == 0 && IsEditedBase(p)) ||
            std::string_view("ACGTN").find(letter) == std::string_view::npos) {
            continue;
        }
        const CKyChromData::Peaks& peaks = m_chrom->GetPeaks();
        if (static_cast<std::size_t>(p) >= peaks.size()) {
            break;
        }
        const std::int32_t s = peaks[static_cast<std::size_t>(p)];
        const std::uint16_t height = m_chrom->GetPeakHeight(s);
        if (height == SAMPLE_NO_SIGNAL) {
            continue;
        }
        // A share beyond the 16-bit range stands for the range's end, not for what is left of
        // it after cutting.
        const auto threshold = static_cast<std::uint16_t>(std::clamp(
            RoundToInt(height * static_cast<double>(settings->m_min_percent) / 100.0), 0, 0xFFFF));
        std::string letters;
        for (const char dye : {'A', 'C', 'G', 'T'}) {
            if (m_chrom->GetSignal(s, dye) >= threshold) {
                letters += dye;
            }
        }
        // A base that already is the code (N for all four dyes) is not changed, not
        // recorded and not counted.
        if (letters.size() >= 2 && ReplaceBase(p, AmbiguityCodeForBases(letters))) {
            ++count;
        }
    }
    if (wasApplied) {
        ApplyOperations();
    }
    return count;
}
