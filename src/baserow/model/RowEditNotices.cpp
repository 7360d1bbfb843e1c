/*
 * Passes the pieces, ranges and blank shifts of edits on to the host, at once or gathered. Between
 * Hold and Release, held_ collects them: adjoining insertions grow into one piece, ranges into
 * their union and shifts into a sum. Release sends the piece first, then the shift, then the
 * range.
 */
#include "baserow/model/RowEditNotices.h"

#include <algorithm>
#include <utility>

#include "baserow/model/RowEditHost.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

namespace {

// Without a fragment the notices carry the key 0.
notices::FragmentKey FragmentKeyOf(const RowEditHost& host) {
    const CKySeqFrag* fragment = host.GetMolecule();
    return fragment != nullptr ? fragment->m_key : 0;
}

}  // namespace

notices::CEditSnapshot RowEditNotices::Piece(std::int32_t kind, std::int32_t first,
                                             std::int32_t last, std::string letters) const {
    return {host_.GetSenderId(), kind, first, last, std::move(letters), FragmentKeyOf(host_)};
}

void RowEditNotices::Send(notices::PaneNotifyCode code, std::any record) const {
    SendToNotifyWindows(host_, code, std::move(record));
}

void RowEditNotices::SendPiece(notices::CEditSnapshot piece) {
    if (held_) {
        std::optional<notices::CEditSnapshot>& held = held_->inserted;
        // Joins only an insertion that starts right after the held one in the same fragment: 5..5
        // "A" followed by 6..6 "C" becomes 5..6 "AC".
        if (held && piece.kind == notices::kEditInsert && piece.key == held->key &&
            piece.first == held->last + 1) {
            held->last = piece.last;
            held->letters += piece.letters;
            return;
        }
        // Whatever cannot join sends the held piece first, so receivers get the pieces in the
        // order the edits were made.
        SendHeldPiece();
        if (piece.kind == notices::kEditInsert) {
            held = std::move(piece);
            return;
        }
    }
    Send(notices::kEditPiece, std::move(piece));
}

void RowEditNotices::SendHeldPiece() {
    if (held_ && held_->inserted) {
        notices::CEditSnapshot piece = std::move(*held_->inserted);
        // Moving the piece out leaves the optional engaged, so it is emptied explicitly before the
        // send.
        held_->inserted.reset();
        Send(notices::kEditPiece, std::move(piece));
    }
}

void RowEditNotices::SendPieces(const std::vector<notices::CEditSnapshot>& pieces) {
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        SendPiece(*it);
    }
}

void RowEditNotices::SendRange(std::int32_t first, std::int32_t last) {
    if (held_) {
        const bool none = held_->first < 0;
        // The union also covers bases between two ranges: 3..4 and 9..9 give 3..9.
        held_->first = none ? first : std::min(held_->first, first);
        held_->last = none ? last : std::max(held_->last, last);
        return;
    }
    host_.BasesEdited(
        notices::BaseRangeNotice{host_.GetSenderId(), first, last, FragmentKeyOf(host_)});
}

void RowEditNotices::ShiftTrailingBlanks(std::int32_t samples) {
    if (held_) {
        held_->blanks += samples;
    } else if (samples != 0) {
        host_.ShiftTrailingBlanks(samples);
    }
}

// Holds do not nest: each starts with an empty record, so Release comes before the next Hold.
void RowEditNotices::Hold() {
    held_ = Held{};
}

void RowEditNotices::Release() {
    if (!held_) {
        return;
    }
    SendHeldPiece();
    // held_ must be empty before the calls below, which would otherwise add the shift and the
    // range to the hold again instead of sending them.
    const Held held = *held_;
    held_.reset();
    ShiftTrailingBlanks(held.blanks);
    if (held.first >= 0) {
        SendRange(held.first, held.last);
    }
}

}  // namespace baserow
