#pragma once

// The polylinker editor of the vector trimming settings: a sequence viewer over one vector's
// sequence with its site marks drawn above the bases. CPolyLinkerCtrl shows the marks (checked
// ones in the highlight colour, the others greyed), finds the mark drawn under a point and checks
// or unchecks a mark the user clicks. CVecMolSeqManager edits the vector: valid bases typed at
// the caret, deleted with Backspace, cut, copied and pasted, insertion points added and removed
// at the caret (Insert and Delete), every mark moving with the bases it stands on, and the popup
// of the marks' commands. The edits change the vector entry the editor is given.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/qt/Commands.h"
#include "seqviewer/SeqManager.h"

class CContaminationDesc;

namespace explorer {

class CPolyLinkerCtrl : public SequenceViewer::CSeqManager {
public:
    static constexpr int kBasesPerRibbon = 50;

    // The entry must outlive the viewer.
    explicit CPolyLinkerCtrl(CContaminationDesc& entry, QWidget* parent = nullptr);

    CContaminationDesc& Entry() const { return entry_; }

    bool GetText(int from, int to, std::string& symbols) const override;
    // A signal for every mark that meets from..to-1: a site (a bracket when the mark began in an
    // earlier ribbon) under its label, in the highlight colour when checked, greyed otherwise.
    bool GetFeatures(int from, int to, SequenceViewer::CSignalList& list) const override;
    bool GetSites(int, int, SequenceViewer::CSignalList&) const override { return true; }
    bool GetExtraSignals(int, int, SequenceViewer::CSignalList&) const override { return true; }
    bool GetTranslationSignals(int, int, SequenceViewer::CSignalList&) const override {
        return true;
    }
    bool GetEdits(int, int, SequenceViewer::CSignalList&) const override { return true; }

    // The index of the mark drawn under the point of the view; none where no mark is drawn.
    std::optional<std::size_t> SiteAt(QPoint point);
    // Checks the mark when it is unchecked, else unchecks it, and shows it so.
    void ToggleSite(std::size_t index);
    // Checks (unchecks) every mark; shown again when one changed.
    void SelectAllSites();
    void UnselectAllSites();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CContaminationDesc& entry_;
    // A left click toggled a mark: its release is the mark's too.
    bool siteClicked_ = false;
};

class CVecMolSeqManager final : public CPolyLinkerCtrl {
public:
    // Asks for an enzyme list file (Add REN Sites); none when the user cancelled.
    using EnzymeListRequest = std::function<std::optional<std::string>()>;

    // The entry must outlive the editor.
    explicit CVecMolSeqManager(CContaminationDesc& entry, QWidget* parent = nullptr);

    void SetEnzymeListRequest(EnzymeListRequest request) { enzymeList_ = std::move(request); }
    // The popup's commands, for tests and the popup's menu.
    platform::qt::CommandActions& Actions() const { return *actions_; }

    // --- Edits at the caret ---------------------------------------------------------------
    // A checked insertion point at the position (once); the first mark at the position goes.
    void AddInsertionPoint(int position);
    void RemoveInsertionPoint(int position);
    // `count` copies of the base at the caret, replacing a selection; the caret after them.
    void TypeBase(char base, int count);
    // The selection, else up to `count` bases before the caret, are deleted.
    void Backspace(int count);
    // The selected bases go with their marks; the caret where they were.
    void DeleteSelection();
    // The selection, or the whole sequence without one, as text on the clipboard.
    void Copy();
    // Copy, then the selection goes.
    void Cut();
    // The clipboard's valid bases at the caret, replacing a selection.
    void Paste();
    // The bases of the text (others skipped) at the caret, replacing a selection.
    void InsertText(const std::string& text);
    // Every checked mark goes, or every mark.
    void RemoveSelectedSites();
    void RemoveAllSites();
    // Add REN Sites: the entry gains a mark at every site of the enzymes of a list file.
    void AddEnzymeSites();
    // After the entry changed: the viewer takes its length and shows it again, the caret at the
    // position (kept inside the sequence).
    void Refresh(int caret);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RegisterCommands();
    // The lower and higher ends of the selection; none without one.
    std::optional<std::pair<int, int>> OrderedSelection() const;

    EnzymeListRequest enzymeList_;
    platform::qt::CommandTarget commands_;
    platform::qt::CommandActions* actions_ = nullptr;
};

}  // namespace explorer
