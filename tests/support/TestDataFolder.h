#pragma once

// The folder of real files from other people's instruments and programs that the build names
// for the tests.

#include <string>

namespace test_support {

// The folder, with a slash at its end.
inline const std::string kTestData = std::string(QV_TESTDATA_DIR) + "/";

}  // namespace test_support
