#include "platform/DiskFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/FileException.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

class DiskFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv-diskfile-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Contents(const fs::path& path) {
        return test_support::FileContents(path.string());
    }

    fs::path dir_;
};

TEST_F(DiskFileTest, SafeWriterReplacesOnlyOnCommit) {
    const fs::path target = dir_ / "project.twp";
    std::ofstream(target) << "old";
    {
        platform::SafeFileWriter writer(target.string());
        writer.Write("new data", 8);
        // Dropped without Commit: the old file stays and no temporary file is left.
    }
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    platform::SafeFileWriter writer(target.string());
    writer.Write("new data", 8);
    writer.Commit();
    EXPECT_EQ(Contents(target), "new data");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(DiskFileTest, ReaderReportsSizeAndMissingFiles) {
    const fs::path path = dir_ / "data.bin";
    std::ofstream(path, std::ios::binary) << "abcdef";
    platform::FileReader reader(path.string());
    EXPECT_EQ(reader.Remaining(), 6u);
    char buffer[4];
    EXPECT_EQ(reader.Read(buffer, 4), 4u);
    EXPECT_EQ(reader.Remaining(), 2u);
    EXPECT_EQ(reader.Read(buffer, 4), 2u);
    EXPECT_EQ(reader.Read(buffer, 4), 0u);

    try {
        platform::FileReader missing((dir_ / "missing").string());
        ADD_FAILURE();
    } catch (const platform::CFileException& e) {
        EXPECT_EQ(e.cause(), platform::CFileException::fileNotFound);
    }
    try {
        platform::SafeFileWriter writer((dir_ / "no-such-dir" / "x").string());
        ADD_FAILURE();
    } catch (const platform::CFileException& e) {
        EXPECT_EQ(e.cause(), platform::CFileException::fileNotFound);
    }
}

}  // namespace
