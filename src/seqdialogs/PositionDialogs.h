#pragma once

// The position dialogs: Set Caret Position (one position) and Set Selection (two positions, in
// either order), 1-based and counted with or without gaps. Each fills its controls from its
// members, checks on OK that every position is a whole number from 1 up (refusing it with the
// message of the failing check, the dialog staying open) and hands the values back in its
// members; the callers order and bound them against their sequence.

#include <cstdint>
#include <optional>

#include "app/api/TWDialog.h"
#include "seqdialogs/model/PositionAnswers.h"

class QCheckBox;
class QLineEdit;

namespace seqdialogs {

class CSetCaretPosDialog : public app::CTWDialog {
public:
    static constexpr int kTemplateId = 169;

    CSetCaretPosDialog(const app::TopFrames& frames, QWidget* parent = nullptr);

    std::int32_t m_position = 0;  // 1-based
    std::int32_t m_dont_count_gaps = 0;

    // The controls from the members (false) or the members from the controls, checked (true).
    bool UpdateData(bool saveAndValidate);
    int DoModal() override;
    void accept() override;

    QLineEdit* PositionEdit() const { return position_; }
    QCheckBox* GapsCheck() const { return gaps_; }

private:
    QLineEdit* position_;
    QCheckBox* gaps_;
};

class CSetSelectionDialog : public app::CTWDialog {
public:
    static constexpr int kTemplateId = 167;

    // `hideGapBox`: the box is hidden (its value still goes back unchanged).
    CSetSelectionDialog(bool hideGapBox, const app::TopFrames& frames, QWidget* parent = nullptr);

    std::int32_t m_from = 0;  // 1-based, in either order
    std::int32_t m_to = 0;
    std::int32_t m_dont_count_gaps = 0;

    bool UpdateData(bool saveAndValidate);
    int DoModal() override;
    void accept() override;

    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* ToEdit() const { return to_; }
    QCheckBox* GapsCheck() const { return gaps_; }

private:
    QLineEdit* from_;
    QLineEdit* to_;
    QCheckBox* gaps_;
};

// The dialogs asked modally over `parent`, filled from the proposal: the answer the user
// accepted, nothing on Cancel.
std::optional<SelectionAnswer> AskSelection(const SelectionAnswer& proposal,
                                            const app::TopFrames& frames,
                                            QWidget* parent = nullptr);
std::optional<CaretAnswer> AskCaretPosition(const CaretAnswer& proposal,
                                            const app::TopFrames& frames,
                                            QWidget* parent = nullptr);

}  // namespace seqdialogs
