#pragma once

// The Move Fragment dialog: the number of columns to move the selected fragment by (negative to
// the left), refused with a message and the dialog kept open while it is no whole number or lies
// outside the range the contig allows, which a note under the field tells.

#include <cstdint>

#include "app/api/TWDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace contigwin {

class CMoveFragDialog : public app::CTWDialog {
public:
    static constexpr int kTemplateId = 213;

    // `frames` must outlive the dialog.
    CMoveFragDialog(std::int32_t leastShift, std::int32_t greatestShift,
                    const app::TopFrames& frames, QWidget* parent = nullptr);

    // Set before the run (0), read after OK.
    std::int32_t m_shift = 0;

    // The controls from the shift (false) or the shift from the controls (true); false with the
    // message shown when the text is refused.
    bool UpdateData(bool saveAndValidate);

    QLineEdit* ShiftEdit() const { return shift_; }
    QLabel* RangeNote() const { return note_; }
    QPushButton* OkButton() const { return ok_; }

    void accept() override;

private:
    std::int32_t least_;
    std::int32_t greatest_;
    QLineEdit* shift_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace contigwin
