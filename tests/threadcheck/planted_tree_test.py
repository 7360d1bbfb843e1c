#!/usr/bin/env python3
"""Runs the thread-label check on a small made-up tree.

    planted_tree_test.py CHECK_THREAD_LABELS WORK_FOLDER

The tree has one suite whose cases start threads in each way the check knows, or start none;
first every threaded case is labelled (by name and by pattern): the check must pass and print
nothing. Then the labels are taken away: the check must fail and name exactly the threaded
cases.
"""

import importlib.util
import os
import shutil
import sys

# The include check's test writes and runs its made-up tree the same way.
_spec = importlib.util.spec_from_file_location(
    "include_planted_tree",
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "includecheck",
                 "planted_tree_test.py"))
_include_test = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_include_test)
write = _include_test.write  # appends to the file
run = _include_test.run

SUPPORT_HEADER = """\
#pragma once
// A helper in a shared header that starts a thread, and one that does not.
inline void RunBeside() { std::thread t([] {}); t.join(); }
inline int Plain() { return 1; }
class ThreadedFixture : public ::testing::Test {
protected:
    void SetUp() override { worker_ = new QThread(); }
    void Unused() { std::async([] {}); }
    QThread* worker_ = nullptr;
};
class SharedRunFixture : public ::testing::Test {
protected:
    // One run for every case of the suite.
    static void SetUpTestSuite() { RunBeside(); }
    static void TearDownTestSuite() {}
};
template <class Reads>
class ReadsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Reads::Assemble(); }
};
struct ThreadedReads {
    static void Assemble() { std::thread([] {}).join(); }
};
class QuietFixture : public ::testing::Test {
protected:
    void Later() { std::thread([] {}).join(); }  // a member no case calls
    QThread* seen = nullptr;
};
"""

TEST_FILE = """\
// "std::thread" in a comment or a string starts nothing.
#include "tests/planted/PlantedTestSupport.h"
namespace {
struct EngineRun {
    CapEngine engine{progress, cancel, nullptr};
    explicit EngineRun(int n) { ok = engine.CapRunContigs(views, settings, contigs); }
};
struct CountedRun {
    CapEngine engine{progress, cancel, nullptr};
    CountedRun(int threads) { engine.SetThreadCount(threads); engine.CapRunStep1(v, s); }
};
bool WholeRun(CapEngine& engine) { return engine.CapAssemble(reads, settings, contigs, ids); }
bool WholeRunAlone(CapEngine& engine) {
    engine.SetThreadCount(1);
    return engine.CapAssemble(reads, settings, contigs, ids);
}
void Helper() { auto f = std::async([] { return 1; }); }
void CallsHelper() { Helper(); }
using AliasedFixture = ThreadedFixture;
typedef SharedRunFixture OlderAlias;
using AssembledReads = ReadsFixture<ThreadedReads>;
using QuietAlias = QuietFixture;
}  // namespace
TEST(Planted, Direct) { std::thread t([] {}); t.join(); }
TEST(Planted, ThroughAHelperOfTheFile) { CallsHelper(); }
TEST(Planted, ThroughASharedHelper) { RunBeside(); }
TEST(Planted, EngineWithoutACount) { EngineRun run(3); }
TEST(Planted, EngineCounts) { for (int threads : {1, 4}) { CountedRun run(threads); } }
TEST(Planted, WholeRunWithoutACount) { WholeRun(engine); }
TEST(Planted, AssemblyWorker) { CAssemblyRun run(view, host); }
TEST_F(ThreadedFixture, FixtureStartsAThread) { EXPECT_TRUE(true); }
TEST_F(SharedRunFixture, SuiteSetUpStartsAThread) { EXPECT_TRUE(true); }
TEST_F(AliasedFixture, FixtureNamedThroughAnAlias) { EXPECT_TRUE(true); }
TEST_F(OlderAlias, FixtureNamedThroughATypedef) { EXPECT_TRUE(true); }
TEST_F(AssembledReads, TemplateFixtureNamedThroughAnAlias) { EXPECT_TRUE(true); }
TEST_F(QuietAlias, AliasOfAFixtureWithoutThreads) { EXPECT_TRUE(true); }
TEST(Quiet, OneThreadOnly) { CountedRun run(1); }
TEST(Quiet, WholeRunOnOneThread) { WholeRunAlone(engine); }
TEST(Quiet, CommentsAndStrings) { const char* s = "std::thread"; Plain(); }
TEST_F(QuietFixture, MembersThatDoNotRun) { EXPECT_EQ(seen, QThread::currentThread()); }
"""

THREADED = [
    "Planted.Direct", "Planted.ThroughAHelperOfTheFile", "Planted.ThroughASharedHelper",
    "Planted.EngineWithoutACount", "Planted.EngineCounts",
    "Planted.WholeRunWithoutACount", "Planted.AssemblyWorker",
    "ThreadedFixture.FixtureStartsAThread", "SharedRunFixture.SuiteSetUpStartsAThread",
    "AliasedFixture.FixtureNamedThroughAnAlias", "OlderAlias.FixtureNamedThroughATypedef",
    "AssembledReads.TemplateFixtureNamedThroughAnAlias",
]

LABELLED_SUITE = """\
# The planted suite.
qv_add_test_suite(planted_tests LIBS qv_planted
    THREAD_TESTS Planted.* ThreadedFixture.FixtureStartsAThread SharedRunFixture.*
                 AliasedFixture.* OlderAlias.* AssembledReads.*
    LONG_TESTS Quiet.* QuietAlias.*)
"""

UNLABELLED_SUITE = """\
qv_add_test_suite(planted_tests LIBS qv_planted
    LONG_TESTS Planted.* ThreadedFixture.* SharedRunFixture.* AliasedFixture.* OlderAlias.*
               AssembledReads.* QuietAlias.*)
"""


def main():
    check, root = sys.argv[1], sys.argv[2]
    shutil.rmtree(root, ignore_errors=True)
    write(root, "tests/planted/PlantedTestSupport.h", SUPPORT_HEADER)
    write(root, "tests/planted/PlantedTest.cpp", TEST_FILE)
    failures = []

    write(root, "tests/planted/CMakeLists.txt", LABELLED_SUITE)
    code, lines = run(check, root)
    if code != 0 or lines:
        failures.append("labelled tree: exit %d, printed %r" % (code, lines))

    os.remove(os.path.join(root, "tests", "planted", "CMakeLists.txt"))
    write(root, "tests/planted/CMakeLists.txt", UNLABELLED_SUITE)
    code, lines = run(check, root)
    named = sorted(line.split(": ")[1].split(" ")[0] for line in lines)
    if code != 1 or named != sorted(THREADED):
        failures.append("unlabelled tree: exit %d, named %r, expected %r"
                        % (code, named, sorted(THREADED)))
    for line in lines:
        if not line.startswith(os.path.join("tests", "planted", "PlantedTest.cpp") + ": "):
            failures.append("line without its file: " + line)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
