#include "baserow/model/RowEditNotices.h"

#include <algorithm>
#include <utility>

#include "baserow/model/RowEditHost.h"
#include "platform/Message.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

void SendToNotifyWindows(const RowEditHost& host, notices::PaneNotifyCode code, std::any record) {
    const platform::Message message{notices::kPaneNotify, code, std::move(record)};
    if (platform::MessageSink* first = host.GetNotifyWindow()) {
        first->Send(message);
    }
    if (platform::MessageSink* second = host.GetSecondNotifyWindow()) {
        second->Send(message);
    }
}

namespace {

notices::FragmentKey FragmentKeyOf(const RowEditHost& host) {
    const CKySeqFrag* fragment = host.GetMolecule();
    return fragment != nullptr ? fragment->m_key : 0;
}

}  // namespace

notices::CEditSnapshot RowEditNotices::Piece(std::int32_t kind, std::int32_t first,
                                             std::int32_t last, std::string letters) const {
    return {m_host.GetSenderId(), kind, first, last, std::move(letters), FragmentKeyOf(m_host)};
}

void RowEditNotices::Send(notices::PaneNotifyCode code, std::any record) const {
    SendToNotifyWindows(m_host, code, std::move(record));
}

void RowEditNotices::SendPiece(notices::CEditSnapshot piece) {
    if (m_held) {
        std::optional<notices::CEditSnapshot>& held = m_held->inserted;
        if (held && piece.kind == notices::kEditInsert && piece.key == held->key &&
            piece.first == held->last + 1) {
            held->last = piece.last;
            held->letters += piece.letters;
            return;
        }
        SendHeldPiece();
        if (piece.kind == notices::kEditInsert) {
            held = std::move(piece);
            return;
        }
    }
    Send(notices::kEditPiece, std::move(piece));
}

void RowEditNotices::SendHeldPiece() {
    if (m_held && m_held->inserted) {
        notices::CEditSnapshot piece = std::move(*m_held->inserted);
        m_held->inserted.reset();
        Send(notices::kEditPiece, std::move(piece));
    }
}

void RowEditNotices::SendPieces(const std::vector<notices::CEditSnapshot>& pieces) {
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        SendPiece(*it);
    }
}

void RowEditNotices::SendRange(std::int32_t first, std::int32_t last) {
    if (m_held) {
        const bool none = m_held->first < 0;
        m_held->first = none ? first : std::min(m_held->first, first);
        m_held->last = none ? last : std::max(m_held->last, last);
        return;
    }
    m_host.BasesEdited(
        notices::BaseRangeNotice{m_host.GetSenderId(), first, last, FragmentKeyOf(m_host)});
}

void RowEditNotices::ShiftTrailingBlanks(std::int32_t samples) {
    if (m_held) {
        m_held->blanks += samples;
    } else if (samples != 0) {
        m_host.ShiftTrailingBlanks(samples);
    }
}

void RowEditNotices::Hold() {
    m_held = Held{};
}

void RowEditNotices::Release() {
    if (!m_held) {
        return;
    }
    SendHeldPiece();
    const Held held = *m_held;
    m_held.reset();
    ShiftTrailingBlanks(held.blanks);
    if (held.first >= 0) {
        SendRange(held.first, held.last);
    }
}

}  // namespace baserow
