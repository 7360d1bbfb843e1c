#pragma once

#include <string>

#include "moldata/archive/RhObject.h"

namespace platform {
class Profile;
}

// Settings of a fragment trimmer: loaded from the default setup file or the profile, saved to
// the profile. (Editing them is the settings dialog's business.)
class CFragTrimSettings : public CObject {
public:
    // Fills the settings from the setup file at `defaultFile`, or from the profile when that
    // file cannot be read.
    virtual void Load(const std::string& defaultFile, platform::Profile& profile) = 0;
    // Writes the settings to the profile.
    virtual void Save(platform::Profile& profile) const = 0;
};
