#pragma once

// The kit's toolbar: its buttons are commands of the frame (the frame's QActions), loaded from
// a list of command ids, and its look follows the suite's flat "advanced" look.

#include <QToolBar>
#include <span>

#include "platform/qt/Commands.h"

namespace uikit {

class CWyvToolBar final : public QToolBar {
public:
    using CommandId = platform::qt::CommandId;

    explicit CWyvToolBar(const QString& title, QWidget* parent = nullptr);

    // Applies the look, then replaces the buttons by the commands listed: 0 is a separator,
    // and a run of them one separator; an id the frame has no action for gets no button.
    void LoadToolBar(std::span<const CommandId> ids, platform::qt::CommandActions& actions,
                     bool advancedLook);
    // Flat buttons (raised only under the mouse) with the advanced look, framed ones without.
    void ApplyLook(bool advancedLook);
    bool IsFlat() const { return flat_; }

private:
    bool flat_ = true;
};

}  // namespace uikit
