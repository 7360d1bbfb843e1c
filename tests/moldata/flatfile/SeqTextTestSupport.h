#pragma once

// Helpers for the tests of the sequence-text readers and writers: memory streams over a text,
// the text a writer produced, and the real files of the test data.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"

namespace seqtext_test {

inline const std::string kTestData = std::string(QV_TESTDATA_DIR) + "/";

// A memory stream over the text.
inline std::unique_ptr<CKyStream> TextStream(const std::string& text) {
    return std::make_unique<CKyStream>(std::make_unique<std::string>(text), 0);
}

// A stream over a file of the test data; fails the test when it cannot be opened.
inline std::unique_ptr<CKyStream> FileStream(const std::string& relativePath) {
    auto stream = std::make_unique<CKyStream>();
    EXPECT_TRUE(stream->Open(kTestData + relativePath, CKyFile::modeRead)) << relativePath;
    return stream;
}

// What `write` put into a memory stream.
inline std::string Written(const std::function<void(CKyStream&)>& write) {
    CKyStream stream(4096);
    write(stream);
    return stream.TakeBuffer().value_or("");
}

}  // namespace seqtext_test
