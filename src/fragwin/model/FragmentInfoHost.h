#pragma once

// What the fragment Info pane needs from the fragment window that hosts it: the document's
// working fragment and whether it may be edited, the Edit dialog, the news that the pane changed
// the fragment's properties, the frame that selects a feature's bases, and the circular
// warning with the application's setting that silences it.

#include <optional>

#include "platform/Message.h"
#include "records/contigwin/DocumentNotices.h"
#include "seqdialogs/model/FragmentProperties.h"

class CKySeqFrag;

namespace fragwin {

// The Edit dialog's properties, which the contig window's Info pane edits too.
using seqdialogs::FragmentProperties;

class FragmentInfoHost {
public:
    virtual ~FragmentInfoHost() = default;

    // The document's working fragment; null while there is none.
    virtual CKySeqFrag* GetFragment() const = 0;
    // False for a read-only document (a fragment of an assembly, a locked window).
    virtual bool IsEditable() const = 0;
    // The Edit dialog on the properties, modal; nothing when the user cancelled.
    virtual std::optional<FragmentProperties> AskProperties(const FragmentProperties& current) = 0;
    // An accepted Edit changed the fragment's properties: the document is modified. Called once
    // per accepted Edit; the host keeps it with FragmentUnsavedState, so that undoing a base
    // edit does not take it back.
    virtual void PropertiesEdited() = 0;
    // The frame that receives the pane's notices (kPaneNotify, kBaseSelection), and the pane's
    // id as their sender.
    virtual platform::MessageSink* GetFrame() const = 0;
    virtual notices::WindowId GetPaneId() const = 0;
    // The application's "Show Circular Warning" setting.
    virtual bool GetShowCircularWarning() const = 0;
    virtual void SetShowCircularWarning(bool show) = 0;
    // The circular warning, modal: true when its "Do not show this warning in the future" box
    // was ticked.
    virtual bool RunCircularWarning() = 0;
};

}  // namespace fragwin
