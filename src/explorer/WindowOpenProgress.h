#pragma once

// The progress of the explorer's Open on many objects: before each window the program paints
// the windows opened so far (the user's input waits), and once the open looks to take a while a
// modal dialog names the object whose window opens and offers Cancel, which stops the open
// before the next window. A quick open shows nothing.

#include <chrono>

#include "explorer/model/ObjectOpening.h"
#include "platform/qt/draw/StepProgressDialog.h"

class QWidget;

namespace explorer {

class WindowOpenProgress final : public OpenProgress {
public:
    // How long an open may take, done or foreseen, before the dialog shows.
    static constexpr std::chrono::milliseconds kShowAfter{500};

    // The dialog stands over `parent` (null: over no window).
    explicit WindowOpenProgress(QWidget* parent, std::chrono::milliseconds showAfter = kShowAfter);

    bool BeforeWindow(const CObjInfo& object, int done, int count) override;

private:
    platform::StepProgressDialog steps_;
};

}  // namespace explorer
