#pragma once

// Stand-ins for what surrounds a contig document and its pane: a frame that hears every notice
// and does nothing, and a window that ignores what the document asks of it.

#include <string>

#include "contigwin/ContigDoc.h"
#include "platform/Message.h"
#include "tests/support/NoTopFrames.h"

namespace contig_test {

class SilentFrame final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message) override { return 0; }
    void Post(platform::Message) override {}
};

class InertDocWindow final : public ContigDocWindow {
public:
    void SetWindowTitle(const std::string&) override {}
    void SetEditable(bool, bool) override {}
    void BringForward() override {}
    void CloseWithoutQuestion() override {}
    QWidget* DialogParent() override { return nullptr; }
};

// Message boxes of a pane shown without a second top-level frame to disable.
using test_support::NoTopFrames;

}  // namespace contig_test
