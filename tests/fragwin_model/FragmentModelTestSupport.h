#pragma once

// A fragment Info pane without a window for the model's tests: a host whose answers the test
// sets and that keeps what it hears, over an outline shown in a fake list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fragwin/model/FragmentInfoController.h"
#include "fragwin/model/FragmentInfoHost.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/DocumentFileType.h"
#include "tests/support/NoticeLog.h"
#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/OutlineController.h"

namespace info_test {

class FakeInfoHost : public fragwin::FragmentInfoHost {
public:
    CKySeqFrag* GetFragment() const override { return fragment; }
    bool IsEditable() const override { return editable; }
    std::optional<seqdialogs::FragmentProperties> AskProperties(
        const seqdialogs::FragmentProperties& current) override {
        asked.push_back(current);
        return answer;
    }
    void PropertiesEdited() override { ++propertiesEdited; }
    platform::MessageSink* GetFrame() const override { return &frame; }
    notices::WindowId GetPaneId() const override { return kPaneId; }
    bool GetShowCircularWarning() const override { return showCircularWarning; }
    void SetShowCircularWarning(bool show) override { showCircularWarning = show; }
    bool RunCircularWarning() override {
        ++circularWarnings;
        return tickDoNotShow;
    }

    static constexpr notices::WindowId kPaneId = 5;
    CKySeqFrag* fragment = nullptr;
    bool editable = true;
    std::optional<seqdialogs::FragmentProperties> answer;
    std::vector<seqdialogs::FragmentProperties> asked;
    int propertiesEdited = 0;
    mutable test_support::NoticeLog frame;
    bool showCircularWarning = true;
    bool tickDoNotShow = false;
    int circularWarnings = 0;
};

// The host, the outline and the controller of one pane.
struct Pane {
    explicit Pane(CKySeqFrag* fragment) { host.fragment = fragment; }

    // The whole outline as text, every folder open, one line per shown line without its
    // indentation.
    std::vector<std::string> Lines();
    // Puts the caret on the first shown line that reads `text` (folders opened); false when
    // there is none.
    bool PutCaretOn(const std::string& text);

    FakeInfoHost host;
    textview_test::Resources r;
    textview_test::FakeOutlineList list;
    textview::OutlineController outline{r.resources, list};
    fragwin::FragmentInfoController controller{outline, host};
};

// The first fragment of a trace or sequence file of the test data (its path under the test
// data folder), imported into a project as the program imports it.
std::unique_ptr<CKySeqFrag> ImportFragment(const std::string& relativePath, DocumentFileType type);

}  // namespace info_test
