/*
 * Checks the text report that a project writes about one of its assemblies. The tests assemble
 * real reads through the project fixture, write the report to a temporary file and read it back.
 * One compares the whole report with an expected file, after fixing the stamps and masking the
 * time of writing. The other checks how the consensus is broken into lines and what happens for an
 * unknown assembly or folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "moldata/dbtime/DBTime.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::FileContents;

class AssemblySummaryTest : public project_test::ProjectFixture {
protected:
    // Fixes the time zone for the length of a test, so that times in the report do not depend on
    // the machine.
    const test_support::ScopedTimeZone utc{"UTC"};
    std::string path = test_support::UniqueTempPath("quorvane-summary.log");
};

// Fixed stamps for everything the run dated with the current time.
void DateEverything(CAssemblyTree& node) {
    CAssembly& assembly = *node.GetAssembly();
    assembly.m_created = ToDBTime(platform::CTime(2000, 6, 20, 15, 7, 0));
    assembly.m_modified = ToDBTime(platform::CTime(2000, 6, 21, 0, 30, 0));
    for (auto& contig : assembly.m_contigs) {
        contig->m_created = assembly.m_created;
        contig->m_modified = assembly.m_modified;
        for (auto& placed : contig->m_placed) {
            placed->m_created = ToDBTime(platform::CTime(1999, 12, 31, 12, 0, 0));
            placed->m_modified = placed->m_created;
        }
    }
}

}  // namespace

TEST_F(AssemblySummaryTest, TheReportOfTwentyRealReads) {
    ImportMutationReads();
    CAssemblyTree* node = Assemble(ProjectReads());
    ASSERT_NE(node, nullptr);
    DateEverything(*node);
    CKyContig& contig = *node->GetAssembly()->m_contigs[0];
    contig.m_placed[0]->m_description = "forward, patient 256";
    contig.m_placed[0]->m_author.m_name = "Lab";
    ASSERT_TRUE(project->WriteAssemblySummary("Assembly 1", path).ok());
    std::string written = FileContents(path);
    // Removed before the checks, so a failed assertion leaves no file behind.
    std::remove(path.c_str());
    // The first line ends with the time of writing.
    const std::string head = "***** Tarnwickglade Assembly Summary (Assembly 1) ";
    ASSERT_EQ(written.rfind(head, 0), 0u);
    // Replaces only what lies between the fixed heading and the first line break.
    written.replace(head.size(), written.find("\r\n") - head.size(), "<now>");
    const std::string expected = FileContents((std::filesystem::path(QV_TEST_SOURCE_DIR) /
                                               "project" / "expected" / "assembly-summary.log")
                                                  .string());
    EXPECT_EQ(written, expected);
}

TEST_F(AssemblySummaryTest, ConsensusLinesAndMissingAssemblies) {
    ImportMutationReads(2);
    CAssemblyTree* node = Assemble(ProjectReads());
    ASSERT_NE(node, nullptr);
    CKyContig& contig = *node->GetAssembly()->m_contigs[0];
    // Leaves only the consensus to vary between the cases.
    contig.m_placed.clear();
    struct Case {
        std::size_t length;
        std::string lines;
    };
    // Lines hold 72 letters. A length of 100 gives 72 and 28, while 144 fills two lines and is
    // followed by an extra empty one. An empty consensus likewise gives one empty line.
    const Case cases[] = {
        {144, std::string(72, 'A') + "\r\n" + std::string(72, 'A') + "\r\n\r\n"},
        {100, std::string(72, 'A') + "\r\n" + std::string(28, 'A') + "\r\n"},
        {0, "\r\n"},
    };
    for (const Case& c : cases) {
        contig.m_consensus.assign(c.length, 'A');
        ASSERT_TRUE(project->WriteAssemblySummary(node->GetAssembly()->m_name, path).ok());
        // Without placed reads the heading of the reads is followed by the contig's end.
        EXPECT_NE(FileContents(path).find("Consensus:\r\n" + c.lines +
                                          "\r\nFragments entered to contig:\r\n\r\n"),
                  std::string::npos)
            << c.length;
    }

    // No assembly of that name: an empty file.
    ASSERT_TRUE(project->WriteAssemblySummary("None", path).ok());
    // The path still held the last case's report, so this also shows that the old contents are
    // dropped.
    EXPECT_EQ(FileContents(path), "");
    // A folder that does not exist: the reason, and no file.
    const platform::Status failed =
        project->WriteAssemblySummary("None", "/nonexistent-folder/summary.log");
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.reason().find("/nonexistent-folder/summary.log"), std::string::npos);
    std::remove(path.c_str());
}
