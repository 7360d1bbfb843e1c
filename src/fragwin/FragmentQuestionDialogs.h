#pragma once

// The fragment window's questions asked with its dialogs, each modal and without a parent of
// its own, over the program's top frames; the dialogs' Load and Save buttons ask for their
// files through the window's file dialogs.

#include "fragwin/FragmentQuestions.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit

namespace app {
class TopFrames;
}

namespace fragwin {

class FragmentQuestionDialogs final : public FragmentQuestions {
public:
    // The frames and the file dialogs must outlive this object; the dialogs with Load and Save
    // buttons need the file dialogs.
    FragmentQuestionDialogs(const app::TopFrames& frames, uikit::FileDialogService* files)
        : frames_(frames), files_(files) {}

    std::optional<SelectionAnswer> AskSelection(const SelectionAnswer& proposal) override;
    std::optional<CaretAnswer> AskCaretPosition(const CaretAnswer& proposal) override;
    std::optional<FragViewSettings> AskViewSettings(const FragViewSettings& current) override;
    std::optional<CallPeaksSettings> AskPeakSettings(const CallPeaksSettings& current) override;

private:
    const app::TopFrames& frames_;
    uikit::FileDialogService* files_;
};

}  // namespace fragwin
