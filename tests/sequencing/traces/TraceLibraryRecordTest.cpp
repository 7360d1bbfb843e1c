#include "sequencing/traces/TraceLibraryRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using trace_library_detail::RunInChild;
using namespace std::chrono_literals;

const std::string testData = std::string(QV_TESTDATA_DIR) + "/";

void Write(int fd, const std::string& text) {
    EXPECT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
}

TEST(TraceLibraryRecord, TheChildsEndNeverReachesTheCaller) {
    // A child that ends normally: its status and everything it wrote.
    auto outcome = RunInChild(
        [](int fd) {
            Write(fd, "record");
            ::_exit(3);
        },
        5000ms, 100);
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.output, "record");

    // One that dies halfway.
    outcome = RunInChild(
        [](int fd) {
            Write(fd, "rec");
            std::abort();
        },
        5000ms, 100);
    EXPECT_FALSE(outcome.exited);
    EXPECT_FALSE(outcome.timedOut);

    // One that never finishes is killed at the limit.
    const auto start = std::chrono::steady_clock::now();
    outcome = RunInChild([](int) { std::this_thread::sleep_for(30s); }, 200ms, 100);
    EXPECT_TRUE(outcome.timedOut);
    EXPECT_FALSE(outcome.exited);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

    // One that writes more than allowed is cut off.
    outcome = RunInChild(
        [](int fd) {
            for (int i = 0; i < 1000; ++i) {
                Write(fd, std::string(1000, 'x'));
            }
            ::_exit(0);
        },
        5000ms, 4096);
    EXPECT_TRUE(outcome.overrun);
    EXPECT_LE(outcome.output.size(), 4096u);
}

TEST(TraceLibraryRecord, ReadsTraceFilesAndRefusesOthers) {
    std::string error;
    const auto record = ReadTraceLibraryRecord(testData + "scf/heterozygous.scf", error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_EQ(record->GetPointCount(), 16215);
    EXPECT_EQ(record->GetBaseCount(), 605);
    EXPECT_EQ(record->positions.size(), 605u);
    EXPECT_EQ(record->traces[3].size(), 16215u);
    EXPECT_EQ(record->traceName, testData + "scf/heterozygous.scf");
    ASSERT_TRUE(record->comment.has_value());
    EXPECT_EQ(record->comment->rfind("STRT=", 0), 0u);

    EXPECT_FALSE(ReadTraceLibraryRecord(testData + "abi/fake.ab1", error).has_value());
    EXPECT_NE(error.find("not a trace file"), std::string::npos) << error;
    EXPECT_NE(error.find("fake.ab1"), std::string::npos);
}

}  // namespace
