#pragma once

// The state of a secondary-peak window without its widgets: the listed fragments (each item
// stands for the explorer descriptor it was made from), which are checked, the item under the
// caret with its preview (a copy of its fragment with the peaks called), and the run that writes
// the checked fragments back. Every change of the settings goes straight into the application's
// record; the preview is calculated again when a setting really changed, the threshold only
// when the user lets the slider go. Calculations run through a runner on copies; their results
// are taken in on the window's thread, and a preview result that a newer calculation overtook is
// dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "explorer/peaks/model/PeakCallJob.h"
#include "records/explorer/ObjInfo.h"

class CKySeqProject;

namespace explorer {

// What the run tells the rest of the program after writing fragments back.
class PeakCallNotices {
public:
    virtual ~PeakCallNotices() = default;
    // The project fragment was written back: its open window reloads.
    virtual void FragmentWritten(const CKySeqFrag& fragment) = 0;
    // Once, after the last fragment written: the project document is modified and the explorer
    // shows the change.
    virtual void RunWritten() = 0;
};

// How the threshold slider reports: its thumb is moving (dragged, or stepped with keys held),
// or the user let it go at a position.
enum class SliderEvent { moving, released };

class PeakCallSession {
public:
    PeakCallSession(CKySeqProject& project, CallPeaksSettings& settings, PeakCallRunner& runner);

    // The list, from the lock pass: the first item is checked and becomes current (its preview
    // calculated); an empty list has no current item and no preview.
    void SetItems(std::vector<CObjInfo> items);
    const std::vector<CObjInfo>& Items() const { return items_; }
    // The item under the caret: -1 before the list was set. A new one is previewed.
    std::int32_t Current() const { return current_; }
    void SetCurrent(std::int32_t item);

    bool IsChecked(std::int32_t item) const;
    void SetChecked(std::int32_t item, bool checked);
    void CheckAll();
    void UncheckAll();
    // The checked items, ascending.
    std::vector<std::int32_t> CheckedItems() const;

    // The threshold slider at `position`: the record takes it when the user let go at a new
    // value, and the preview is calculated again. True then.
    bool OnThreshold(SliderEvent event, std::int32_t position);
    // The two options: the record's flag is inverted and the preview calculated again.
    void ToggleReplaceNs();
    void ToggleReplaceEdited();
    const CallPeaksSettings& Settings() const { return settings_; }

    // The current item's fragment copied from the project and handed to the runner; nothing
    // without a current item or its project fragment.
    void RecalcPreview();
    // The preview: the current item's fragment with the peaks called, null before the first
    // result; the bases the call changed.
    const CKySeqFrag* Working() const { return working_.get(); }
    std::int32_t ChangedCount() const { return changed_; }
    // Called on the window's thread when a preview result was taken in.
    std::function<void()> onPreviewChanged;

    // OK: the checked items' fragments are copied and handed to the runner; on their return
    // each one whose call changed bases is written into the project (its modification time
    // set, its unsaved flag cleared, its copies in contigs updated, `notices` told), then
    // `finished` gets the number written. `notices` must live until then.
    void Apply(PeakCallNotices& notices, std::function<void(std::int32_t written)> finished);

private:
    void TakePreview(std::uint64_t generation, std::vector<PeakCallDone> results);
    std::int32_t WriteBack(std::vector<PeakCallDone>& results, PeakCallNotices& notices);
    const CKySeqFrag* ProjectFragment(std::int32_t item) const;

    CKySeqProject& project_;
    CallPeaksSettings& settings_;
    PeakCallRunner& runner_;
    std::vector<CObjInfo> items_;
    std::vector<bool> checked_;
    std::int32_t current_ = -1;
    std::unique_ptr<CKySeqFrag> working_;
    std::int32_t changed_ = 0;
    std::uint64_t generation_ = 0;  // of the newest preview calculation started
};

}  // namespace explorer
