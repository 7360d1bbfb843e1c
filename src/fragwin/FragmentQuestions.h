#pragma once

// The questions the fragment window's commands ask its user, each answered as a value: Set
// Selection and Set Caret Position over their proposals, the Viewing Options over the read's
// viewer settings and the secondary-peak settings of Call Secondary Peaks. Nothing on Cancel.
// The window answers them with its dialogs (FragmentQuestionDialogs); tests may answer them
// themselves.

#include <optional>

#include "records/fragwin/CallPeaksSettings.h"
#include "records/fragwin/FragViewSettings.h"
#include "seqdialogs/model/PositionAnswers.h"

namespace fragwin {

class FragmentQuestions {
public:
    using SelectionAnswer = seqdialogs::SelectionAnswer;
    using CaretAnswer = seqdialogs::CaretAnswer;

    virtual ~FragmentQuestions() = default;

    virtual std::optional<SelectionAnswer> AskSelection(const SelectionAnswer& proposal) = 0;
    virtual std::optional<CaretAnswer> AskCaretPosition(const CaretAnswer& proposal) = 0;
    virtual std::optional<FragViewSettings> AskViewSettings(const FragViewSettings& current) = 0;
    virtual std::optional<CallPeaksSettings> AskPeakSettings(const CallPeaksSettings& current) = 0;
};

}  // namespace fragwin
