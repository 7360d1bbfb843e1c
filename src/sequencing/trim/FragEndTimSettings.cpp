/*
 * Holds the end trimmer's settings together through one table of names and member pointers, which
 * comparison, archive exchange and profile access all walk. Loading tries the setup file first and
 * turns to the profile only when the file layer throws. Setup files are read into a temporary
 * object and written through a writer that needs a final commit.
 */
#include "sequencing/trim/FragEndTimSettings.h"

#include "moldata/archive/RhArchive.h"
#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/Profile.h"
#include "sequencing/host/SequencingHost.h"

using S = CFragEndTimSettings;

// The order here is the order of the values in the setup-file record, so moving an entry changes
// how existing files are read. The names are the profile keys. A new value needs its entry here
// and a larger array size; without an entry it would be neither compared nor stored.
const std::array<S::Field, 22>& S::Fields() {
    static const std::array<Field, 22> fields = {{
        {"m_is5TrimBlobs", &S::m_is5TrimBlobs},
        {"m_n5TrimBlobsBasesOffScale", &S::m_n5TrimBlobsBasesOffScale},
        {"m_is5AmbigTrim", &S::m_is5AmbigTrim},
        {"m_n5AmbigTrimAmbigs", &S::m_n5AmbigTrimAmbigs},
        {"m_n5AmbigTrimBases", &S::m_n5AmbigTrimBases},
        {"m_is5AlwaysTrim", &S::m_is5AlwaysTrim},
        {"m_n5AlwaysTrim", &S::m_n5AlwaysTrim},
        {"m_is3TrimPeaks", &S::m_is3TrimPeaks},
        {"m_n3TrimPeaks", &S::m_n3TrimPeaks},
        {"m_n3TrimPeaksPercentOfHighestVal", &S::m_n3TrimPeaksPercentOfHighestVal},
        {"m_is3TrimFirstWithAmbigs", &S::m_is3TrimFirstWithAmbigs},
        {"m_n3TrimFirstWithAmbigsStartPos", &S::m_n3TrimFirstWithAmbigsStartPos},
        {"m_n3TrimFirstWithAmbigsBases", &S::m_n3TrimFirstWithAmbigsBases},
        {"m_n3TrimFirstWithAmbigsAmbigs", &S::m_n3TrimFirstWithAmbigsAmbigs},
        {"m_is3TrimLastWithAmbigs", &S::m_is3TrimLastWithAmbigs},
        {"m_n3TrimLastWithAmbigsBases", &S::m_n3TrimLastWithAmbigsBases},
        {"m_n3TrimLastWithAmbigsAmbigs", &S::m_n3TrimLastWithAmbigsAmbigs},
        {"m_isMaxLengthTrim", &S::m_isMaxLengthTrim},
        {"m_nMaxLength", &S::m_nMaxLength},
        {"m_isTrimAmbigs", &S::m_isTrimAmbigs},
        {"m_isTrimPolyAT", &S::m_isTrimPolyAT},
        {"m_nTrimPolyAT", &S::m_nTrimPolyAT},
    }};
    return fields;
}

bool S::operator==(const S& other) const {
    for (const Field& f : Fields()) {
        if (this->*f.member != other.*f.member) {
            return false;
        }
    }
    return true;
}

void SerializeFragEndTimSettings(S& settings, CRhArchive& ar) {
    for (const S::Field& f : S::Fields()) {
        ar.Exchange(settings.*f.member);
    }
}

void S::ReadFile(const std::string& path) {
    platform::FileReader file(path);
    CRhArchive ar(file, CRhArchive::load);
    // Reading into a separate object leaves the current settings untouched when the archive throws
    // halfway.
    S read;
    ar.XObject(read, &SerializeFragEndTimSettings, recordName);
    *this = read;
}

void S::WriteFile(const std::string& path) const {
    platform::SafeFileWriter file(path);
    {
        // The inner block destroys the archive before Commit, so nothing it writes on closing can
        // come after the commit. The copy is there because the exchange needs a non-const object
        // even when storing.
        CRhArchive ar(file, CRhArchive::store);
        S copy = *this;
        ar.XObject(copy, &SerializeFragEndTimSettings, recordName);
    }
    file.Commit();
}

void S::Load(const std::string& defaultFile, platform::Profile& profile) {
    try {
        ReadFile(defaultFile);
        // Values taken from the file are not written to the profile; only the fallback path below
        // saves.
        return;
    } catch (const platform::CFileException&) {
        // No readable default file: the profile and the built-in defaults serve.
    }
    // A key absent from the profile gets the built-in default, not the value this object held
    // before: m_n5AmbigTrimBases returns to 25 even if it was 40.
    const S defaults;
    for (const Field& f : Fields()) {
        this->*f.member = profile.GetInt(profileSection, f.name, defaults.*f.member);
    }
    Save(profile);
}

void S::Save(platform::Profile& profile) const {
    for (const Field& f : Fields()) {
        profile.WriteInt(profileSection, f.name, this->*f.member);
    }
}

void S::Load(SequencingHost& host) {
    Load(host.GetMainDataFolder() + "/" + defaultFileName, host.GetProfile());
}

// The editor works on a copy, so a refused dialog changes neither these settings nor the profile.
bool CFragEndTimSettings::Edit(CFragTrimSettingsEditor& editor, platform::Profile& profile) {
    CFragEndTimSettings copy(*this);
    if (!editor.EditEndSettings(copy)) {
        return false;
    }
    CopyFrom(copy);
    Save(profile);
    return true;
}
