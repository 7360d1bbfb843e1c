#pragma once

// The folder of real files from other people's instruments and programs that the build names
// for the tests, and what a case does when it is not there (a run without the data, a program
// run on a machine other than the one that built it): it stops, naming the folder.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

// The folder, with a slash at its end.
inline const std::string kTestData = std::string(QV_TESTDATA_DIR) + "/";

// Its folder of ABIF files, with a slash at its end.
inline const std::string kAbifData = kTestData + "abi/";

// The folder as the build named it when no folder is there; empty when it is.
inline std::string MissingTestDataFolder() {
    std::error_code error;
    return std::filesystem::is_directory(QV_TESTDATA_DIR, error) ? std::string()
                                                                 : std::string(QV_TESTDATA_DIR);
}

// What names the missing folder.
inline std::string MissingTestDataLine(const std::string& folder) {
    return "The test data folder " + folder +
           " is missing: the cases that read its files fail (the build names it with "
           "-DQV_TESTDATA_DIR=<folder>)";
}

// Stops the running case, naming the folder, when the folder is missing. A helper that reads
// the folder calls it first: a fatal assertion inside a helper ends only the helper, and its
// caller would go on without the files (an empty project, a window that never opened), where an
// exception ends the whole case, which the test framework reports as its failure.
inline void RequireTestData() {
    if (const std::string folder = MissingTestDataFolder(); !folder.empty()) {
        throw std::runtime_error(MissingTestDataLine(folder));
    }
}

}  // namespace test_support
