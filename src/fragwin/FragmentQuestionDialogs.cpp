/*
 * Asks each question with a modal dialog over the top frames and hands the answer back by value.
 * The two position questions are passed on whole to seqdialogs, while the two settings questions
 * fill a dialog here, run it, and give nullopt for any result but OK.
 */
#include "fragwin/FragmentQuestionDialogs.h"

#include "app/api/TWDialog.h"
#include "fragwin/CallSecondaryPeaksDlg.h"
#include "fragwin/ViewingOptionsPage.h"
#include "seqdialogs/PositionDialogs.h"

using uikit::CWyvDialog;

namespace fragwin {

std::optional<FragmentQuestions::SelectionAnswer> FragmentQuestionDialogs::AskSelection(
    const SelectionAnswer& proposal) {
    return seqdialogs::AskSelection(proposal, frames_);
}

std::optional<FragmentQuestions::CaretAnswer> FragmentQuestionDialogs::AskCaretPosition(
    const CaretAnswer& proposal) {
    return seqdialogs::AskCaretPosition(proposal, frames_);
}

std::optional<FragViewSettings> FragmentQuestionDialogs::AskViewSettings(
    const FragViewSettings& current) {
    CViewingOptionsPage page(frames_, *files_);
    page.m_settings = current;
    if (page.DoModal() != CWyvDialog::IdOk) {
        return std::nullopt;
    }
    return page.m_settings;
}

std::optional<CallPeaksSettings> FragmentQuestionDialogs::AskPeakSettings(
    const CallPeaksSettings& current) {
    // The dialog works through a pointer to this local copy, so the caller's settings stay
    // untouched and the copy must live until DoModal has returned.
    CallPeaksSettings settings = current;
    CCallSecondaryPeaksDlg dialog(frames_, *files_);
    dialog.SetSettings(&settings);
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return std::nullopt;
    }
    return settings;
}

}  // namespace fragwin
