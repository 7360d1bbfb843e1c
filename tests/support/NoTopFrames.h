#pragma once

// The top frames of a test that shows a dialog or message box with no other top-level frame of
// the program to disable while it shows.

#include "app/api/TopFrames.h"

class QWidget;

namespace test_support {

class NoTopFrames final : public app::TopFrames {
public:
    QWidget* OtherTopFrame() const override { return nullptr; }
};

}  // namespace test_support
