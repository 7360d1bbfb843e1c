#pragma once

// The places the fragment window keeps for its Info pane and its Chromatogram pane, which their
// own libraries build: each is a small interface of what the frame asks of the pane, and the
// window is handed a factory that makes the pane for a document. Without a factory the pane's
// place stays empty, and the commands that need the pane are disabled.
//
// A pane reports to the frame through the frame's message sink, with the pane notices of the
// document windows (selection changed, sequence changed, edit notice, focus, edit permission).

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "contigwin/records/DocumentNotices.h"

namespace platform {
class MessageSink;
}

namespace fragwin {

class CFragmentDoc;

// The Info pane: the fragment's data as an outline of text.
class FragmentInfoPane {
public:
    virtual ~FragmentInfoPane() = default;
    virtual QWidget* Widget() = 0;
    // Builds its text anew from the working fragment.
    virtual void Rebuild() = 0;
};

// The Chromatogram pane: the traces with the editable base row, which carries out every base
// edit of the window and keeps its one undo list.
class FragmentChromPane {
public:
    virtual ~FragmentChromPane() = default;
    virtual QWidget* Widget() = 0;

    // The base row's selection (-1, -1 when none) and caret.
    virtual void GetSelection(std::int32_t& first, std::int32_t& last) const = 0;
    virtual void SetSelection(std::int32_t first, std::int32_t last) = 0;
    virtual std::int32_t GetCaret() const = 0;
    virtual void SetCaret(std::int32_t position) = 0;
    virtual void ScrollToBase(std::int32_t position) = 0;

    // Edits on behalf of another pane, recorded for undo; each sends its notices.
    virtual bool ProcessKey(int key) = 0;
    virtual void DeleteRange(std::int32_t first, std::int32_t last) = 0;
    virtual void Paste(const notices::CPasteBuffer& buffer) = 0;
    // Leaves the typing run, so that the next key starts a new one.
    virtual void EndTypingRun() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual std::string UndoName() const = 0;
    virtual std::string RedoName() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void ClearUndoHistory() = 0;

    // The base row's edit permission and outside lock, and its edit flags.
    virtual void SetEditOptions(bool editable, bool lock) = 0;
    virtual bool IsEditAllowed() const = 0;
    virtual std::int32_t GetEditFlags() const = 0;
    virtual void SetEditFlags(std::int32_t flags) = 0;
    // Reloads the working fragment and repaints.
    virtual void Refresh() = 0;
};

// Make a pane for the document, reporting to `frame`, as a child of `parent`.
using InfoPaneFactory = std::function<std::unique_ptr<FragmentInfoPane>(
    CFragmentDoc& document, platform::MessageSink& frame, QWidget* parent)>;
using ChromPaneFactory = std::function<std::unique_ptr<FragmentChromPane>(
    CFragmentDoc& document, platform::MessageSink& frame, QWidget* parent)>;

struct FragmentPaneFactories {
    InfoPaneFactory info;
    ChromPaneFactory chromatogram;
};

}  // namespace fragwin
