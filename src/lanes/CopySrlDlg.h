#pragma once

// The "Camera" dialog of the alignment control: copy the alignment as a picture or as text,
// all columns or the selected ones, the text wrapped every N columns. The choices that a
// format does not use are disabled.

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
namespace uikit {
class WyvMessageSink;
}  // namespace uikit

namespace lanes {

enum class CopyFormat { picture, text };

struct CopyChoice {
    CopyFormat format = CopyFormat::picture;
    bool whole = true;     // all columns, else the selected ones
    bool wrap = true;      // "Wrap sequences"
    int blockLength = 50;  // "Wrap every" N columns
};

class CCopySrlDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinBlockLength = 1;
    static constexpr int kMaxBlockLength = 100000;

    // A refused block length is reported to `messages`, which must outlive the dialog.
    CCopySrlDlg(bool hasSelection, bool allowPicture, bool allowText,
                uikit::WyvMessageSink& messages, QWidget* parent = nullptr);

    // The choices; the block length as last accepted.
    CopyChoice Choice() const { return choice_; }
    // Takes the choices when the block length is a whole number in range; otherwise says so and
    // keeps the dialog open.
    void accept() override;

    QRadioButton* PictureButton() const { return picture_; }
    QRadioButton* TextButton() const { return text_; }
    QRadioButton* SelectionButton() const { return selection_; }
    QCheckBox* WrapBox() const { return wrap_; }
    QLineEdit* BlockLengthEdit() const { return blockLength_; }
    QAbstractButton* OkButton() const { return ok_; }

private:
    void UpdateControls();

    uikit::WyvMessageSink& messages_;
    bool hasSelection_;
    bool allowPicture_;
    bool allowText_;
    CopyChoice choice_;
    QRadioButton* picture_ = nullptr;
    QRadioButton* text_ = nullptr;
    QGroupBox* range_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* selection_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    QLineEdit* blockLength_ = nullptr;
    QAbstractButton* ok_ = nullptr;
};

}  // namespace lanes
