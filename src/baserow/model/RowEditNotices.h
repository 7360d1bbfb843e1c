#pragma once

// What a base row's edits tell the host: each piece of an edit (kEditPiece) for the host's
// notify windows, the bases an edit changed (RowEditHost::BasesEdited), and the shift of the
// traces' trailing blanks. While a paste holds them back, letters inserted one after another
// join into one piece, the changed bases into one range and the shifts into one, which go out
// when the hold ends.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/contigwin/DocumentNotices.h"

namespace baserow {

class RowEditHost;

class RowEditNotices {
public:
    explicit RowEditNotices(RowEditHost& host) : host_(host) {}

    // A piece of an edit of the host's fragment, named by the host's sender id.
    notices::CEditSnapshot Piece(std::int32_t kind, std::int32_t first, std::int32_t last,
                                 std::string letters) const;
    void SendPiece(notices::CEditSnapshot piece);
    // Last first, so that a receiver applying them in turn never shifts one still to come.
    void SendPieces(const std::vector<notices::CEditSnapshot>& pieces);
    // The bases first..last an edit changed.
    void SendRange(std::int32_t first, std::int32_t last);
    // Gives the traces' trailing blanks `samples` more (fewer when negative).
    void ShiftTrailingBlanks(std::int32_t samples);
    // Any other pane notice, to both notify windows at once.
    void Send(notices::PaneNotifyCode code, std::any record) const;

    // Holds back what follows until Release, which sends it.
    void Hold();
    void Release();
    bool IsHolding() const { return held_.has_value(); }

private:
    struct Held {
        std::optional<notices::CEditSnapshot> inserted;  // the letters inserted one after another
        std::int32_t first = -1;                         // the bases changed, -1 while none has
        std::int32_t last = -1;
        std::int32_t blanks = 0;  // samples the trailing blanks take (negative) or give back
    };

    void SendHeldPiece();

    RowEditHost& host_;
    std::optional<Held> held_;
};

}  // namespace baserow
