#pragma once

// The application's side of a fragment document outside any project, for tests of the panes
// and the frame: no questions, no project, no explorer.

#include "fragwin/model/FragmentDocHost.h"

namespace fragwin_test {

class LooseHost final : public fragwin::FragmentDocHost {
public:
    CKySeqProject* GetProject() const override { return nullptr; }
    std::int32_t MessageBox(const std::string&, std::uint32_t) override { return 0; }
    void SetProjectModified() override {}
    void RefreshExplorer() override {}
    std::optional<std::string> AskSaveAsName(const std::string&) override { return {}; }
    void BeginWait() override {}
    void EndWait() override {}
};

}  // namespace fragwin_test
