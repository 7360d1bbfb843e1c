#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sequencing/trim/FragTrimSettings.h"

class CRhArchive;
class SequencingHost;

// The settings of the end trimmer: which rules cut poor 5' and 3' ends and their thresholds.
// Stored as the setup-file record "FragEndTimSettings" (".esf", "default.esf") and in the
// profile section "FragEndTrimSettings".
class CFragEndTimSettings : public CFragTrimSettings {
public:
    static constexpr const char* profileSection = "FragEndTrimSettings";
    static constexpr const char* recordName = "FragEndTimSettings";
    static constexpr const char* defaultFileName = "default.esf";

    std::int32_t m_is5TrimBlobs = 0;
    std::int32_t m_n5TrimBlobsBasesOffScale = 3;
    std::int32_t m_is5AmbigTrim = 1;
    std::int32_t m_n5AmbigTrimAmbigs = 3;
    std::int32_t m_n5AmbigTrimBases = 25;
    std::int32_t m_is5AlwaysTrim = 0;
    std::int32_t m_n5AlwaysTrim = 0;
    std::int32_t m_is3TrimPeaks = 0;
    std::int32_t m_n3TrimPeaks = 20;
    std::int32_t m_n3TrimPeaksPercentOfHighestVal = 25;
    std::int32_t m_is3TrimFirstWithAmbigs = 1;
    std::int32_t m_n3TrimFirstWithAmbigsStartPos = 100;
    std::int32_t m_n3TrimFirstWithAmbigsBases = 25;
    std::int32_t m_n3TrimFirstWithAmbigsAmbigs = 3;
    std::int32_t m_is3TrimLastWithAmbigs = 1;
    std::int32_t m_n3TrimLastWithAmbigsBases = 25;
    std::int32_t m_n3TrimLastWithAmbigsAmbigs = 3;
    std::int32_t m_isMaxLengthTrim = 0;
    std::int32_t m_nMaxLength = 1;
    std::int32_t m_isTrimAmbigs = 1;
    std::int32_t m_isTrimPolyAT = 0;
    std::int32_t m_nTrimPolyAT = 10;

    // Reads `defaultFile` when it can be opened for reading; otherwise takes each value from
    // the profile (the default when absent) and writes all of them back to the profile.
    // Archive errors in a readable file are thrown.
    void Load(const std::string& defaultFile, platform::Profile& profile) override;
    void Save(platform::Profile& profile) const override;
    bool Edit(CFragTrimSettingsEditor& editor, platform::Profile& profile) override;
    // Load with "default.esf" in the host's main data folder and the host's profile.
    void Load(SequencingHost& host);
    void CopyFrom(const CFragEndTimSettings& other) { *this = other; }

    // Reads a setup file; throws the archive's and the file layer's exceptions.
    void ReadFile(const std::string& path);
    // Writes a setup file safely (the old file stays when writing fails).
    void WriteFile(const std::string& path) const;

    // The 22 values in record order, with their profile names.
    struct Field {
        const char* name;
        std::int32_t CFragEndTimSettings::*member;
    };
    static const std::array<Field, 22>& Fields();

    bool operator==(const CFragEndTimSettings& other) const;
};

// Exchanges the 22 values in record order.
void SerializeFragEndTimSettings(CFragEndTimSettings& settings, CRhArchive& ar);
