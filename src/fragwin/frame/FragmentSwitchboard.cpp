/*
 * Turns one pane notice into the calls that RouteFragmentNotice lists for its code, and makes them
 * in that order on the panes and the document. Each call that needs data looks in the std::any for
 * its own record type; when that is not there the call is passed over and the others still run.
 */
#include "fragwin/frame/FragmentSwitchboard.h"

#include <cstdint>

#include "fragwin/FragmentPanes.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentFrameRules.h"
#include "records/contigwin/DocumentNotices.h"

namespace fragwin {

void FragmentSwitchboard::Route(int code, const std::any& record) const {
    const auto* range = notices::RecordOf<notices::BaseRangeNotice>(record);
    for (const FragmentCall call : RouteFragmentNotice(code)) {
        switch (call) {
            case FragmentCall::sequenceSelectRange:
                if (range != nullptr) {
                    sequence_.SelectRange(range->first, range->last);
                }
                break;
            case FragmentCall::sequenceRefreshFrom:
                if (range != nullptr) {
                    sequence_.RefreshFrom(range->first);
                }
                break;
            case FragmentCall::sequenceEditPiece:
                // Replacements are passed over. Both ends belong to the piece, hence the + 1:
                // first 10 and last 12 give 3 bases.
                if (const auto* piece = notices::RecordOf<notices::CEditSnapshot>(record);
                    piece != nullptr && piece->kind != notices::kEditReplace) {
                    sequence_.OnSequenceEdit(piece->first, piece->last - piece->first + 1,
                                             piece->kind == notices::kEditInsert);
                }
                break;
            case FragmentCall::documentMarkChanged:
                document_.MarkChanged(true);
                break;
            case FragmentCall::infoFollowChange:
                if (info_ != nullptr) {
                    info_->FollowChange();
                }
                break;
            case FragmentCall::documentSetEditable:
                // The pointer form of any_cast gives null instead of throwing; the sender must
                // store exactly a std::int32_t, as a bool would not match.
                if (const auto* permission = std::any_cast<std::int32_t>(&record)) {
                    document_.SetEditable(*permission != 0, false);
                }
                break;
        }
    }
}

}  // namespace fragwin
