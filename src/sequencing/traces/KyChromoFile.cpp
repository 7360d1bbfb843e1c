/*
 * Keeps one open file for the readers built on it and words the refusal of a trace that places
 * bases past its end.
 */
#include "sequencing/traces/KyChromoFile.h"

#include <algorithm>

#include "platform/FileException.h"

bool CKyChromoFile::Open(const std::string& path) {
    Close();
    try {
        m_file = std::make_unique<platform::RandomAccessFile>(path);
    } catch (const platform::CFileException& e) {
        SetErrorText(e.GetErrorMessage());
        return false;
    }
    // Set only on success, so after a failed open the path is still that of the last file opened
    // here.
    m_path = path;
    return true;
}

void CKyChromoFile::Close() {
    m_file.reset();
}

std::optional<std::string> CKyChromoFile::BasesPastTheTrace(std::span<const std::int32_t> positions,
                                                            std::size_t samples) {
    // The sign is tested first, since the cast would turn -1 into a huge count; of 100 samples,
    // position 99 is the last allowed.
    const auto past = [samples](std::int32_t p) {
        return p >= 0 && static_cast<std::size_t>(p) >= samples;
    };
    const auto first = std::find_if(positions.begin(), positions.end(), past);
    if (samples == 0 || first == positions.end()) {
        return std::nullopt;
    }
    const auto count = std::count_if(first, positions.end(), past);
    const std::string base = "base " + std::to_string(first - positions.begin() + 1);
    const std::string where =
        "placed past the end of its trace of " + std::to_string(samples) + " samples";
    if (count == 1) {
        return base + " is " + where;
    }
    return std::to_string(count) + " bases, the first of them " + base + ", are " + where;
}
