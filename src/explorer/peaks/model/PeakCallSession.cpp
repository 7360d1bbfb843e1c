/*
 * Keeps the list of fragments with their check marks, the current item and the preview calculated
 * for it. A change of item, threshold or option starts a new preview job on a copy of the
 * project's fragment, and the result is kept in the session without touching the project. Apply
 * runs the checked fragments the same way and then copies the changed ones back. Both paths answer
 * through the runner's callback, which uses the session, so the session must still exist when it
 * comes.
 */
#include "explorer/peaks/model/PeakCallSession.h"

#include <utility>

#include "moldata/dbtime/DBTime.h"
#include "sequencing/project/KySeqProject.h"

namespace explorer {

PeakCallSession::PeakCallSession(CKySeqProject& project, CallPeaksSettings& settings,
                                 PeakCallRunner& runner)
    : project_(project), settings_(settings), runner_(runner) {}

void PeakCallSession::SetItems(std::vector<CObjInfo> items) {
    items_ = std::move(items);
    checked_.assign(items_.size(), false);
    // A new list starts with its first item checked and previewed. For an empty list SetCurrent(0)
    // finds no fragment and starts no calculation.
    if (!items_.empty()) {
        checked_[0] = true;
    }
    current_ = -1;
    SetCurrent(0);
}

void PeakCallSession::SetCurrent(std::int32_t item) {
    current_ = item;
    RecalcPreview();
}

bool PeakCallSession::IsChecked(std::int32_t item) const {
    return item >= 0 && static_cast<std::size_t>(item) < checked_.size() &&
           checked_[static_cast<std::size_t>(item)];
}

void PeakCallSession::SetChecked(std::int32_t item, bool checked) {
    if (item >= 0 && static_cast<std::size_t>(item) < checked_.size()) {
        checked_[static_cast<std::size_t>(item)] = checked;
    }
}

void PeakCallSession::CheckAll() {
    checked_.assign(items_.size(), true);
}

void PeakCallSession::UncheckAll() {
    checked_.assign(items_.size(), false);
}

std::vector<std::int32_t> PeakCallSession::CheckedItems() const {
    std::vector<std::int32_t> checked;
    for (std::size_t i = 0; i < checked_.size(); ++i) {
        if (checked_[i]) {
            checked.push_back(static_cast<std::int32_t>(i));
        }
    }
    return checked;
}

bool PeakCallSession::OnThreshold(SliderEvent event, std::int32_t position) {
    // Dragging recalculates nothing; the release does, and only at a new position. With 30 stored,
    // a release at 30 answers false, while one at 45 stores 45 and starts a preview.
    if (event != SliderEvent::released || position == settings_.m_min_percent) {
        return false;
    }
    settings_.m_min_percent = position;
    RecalcPreview();
    return true;
}

void PeakCallSession::ToggleReplaceNs() {
    // The flag is a number: 0 becomes 1 and any other value becomes 0. The settings are held by
    // reference, so the caller's object changes too.
    settings_.m_replace_ns = settings_.m_replace_ns != 0 ? 0 : 1;
    RecalcPreview();
}

void PeakCallSession::ToggleReplaceEdited() {
    settings_.m_replace_edited = settings_.m_replace_edited != 0 ? 0 : 1;
    RecalcPreview();
}

const CKySeqFrag* PeakCallSession::ProjectFragment(std::int32_t item) const {
    if (item < 0 || static_cast<std::size_t>(item) >= items_.size()) {
        return nullptr;
    }
    return project_.FindFragmentByInfo(items_[static_cast<std::size_t>(item)]);
}

void PeakCallSession::RecalcPreview() {
    const CKySeqFrag* fragment = ProjectFragment(current_);
    // Without a fragment the last preview stays, and a calculation still running may yet deliver
    // its result.
    if (fragment == nullptr) {
        return;
    }
    PeakCallJob job;
    job.settings = settings_;
    job.tasks.push_back({current_, std::make_unique<CKySeqFrag>(*fragment)});
    // Raised before Start because the inline runner calls back from inside it. If calculation 5 is
    // still running when 6 starts, the result of 5 no longer matches generation_ and is dropped.
    const std::uint64_t generation = ++generation_;
    runner_.Start(std::move(job), [this, generation](std::vector<PeakCallDone> results) {
        TakePreview(generation, std::move(results));
    });
}

void PeakCallSession::TakePreview(std::uint64_t generation, std::vector<PeakCallDone> results) {
    if (generation != generation_ || results.empty()) {
        return;  // a newer calculation overtook this one
    }
    working_ = std::move(results.front().fragment);
    changed_ = results.front().changed;
    if (onPreviewChanged) {
        onPreviewChanged();
    }
}

void PeakCallSession::Apply(PeakCallNotices& notices,
                            std::function<void(std::int32_t written)> finished) {
    PeakCallJob job;
    job.settings = settings_;
    job.reapply = true;
    // Items whose fragment is no longer in the project are left out. With none remaining, the
    // empty job still runs and `finished` is told 0.
    for (const std::int32_t item : CheckedItems()) {
        if (const CKySeqFrag* fragment = ProjectFragment(item)) {
            job.tasks.push_back({item, std::make_unique<CKySeqFrag>(*fragment)});
        }
    }
    // `notices` is captured by reference and must live until the results arrive.
    runner_.Start(std::move(job), [this, &notices, finished = std::move(finished)](
                                      std::vector<PeakCallDone> results) {
        const std::int32_t written = WriteBack(results, notices);
        if (finished) {
            finished(written);
        }
    });
}

std::int32_t PeakCallSession::WriteBack(std::vector<PeakCallDone>& results,
                                        PeakCallNotices& notices) {
    std::int32_t written = 0;
    for (PeakCallDone& done : results) {
        if (done.changed <= 0) {
            continue;  // left as it was
        }
        const CObjInfo& descriptor = items_[static_cast<std::size_t>(done.item)];
        // Looked up again by descriptor, not kept from Apply, since the project may have lost the
        // fragment while the job ran.
        CKySeqFrag* fragment = project_.FindFragmentByInfo(descriptor);
        if (fragment == nullptr) {
            continue;
        }
        fragment->CopyFrom(*done.fragment);
        // Stamped after CopyFrom, so that the copy's older time cannot replace the new one.
        fragment->m_modified = GetCurrentDBTime();
        fragment->SetModified(false);
        // The contigs are updated once the fragment holds its new bases, and its notice goes out
        // after that.
        project_.UpdateContigsForFragment(descriptor);
        notices.FragmentWritten(*fragment);
        ++written;
    }
    // Sent once for the whole run, after the last fragment, and not when nothing was written.
    if (written > 0) {
        notices.RunWritten();
    }
    return written;
}

}  // namespace explorer
