#pragma once

// The windows of project objects (fragment and contig windows) as the main frame reaches them:
// the document of an open window, and the template that opens windows of one kind and lists
// the open ones. The fragment and contig window libraries implement these and the program
// registers their templates with the main frame; without a registered template no window of
// that kind ever opens.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sequencing/host/WindowAnswer.h"

class CKyContig;
class CKySeqFrag;
class QMdiSubWindow;
class QWidget;

namespace app {

// A range the user selected in an open window, as that window counts it; -1, -1 when none.
struct WindowSelection {
    std::int32_t first = -1;
    std::int32_t last = -1;
};

// The document of an open fragment or contig window.
class ObjectWindowDocument {
public:
    virtual ~ObjectWindowDocument() = default;

    // The fragment key or the contig id of the object the window shows.
    virtual std::int32_t ObjectKey() const = 0;
    virtual bool IsModified() const = 0;
    // Whether it holds anything its save would write, whatever its modified flag says (the
    // flag follows some changes only when the window asks).
    virtual bool HasUnsavedEdits() const { return IsModified(); }
    // The document's own save question, as its close asks it, with nothing done yet: nothing
    // when it holds nothing to save. Whatever asked carries the answer out once the user's
    // action goes ahead: SaveAsAnswered for Yes, ReloadFromProject or a close for No.
    virtual std::optional<WindowAnswer> AskSaveQuestion() = 0;
    // Saves the unsaved edits into the project as a Yes to that question does; false when the
    // save failed or stopped.
    virtual bool SaveAsAnswered() = 0;
    // Whether the document's save is under way (it may be asking other windows about theirs).
    virtual bool IsSaving() const { return false; }
    // Takes the project's object anew into the working copy, updates every view and clears the
    // modified flag.
    virtual void ReloadFromProject() = 0;
    // Whether the user may edit; `outsideAction` marks a window made read-only for an action
    // outside it (a lock).
    virtual void SetEditable(bool editable, bool outsideAction) = 0;
    // An action outside the window (a tool at work on its object) holds it read-only, or lets
    // it go: the hold leaves the window's own editability, and the answers of its edit
    // questions, as they are, so that its end gives the window back as editable as it was (or
    // as a change meanwhile made it).
    virtual void SetOutsideLock(bool locked) = 0;
    // Whether the user may edit now: the window is editable and no outside action holds it.
    virtual bool IsEditable() const = 0;
    // The window's object left the project while the window held unsaved edits that no question
    // was asked about (a fault of the program's, which the hub tells of): the window stays open
    // with them, read-only, and holds nothing of the project's object any more. Its save can no
    // longer write them into the project (it tells so and fails); its close asks as any other.
    virtual void DetachFromProject() = 0;
    // The object got a new name in the explorer.
    virtual void SetObjectName(const std::string& name) = 0;
    // Brings the window forward in the main frame.
    virtual void BringForward() = 0;
    // Whether the window may close by itself: asks the save question when modified and saves
    // after Yes; false on Cancel or when the save stopped.
    virtual bool CanCloseFrame() = 0;
    // Destroys the window without a question.
    virtual void CloseWithoutQuestion() = 0;
    // The window's frame, which a child window of the main frame holds; null when none.
    virtual QWidget* FrameWidget() const { return nullptr; }
};

class FragmentWindowDocument : public ObjectWindowDocument {
public:
    // Selects the range of the read's bases (as they came from the sequencer) in the
    // chromatogram.
    virtual void SelectChromatogramRange(std::int32_t first, std::int32_t last) = 0;
    // What an outside tool gets of the window: the working read it shows and edits (null when
    // none), and the bases selected in its Chromatogram pane (first and last, both included).
    virtual CKySeqFrag* WorkingFragment() { return nullptr; }
    virtual WindowSelection Selection() const { return {}; }
};

class ContigWindowDocument : public ObjectWindowDocument {
public:
    // A fragment of the contig got a new name.
    virtual void RenameFragment(std::int32_t fragmentKey, const std::string& name) = 0;
    // What an outside tool gets of the window: the working contig it shows and edits (null
    // when none), and the alignment's selected columns (the first, and the one after the last).
    virtual const CKyContig* WorkingContig() const { return nullptr; }
    virtual WindowSelection Selection() const { return {}; }
};

// Opens windows of one kind inside the main frame and lists the open ones in their order.
template <class Object, class Document>
class ObjectWindowTemplate {
public:
    virtual ~ObjectWindowTemplate() = default;

    // A new window of the project object as a child of `mainFrame`, titled with the object's
    // name; null when it cannot be made.
    virtual Document* OpenWindow(Object& object, QWidget* mainFrame) = 0;
    // The documents of the open windows (IsFrameOpen), in the order they opened.
    virtual std::vector<Document*> Documents() const = 0;
};

using FragmentWindowTemplate = ObjectWindowTemplate<CKySeqFrag, FragmentWindowDocument>;
using ContigWindowTemplate = ObjectWindowTemplate<CKyContig, ContigWindowDocument>;

// Shows a new window's frame in the main frame's window area (app/api/WindowArea.h), as a child
// window that is deleted when it closes; without an area the frame shows as a window of its own,
// deleted when it closes. The child window, or null without an area.
QMdiSubWindow* ShowInWindowArea(QWidget& frame, QWidget* mainFrame);

// Whether a window's frame is open: from its making until its close is accepted, whatever its
// state (minimised, maximised, hidden behind others); false once the close went through,
// although the frame waits for its deletion until the event loop comes back to it. The
// documents of such a window are no longer listed, so that nothing asks or reloads a window on
// its way out, whose object may already have left the project.
bool IsFrameOpen(const QWidget* frame);
// Marks the frame's close as accepted (the frame's own close handling calls it).
void MarkFrameClosed(QWidget& frame);
// Brings the window of the frame forward in the main frame: a minimised window is restored to
// the state it had (maximised or normal), any other keeps its state; the window is raised and
// made the area's active window.
void BringFrameForward(QWidget& frame);

// The first open document of the key, or null.
template <class Document>
Document* FindObjectWindow(const std::vector<Document*>& documents, std::int32_t key) {
    for (Document* document : documents) {
        if (document != nullptr && document->ObjectKey() == key) {
            return document;
        }
    }
    return nullptr;
}

}  // namespace app
