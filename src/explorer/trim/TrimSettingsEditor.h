#pragma once

// The trimmers' settings dialogs as the settings' Edit reaches them: the end trimmer's dialog or
// the vector trimmer's, each over the copy it is given, owned by the parent window.

#include "sequencing/trim/FragTrimSettings.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QWidget;

namespace app {
class TopFrames;
}
namespace platform {
class Profile;
}

namespace explorer {

class TrimSettingsEditor final : public CFragTrimSettingsEditor {
public:
    // Everything given must outlive the editor.
    TrimSettingsEditor(const app::TopFrames& frames, uikit::FileDialogService& files,
                       platform::Profile& profile, QWidget* parent)
        : m_frames(frames), m_files(files), m_profile(profile), m_parent(parent) {}

    bool EditEndSettings(CFragEndTimSettings& copy) override;
    bool EditVectorSettings(CFragVecTimSettings& copy) override;

private:
    const app::TopFrames& m_frames;
    uikit::FileDialogService& m_files;
    platform::Profile& m_profile;
    QWidget* m_parent;
};

}  // namespace explorer
