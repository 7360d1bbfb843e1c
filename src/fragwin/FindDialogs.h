#pragma once

// The find dialogs of the fragment window's Sequence and Chromatogram panes: a pattern of
// nucleotide letters, the direction, and the two choices "Complementary Search" (the pattern's
// reverse complement) and "Ambiguous" (ambiguity letters match the bases they stand for). The
// dialog is modeless: it stays open beside the pane and reports every Find Next to its listener,
// and it goes away when closed. A pane keeps at most one open (PaneFindDialog).

#include <QDialog>
#include <QPointer>
#include <functional>

#include "fragwin/model/SequenceFind.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class FragViewSettings;

namespace fragwin {

class CFragmentFindDialog : public QDialog {
public:
    using FindListener = std::function<void(const FindRequest& request)>;

    // The dialog starts with the request's choices and text; `owner` is the pane.
    CFragmentFindDialog(const FindRequest& initial, QWidget* owner);

    void SetFindListener(FindListener listener) { listener_ = std::move(listener); }
    // What the controls ask for now.
    FindRequest Request() const;

    QLineEdit* PatternEdit() const { return pattern_; }
    QCheckBox* ComplementaryCheck() const { return complementary_; }
    QCheckBox* AmbiguousCheck() const { return ambiguous_; }
    QRadioButton* UpButton() const { return up_; }
    QPushButton* FindNextButton() const { return findNext_; }

private:
    void OnFindNext();

    FindListener listener_;
    QLineEdit* pattern_;
    QCheckBox* complementary_;
    QCheckBox* ambiguous_;
    QRadioButton* up_;
    QRadioButton* down_;
    QPushButton* findNext_;
};

// The Sequence pane's find dialog.
class CFragmentSeqFindDialog final : public CFragmentFindDialog {
public:
    using CFragmentFindDialog::CFragmentFindDialog;
};

// The Chromatogram pane's find dialog.
class CFragmentChromFindDialog final : public CFragmentFindDialog {
public:
    using CFragmentFindDialog::CFragmentFindDialog;
};

// The request a pane's find dialog starts with: searching down, with the read's complementary
// and ambiguous search settings.
FindRequest StartingFindRequest(const FragViewSettings& settings);

// A pane's one find dialog: Find opens it unless it is open, and then only brings it forward;
// once closed, the next Find opens a fresh one.
template <class Dialog>
class PaneFindDialog {
public:
    bool IsOpen() const { return !dialog_.isNull(); }
    Dialog* Get() const { return dialog_.data(); }

    Dialog* Open(const FindRequest& initial, QWidget* owner,
                 CFragmentFindDialog::FindListener listener) {
        if (dialog_.isNull()) {
            dialog_ = new Dialog(initial, owner);
            dialog_->SetFindListener(std::move(listener));
        }
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        return dialog_.data();
    }

private:
    // The owner pane deletes an open dialog with itself.
    QPointer<Dialog> dialog_;
};

}  // namespace fragwin
