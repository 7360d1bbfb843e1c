#pragma once

// The folder of real files from other people's instruments and programs that the build names
// for the tests.

#include <string>

namespace test_support {

// The folder, with a slash at its end.
inline const std::string kTestData = std::string(QV_TESTDATA_DIR) + "/";

// Its folder of ABIF files, with a slash at its end.
inline const std::string kAbifData = kTestData + "abi/";

}  // namespace test_support
