/*
 * Decides whether an edit of the row may go on and remembers the user's answer. ConfirmEdit asks
 * the assembly question first and the feature-map warning second; both write the same permission
 * and lock, so an answer to one governs later calls of the other. New answers go to the second
 * notify window, while the outside hold is tested apart and changes neither value.
 */
#include "baserow/model/EditGuards.h"

#include "baserow/model/RowEditHost.h"
#include "baserow/model/RowEditView.h"

namespace baserow {

const char* const kFeatureMapWarning =
    "As the result of the edit operation, the functional map of the fragment may become "
    "invalid. Do you want to edit this fragment anyway?";

AssemblyQuestion AssemblyQuestionFor(std::int32_t contextKind) {
    // The kind arrives as a plain integer; a value without its own case leaves the switch and gets
    // the fragment window's question.
    switch (static_cast<EditContextKind>(contextKind)) {
        case EditContextKind::kContigFragment:
            return {
                "After you save your changes in a contig, all assemblies containing this "
                "fragment, except this one, will be dismissed. Do you want to edit this "
                "fragment anyway?",
                "contig"};
        case EditContextKind::kContigConsensus:
            return {
                "After you save your changes in a contig, all assemblies containing "
                "fragments included in contig, except this one, will be dismissed. Do you "
                "want to edit contig anyway?",
                "contig"};
        case EditContextKind::kFragmentWindow:
            break;
    }
    return {
        "This fragment is included in one or more assemblies. If the fragment's length "
        "changes after the editing, all assemblies containing this fragment will be "
        "dismissed. Do you want to edit this fragment anyway?",
        "fragment"};
}

void EditGuards::SetPermission(std::int32_t permission, bool lock) {
    m_permission = permission;
    // A call with lock false leaves an earlier lock in place.
    if (lock) {
        m_locked = true;
    }
}

void EditGuards::ReportPermission(RowEditHost& host) const {
    if (platform::MessageSink* second = host.GetSecondNotifyWindow()) {
        second->Send({notices::kPaneNotify, notices::kEditPermission, m_permission});
    }
}

std::int32_t EditGuards::ConfirmAssemblyEdit(RowEditHost& host, RowEditView& view,
                                             std::int32_t contextKind) {
    // Tested before the permission, because a hold refuses the edit even when the permission is 1.
    if (m_outside_lock) {
        view.LeaveMouseModes();
        host.Beep();
        return 0;
    }
    if (m_permission == 1) {
        return 1;
    }
    view.LeaveMouseModes();
    // A locked answer is not asked for again: 0 refuses with a beep.
    if (m_locked) {
        if (m_permission == 0) {
            host.Beep();
        }
        return m_permission;
    }
    const AssemblyQuestion question = AssemblyQuestionFor(contextKind);
    const AssemblyAnswer answer = host.AskAssemblyEdit(question.text, question.objectWord);
    m_permission = answer.edit ? 1 : 0;
    // A "yes" with the box checked gives (1, locked): edits go on, but a permission later set to 0
    // would refuse without asking.
    m_locked = answer.makeReadOnly;
    // A plain "no" is not reported, since the next edit asks again.
    if (m_permission == 1 || m_locked) {
        ReportPermission(host);
    }
    return m_permission;
}

std::int32_t EditGuards::ConfirmFeatureMapEdit(RowEditHost& host, bool hasFeatures) {
    if (m_permission != 0 && !m_feature_warning_shown && hasFeatures) {
        // Set before the question is shown, so either answer uses up the one warning.
        m_feature_warning_shown = true;
        if (host.AskFeatureMapEdit(kFeatureMapWarning)) {
            m_permission = 1;
        } else {
            // A refusal also locks, so the next edit stops in ConfirmAssemblyEdit without another
            // question.
            m_permission = 0;
            m_locked = true;
        }
        ReportPermission(host);
    }
    return m_permission;
}

bool EditGuards::ConfirmEdit(RowEditHost& host, RowEditView& view, std::int32_t contextKind,
                             bool hasFeatures) {
    return ConfirmAssemblyEdit(host, view, contextKind) == 1 &&
           ConfirmFeatureMapEdit(host, hasFeatures) == 1;
}

}  // namespace baserow
