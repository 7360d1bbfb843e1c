#pragma once

#include <string>

#include "moldata/archive/RhObject.h"

namespace platform {
class Profile;
}

class CFragEndTimSettings;
class CFragVecTimSettings;

// The settings dialogs of the trimmers as the settings reach them: each shows its dialog over a
// copy and answers whether the user pressed OK (the copy then holds the new values).
class CFragTrimSettingsEditor {
public:
    virtual ~CFragTrimSettingsEditor() = default;
    virtual bool EditEndSettings(CFragEndTimSettings& copy) = 0;
    virtual bool EditVectorSettings(CFragVecTimSettings& copy) = 0;
};

// Settings of a fragment trimmer: loaded from the default setup file or the profile, saved to
// the profile, and edited in the trimmer's own dialog.
class CFragTrimSettings : public CObject {
public:
    // Fills the settings from the setup file at `defaultFile`, or from the profile when that
    // file cannot be read.
    virtual void Load(const std::string& defaultFile, platform::Profile& profile) = 0;
    // Writes the settings to the profile.
    virtual void Save(platform::Profile& profile) const = 0;
    // Shows the trimmer's dialog over a copy; on OK the copy's values replace these and are
    // saved to the profile. Whether the user pressed OK.
    virtual bool Edit(CFragTrimSettingsEditor& editor, platform::Profile& profile) = 0;
};
