#include "baserow/model/RowEditHost.h"

#include "baserow/model/RowEditNotices.h"

namespace baserow {

void RowEditHost::BasesEdited(const notices::BaseRangeNotice& range) {
    SendToNotifyWindows(*this, notices::kBasesEdited, range);
}

}  // namespace baserow
