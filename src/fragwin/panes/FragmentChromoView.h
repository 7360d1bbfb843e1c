#pragma once

// The fragment window's Chromatogram pane: one chromatogram window (the traces with the editable
// base row) over the whole pane, for the document's working fragment. The frame is the window's
// first notify window and answers the row's questions; the pane is the second and answers the
// zoom notices. It forwards the frame's calls to the window, carries the pane's commands
// (ChromPaneCommands) and offers their actions: paste of clipboard text in any sequence format,
// picture copy, printing, the find dialog and the ambiguity search.

#include <QWidget>
#include <memory>
#include <string>

#include "fragwin/FindDialogs.h"
#include "fragwin/FragmentPanes.h"
#include "fragwin/panes/ChromPaneCommands.h"
#include "platform/Message.h"
#include "platform/Result.h"
#include "platform/qt/CoolMenuManager.h"
#include "resources/ProgramImages.h"

namespace graphs {
class CChromoGraphWnd;
}

namespace fragwin {

class CFragmentChromoView final : public QWidget,
                                  public ChromPaneCommandView,
                                  public platform::ImmediateMessageSink {
    Q_OBJECT

public:
    explicit CFragmentChromoView(const FragmentPaneContext& context);
    ~CFragmentChromoView() override;

    // Null when the window could not be made.
    graphs::CChromoGraphWnd* Window() const override { return window_.get(); }
    CFragmentDoc& Document() const override { return document_; }
    const app::TopFrames& Frames() const override { return frames_; }

    // The first sequence of clipboard text that a sequence reader recognises, pasted at the
    // selection's lower end or the caret; the reason when no reader takes the text.
    platform::Status PasteSequenceText(const std::string& text) override;
    // The whole picture to the clipboard or, through a file dialog, to a file.
    platform::Status CopyPicture(bool toFile) override;
    // The traces and bases printed through the window's printer, or shown in its preview.
    void Print(bool preview) override;
    // Opens the find dialog unless it is open; the dialog's Find Next searches from the base
    // row's selection or caret and selects the hit, or says why there is none.
    void OpenFind() override;
    bool IsFindOpen() const override { return find_.IsOpen(); }
    CFragmentChromFindDialog* FindDialog() const { return find_.Get(); }
    void FindNext(const FindRequest& request);
    // Selects the next (or previous) ambiguity letter from the caret; why there is none.
    platform::Status FindAmbiguous(bool next) override;

    // The traces of a few dozen bases over the row: the pane's share of a new window's layout.
    QSize sizeHint() const override { return {480, 260}; }

    // --- FragmentChromPane ---
    QWidget* Widget() override { return this; }
    const platform::qt::CommandTarget* Commands() const override { return commands_.get(); }
    void GetSelection(std::int32_t& first, std::int32_t& last) const override;
    void SetSelection(std::int32_t first, std::int32_t last) override;
    std::int32_t GetCaret() const override;
    void SetCaret(std::int32_t position) override;
    void ScrollToBase(std::int32_t position) override;
    bool ProcessKey(int key) override;
    void DeleteRange(std::int32_t first, std::int32_t last) override;
    void Paste(const notices::CPasteBuffer& buffer) override;
    void EndTypingRun() override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    std::string UndoName() const override;
    std::string RedoName() const override;
    void Undo() override;
    void Redo() override;
    void ClearUndoHistory() override;
    const baserow::UndoHistory* EditHistory() const override;
    void MarkEditsSaved() override;
    void SetEditOptions(bool editable, bool lock) override;
    void SetOutsideLock(bool locked) override;
    bool IsEditAllowed() const override;
    std::int32_t GetEditFlags() const override;
    void SetEditFlags(std::int32_t flags) override;
    void Refresh() override;
    void RenewCaption() override;

    // --- The window's zoom notices ---
    platform::MessageResult Send(platform::Message message) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Shows a hit: selected, the caret on it, scrolled into view.
    void ShowBases(std::int32_t first, std::int32_t last, std::int32_t caret);

    CFragmentDoc& document_;
    const app::TopFrames& frames_;
    FragmentPrinter* printer_;
    PaneFindDialog<CFragmentChromFindDialog> find_;
    std::unique_ptr<graphs::CChromoGraphWnd> window_;
    std::unique_ptr<platform::qt::CommandTarget> commands_;
    // The images of the popup's commands.
    platform::qt::CCoolMenuManager popupImages_{resources::ProgramImage};
};

}  // namespace fragwin
