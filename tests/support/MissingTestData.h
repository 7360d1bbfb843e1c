#pragma once

// What a test program says when the folder of real instrument files that the build names for
// the tests (tests/support/TestDataFolder.h) is not there: a run without it, or a program run on
// a machine other than the one that built it, fails in every case that reads those files, and
// the failures alone would name only the files. The folder is named before the first case,
// after each case that failed and once more at the end. Both mains install it.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "tests/support/TestDataFolder.h"

namespace test_support {

class MissingTestData final : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        folder_ = MissingTestDataFolder();
        Say();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (info.result()->Failed()) {
            Say();
        }
    }
    void OnTestProgramEnd(const ::testing::UnitTest& run) override {
        if (run.failed_test_count() > 0) {
            Say();
        }
    }

private:
    void Say() const {
        if (!folder_.empty()) {
            std::cout << MissingTestDataLine(folder_) << std::endl;
        }
    }

    std::string folder_;
};

}  // namespace test_support
