#pragma once

// The "Sequence Data" dialog in which the user picks the range (the whole sequence or the
// window's selection) and the strand of a sequence handed to a tool; and the user side of
// preparing tool input over it and the program's message boxes.

#include <QDialog>
#include <QPointer>
#include <functional>

#include "app/tools/model/ToolInput.h"

namespace app {

class TopFrames;

}  // namespace app

class QGroupBox;
class QRadioButton;

namespace app {

class SequenceDataDialog final : public QDialog {
public:
    SequenceDataDialog(const SequenceChoiceRequest& request, QWidget* parent = nullptr);

    SequenceChoice Choice() const;
    QRadioButton* WholeButton() const { return whole_; }
    QRadioButton* SelectionButton() const { return selection_; }
    QRadioButton* ComplementaryButton() const { return complementary_; }
    QGroupBox* StrandGroup() const { return strandGroup_; }

private:
    QRadioButton* whole_;
    QRadioButton* selection_;
    QRadioButton* cds_;
    QGroupBox* strandGroup_;
    QRadioButton* direct_;
    QRadioButton* complementary_;
};

// Asks the user through the dialog and shows warnings in the program's message box.
class DialogToolUser final : public ToolUser {
public:
    // `parent` answers the window that owns the dialogs (the active top-level frame); the
    // warnings show over `frames`, which must outlive the user.
    DialogToolUser(std::function<QWidget*()> parent, const app::TopFrames& frames);

    std::optional<SequenceChoice> ChooseSequence(const SequenceChoiceRequest& request) override;
    void ShowWarning(const std::string& text) override;

private:
    std::function<QWidget*()> parent_;
    const app::TopFrames& frames_;
};

}  // namespace app
