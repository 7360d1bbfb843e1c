#pragma once

// Fakes of the window side for the kit's file layer: a file dialog that answers as told and
// records what it was asked and a message sink that keeps the texts.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "uikit/model/FileDialog.h"
#include "uikit/model/KitMessages.h"

class FakeFileDialog : public uikit::FileDialogService {
public:
    std::optional<uikit::FileDialogChoice> Run(const uikit::FileDialogRequest& request) override {
        requests.push_back(request);
        return answer;
    }

    std::optional<uikit::FileDialogChoice> answer;  // nothing: Cancel
    std::vector<uikit::FileDialogRequest> requests;
};

class RecordingMessages : public uikit::WyvMessageSink {
public:
    void ShowWarning(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

using test_support::TempFolder;
using test_support::WriteFile;
