#pragma once

// Every case starts in folders of its own: before it starts, the user's folders (home,
// configuration, data, cache, state and runtime) are made new and empty in a temporary folder,
// which goes with everything in it when the case ends. So what one case wrote (settings, the
// data the program copies into its user's data folder, a file left behind) never reaches the
// next, whatever the order the cases run in. The variables are as they were again after the
// case. Both mains install it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace test_support {

class CaseFolders final : public ::testing::EmptyTestEventListener {
public:
    // The variables that name the user's folders, each with its folder's name.
    struct Folder {
        const char* variable;
        const char* name;
    };
    static constexpr Folder kFolders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };

    void OnTestStart(const ::testing::TestInfo&) override {
        root_ = std::make_unique<TempFolder>();
        for (const Folder& folder : kFolders) {
            const char* value = ::getenv(folder.variable);
            previous_.push_back(value != nullptr ? std::optional<std::string>(value)
                                                 : std::nullopt);
            const std::string path = *root_ / folder.name;
            std::filesystem::create_directories(path);
            // The runtime folder is the user's alone, as the desktop makes it.
            ::chmod(path.c_str(), S_IRWXU);
            ::setenv(folder.variable, path.c_str(), 1);
        }
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        for (std::size_t i = 0; i < previous_.size(); ++i) {
            if (previous_[i]) {
                ::setenv(kFolders[i].variable, previous_[i]->c_str(), 1);
            } else {
                ::unsetenv(kFolders[i].variable);
            }
        }
        previous_.clear();
        root_.reset();
    }

private:
    std::unique_ptr<TempFolder> root_;
    std::vector<std::optional<std::string>> previous_;
};

}  // namespace test_support
