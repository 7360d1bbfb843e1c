#pragma once

// What the base row's edits need from the window that hosts the row: the fragment, the two
// windows that hear every change and what becomes of the range of bases an edit changed, the
// trace's trailing blank positions, the unsaved state of the row's edits, the questions of the edit
// guards and the "Undo level" setting.

#include <any>
#include <cstdint>
#include <string>

#include "platform/Message.h"
#include "records/contigwin/DocumentNotices.h"

class CKySeqFrag;

namespace baserow {

// The user's answer to the assembly question.
struct AssemblyAnswer {
    bool edit = false;          // "Yes"
    bool makeReadOnly = false;  // the read-only box was checked
};

class RowEditHost {
public:
    virtual ~RowEditHost() = default;

    // The fragment shown; null while there is none.
    virtual CKySeqFrag* GetMolecule() const = 0;
    // The frame of the document, then the view that holds the row; either may be null.
    virtual platform::MessageSink* GetNotifyWindow() const = 0;
    virtual platform::MessageSink* GetSecondNotifyWindow() const = 0;
    // The id that names the second notify window as the sender of a notice.
    virtual notices::WindowId GetSenderId() const = 0;
    // The bases first..last an edit changed: the notify windows hear of them (kBasesEdited)
    // unless the host has them redrawn otherwise.
    virtual void BasesEdited(const notices::BaseRangeNotice& range);
    // Changes the blank positions after the trace by delta (the point count follows).
    virtual void ShiftTrailingBlanks(std::int32_t delta) = 0;
    // True after every edit; false when undo or redo brought the row back to its clean point.
    // The host clears the fragment's and its document's modified flags only when nothing else
    // (a rename, another pane's change) is unsaved.
    virtual void SetEditsModified(bool modified) = 0;
    // The assembly question with the object word of its check box; the host shows it modally,
    // gives the focus back and repaints the traces.
    virtual AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                           const std::string& objectWord) = 0;
    // The feature-map warning as a yes/no question; true for yes.
    virtual bool AskFeatureMapEdit(const std::string& text) = 0;
    // The warning beep of a refused edit.
    virtual void Beep() = 0;
    // The "Undo level" setting: the most elements an undo or redo list keeps, 0 for no bound.
    virtual std::int32_t GetUndoLevel() const = 0;
};

// Sends a pane notice to the host's first notify window, then to its second.
void SendToNotifyWindows(const RowEditHost& host, notices::PaneNotifyCode code, std::any record);

}  // namespace baserow
