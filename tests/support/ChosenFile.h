#pragma once

// A file dialog service that answers every dialog with a fixed path (none while the path is
// empty: the dialog cancelled) and keeps the requests it was asked.

#include <optional>
#include <string>
#include <vector>

#include "uikit/model/FileDialog.h"

namespace test_support {

class ChosenFile final : public uikit::FileDialogService {
public:
    std::optional<uikit::FileDialogChoice> Run(const uikit::FileDialogRequest& request) override {
        requests.push_back(request);
        if (path.empty()) {
            return std::nullopt;
        }
        return uikit::FileDialogChoice{path, 1};
    }
    std::string path;
    std::vector<uikit::FileDialogRequest> requests;
};

}  // namespace test_support
