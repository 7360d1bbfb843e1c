#pragma once

// Helpers for the molecule model's tests: archive round trips and expected archive errors.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "moldata/MoldataArchiveClasses.h"
#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "tests/moldata/archive/ArchiveTestClasses.h"

namespace model_test {

using archive_test::Crlf;
using archive_test::Read;
using archive_test::ReadPointer;
using archive_test::Write;

// Registers the molecule model's classes for every test of a suite.
class ModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMoldataArchiveClasses(); }
};

// Writes `obj`, reads the bytes into a new T and returns it with the bytes written.
template <class T>
std::unique_ptr<T> RoundTrip(T& obj, std::string* written = nullptr) {
    const std::string bytes = Write(obj);
    auto read = std::make_unique<T>();
    Read(bytes, *read);
    if (written != nullptr) {
        *written = bytes;
    }
    return read;
}

// The archive bytes of an "Object*" list of `list`, each element under its own class.
template <class T>
std::string WriteList(std::vector<std::unique_ptr<T>>& list) {
    platform::MemFile file;
    CRhArchive ar(file, CRhArchive::store);
    ar.XObList(list);
    return std::string(file.Data().begin(), file.Data().end());
}

// Reads an "Object*" list of elements of T (or derived) from the bytes.
template <class T>
std::vector<std::unique_ptr<T>> ReadList(const std::string& bytes) {
    platform::MemFile file(bytes.data(), bytes.size());
    CRhArchive ar(file, CRhArchive::load);
    std::vector<std::unique_ptr<T>> list;
    ar.XObList(list);
    return list;
}

// Runs `action` and expects the archive error `cause`.
inline void ExpectArchiveError(const std::function<void()>& action, int cause) {
    try {
        action();
        ADD_FAILURE() << "no archive error, expected cause " << cause;
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), cause) << e.GetErrorMessage();
    }
}

}  // namespace model_test
