#pragma once

// The main frame as a document window's notices reach it: the one decoder of the notices a
// document sends to the main frame (records/contigwin/DocumentNotices.h). kObjectChange with
// kFragmentWritten (a save wrote the read of the key back into the project) becomes
// MainFrameHub::OnFragmentChanged, and with kRefreshExplorer (the project's tree changed)
// MainFrameHub::OnProjectTreeChanged; every other message is not the main frame's and answers 0.
// A document sends from the main frame's thread, so a posted notice is handled at once.

#include "platform/Message.h"

namespace app {

class Application;

class MainFrameNotices final : public platform::ImmediateMessageSink {
public:
    // The application answers its main frame at each notice; the application outlives this.
    explicit MainFrameNotices(Application& application) : application_(application) {}

    platform::MessageResult Send(platform::Message message) override;

private:
    Application& application_;
};

}  // namespace app
