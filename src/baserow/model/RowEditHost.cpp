/*
 * Delivers one pane notice to the host's first notify window and then to its second, skipping
 * whichever is null; an edited range goes out the same way unless the host overrides BasesEdited.
 */
#include "baserow/model/RowEditHost.h"

#include <utility>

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

void RowEditHost::BasesEdited(const notices::BaseRangeNotice& range) {
    SendToNotifyWindows(*this, notices::kBasesEdited, range);
}

}  // namespace baserow
