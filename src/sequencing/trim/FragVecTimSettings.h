#pragma once

// The vector trimmer's settings: its five thresholds and the list of vectors. The vectors are
// plain sequence files ("<name>.seq", the name as the program's text taken from the file's name)
// in the folder "VecContData" of the main data folder, with their use and site marks in
// "VecContData.ini" there, one section per vector; the thresholds live in the profile section
// "FragVecTrimSettings"; setup files (".vsf") hold the record "FragVecTimSettings". Each vector
// read from the folder keeps its file's path, by which its edits are written and it is deleted:
// the name may have lost letters the program's text has no byte for, and two files may share it.
//
// A vector's section is its name, as earlier versions and the suite's other programs name it
// ("[pUC18]", "[pUC-é]" with é as its byte of the program's text), wherever that name gives
// back its file's name. Where it does not (a letter the program's text lacks became "?", as in
// "pUC-ж" and "pUC-ш", or the file's name spells a letter otherwise, as "e" with its accent
// after it), the section is the name, a "/" and the file's name (its bytes, without ".seq") in
// hexadecimal: "[pUC-?/7055432dd0b6]" for "pUC-ж.seq". No file's name holds a "/", so that
// section is no other vector's. Until it is written, such a vector reads the section of its
// name, which earlier versions wrote for it. A vector without a file (from a setup file) has the
// section of its name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sequencing/trim/ContaminationDesc.h"
#include "sequencing/trim/FragTrimSettings.h"

class CRhArchive;
class SequencingHost;

class CFragVecTimSettings : public CFragTrimSettings {
    RH_OBJECT(CFragVecTimSettings, CObject)

public:
    static constexpr const char* profileSection = "FragVecTrimSettings";
    static constexpr const char* folderName = "VecContData";
    static constexpr const char* profileFileName = "VecContData.ini";
    static constexpr const char* recordName = "FragVecTimSettings";

    CFragVecTimSettings() = default;
    CFragVecTimSettings(const CFragVecTimSettings& other) { CopyFrom(other); }
    CFragVecTimSettings& operator=(const CFragVecTimSettings& other) {
        CopyFrom(other);
        return *this;
    }

    // The vector folder (ending in "/") in the main data folder.
    void SetMainFolder(const std::string& mainFolder);
    const std::string& GetFolder() const { return m_folder; }

    // Appends every vector file of the folder (the list is not emptied first), reads the values
    // from the profile with their defaults, then saves. `defaultFile` is not used: the vector
    // settings have no default setup file.
    void Load(const std::string& defaultFile, platform::Profile& profile) override;
    // Load with the host's main data folder and profile.
    void Load(SequencingHost& host);
    // Writes the values to the profile and each vector's use and marks to VecContData.ini, and
    // the sequence of each vector the user edited into its file, so that the marks stay on
    // their bases.
    void Save(platform::Profile& profile) const override;
    // OK takes the dialog's copy and saves it; Cancel leaves the settings as they were, but for
    // the vectors whose files the dialog removed (a removal deletes the file at once).
    bool Edit(CFragTrimSettingsEditor& editor, platform::Profile& profile) override;
    // Adds the vector files of the folder that no entry has (by its file, or by name for an
    // entry without one); saves when one was added.
    bool RescanContaminationFiles(platform::Profile& profile);
    void AddContamination(std::unique_ptr<CContaminationDesc> entry);
    // Deletes the vector's file and entry. An entry without a file of its own deletes
    // "<name>.seq" of the folder, and none when its name is not a plain file name (a path
    // separator, "." or ".."), so nothing outside the folder is ever removed.
    void DeleteContaminationFile(std::size_t index);
    std::size_t GetContaminationCount() const { return m_vectors.size(); }
    CContaminationDesc& GetContamination(std::size_t index) { return *m_vectors[index]; }
    const CContaminationDesc& GetContamination(std::size_t index) const {
        return *m_vectors[index];
    }

    void CopyFrom(const CFragVecTimSettings& other);
    void Exchange(CRhArchive& ar);
    // Reads a setup file (".vsf") over these settings, keeping the vector folder; throws the
    // archive's and the file layer's exceptions, leaving the settings as they were.
    void ReadFile(const std::string& path);
    // Writes a setup file safely (the old file stays when writing fails).
    void WriteFile(const std::string& path) const;

    std::int32_t m_nMinOverlap = 5;
    std::int32_t m_nPercentToContaminate = 80;
    std::int32_t m_nMinOverlapNoExactMatches = 10;
    std::int32_t m_n5AddtlTrim = 0;
    std::int32_t m_n3AddtlTrim = 0;

private:
    // Appends each vector file of the folder that reads (with `onlyNew`, only those no entry
    // has); the number appended.
    std::size_t ReadFolder(bool onlyNew);
    void ReadValues(const platform::Profile& profile);
    // The vector's file: the one it was read from, else "<name>.seq" in the folder (the name as
    // the file system names files); empty when it has none and its name is no plain file name.
    std::string VectorFile(const CContaminationDesc& vector) const;
    // Writes every edited, non-empty vector sequence into its file; a file that cannot be
    // written keeps its old sequence.
    void WriteEditedSequences() const;

    std::string m_folder;
    std::vector<std::unique_ptr<CContaminationDesc>> m_vectors;
};
