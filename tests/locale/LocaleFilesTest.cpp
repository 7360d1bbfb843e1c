// Files with numbers written under the decimal-comma locale are the files written under C, and
// each reads back the same under the other locale: projects, assembly setup files and
// S-expression documents.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/model/WyvArchive.h"
#include "explorer/model/AssemblySetup.h"
#include "platform/ByteStream.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app_model/TextLinesTestSupport.h"
#include "tests/locale/LocaleTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using explorer::ReadAssemblySetupFile;
using explorer::WriteAssemblySetupFile;

using app::CWyvArchive;

namespace {

using locale_test::DecimalBlock;
using locale_test::ExpectTheSameUnderBothLocales;

TEST(LocaleFiles, AssemblySetupFile) {
    const test_support::TempFolder folder;
    const std::string path = folder / "setup.ysf";
    // The first function writes under the current locale and returns the text; the second is given
    // a text and checks what is read from it.
    ExpectTheSameUnderBothLocales(
        [&] {
            EXPECT_TRUE(WriteAssemblySetupFile(path, DecimalBlock()));
            return test_support::FileContents(path);
        },
        [&](const std::string& text) {
            // Puts the given text back on disk, because the reader takes a path and the file may
            // hold what another write left there.
            test_support::WriteFile(path, text);
            const platform::Result<CAssemblySettings> read = ReadAssemblySetupFile(path);
            // Leaves only this lambda on failure, which keeps value() from being called on a
            // failed result.
            ASSERT_TRUE(read) << read.reason();
            EXPECT_EQ(read.value(), DecimalBlock());
        });
}

// Adds nothing to the fixture; the derived class gives these cases a suite name of their own.
class LocaleProject : public project_test::ProjectFixture {};

TEST_F(LocaleProject, ProjectFile) {
    ImportMutationReads(2);
    project->m_settings = DecimalBlock();
    const auto store = [](CKySeqProject& p) {
        platform::MemFile file;
        WriteProjectFile(file, p);
        // Built from the whole byte range, so a zero byte in the file doesn't cut the string
        // short.
        return std::string(file.Data().begin(), file.Data().end());
    };
    // Stored before the helper runs, under the decimal comma the suite starts with, as the
    // reference for the comparison below.
    const std::string original = store(*project);
    ExpectTheSameUnderBothLocales([&] { return store(*project); },
                                  [&](const std::string& text) {
                                      CKySeqProject read;
                                      platform::MemFile file(text.data(), text.size());
                                      ReadProjectFile(file, read);
                                      EXPECT_EQ(read.m_settings, DecimalBlock());
                                      // Set only after reading, so the read runs under the
                                      // helper's locale and the second store under C. Matching
                                      // bytes then show that the whole project survived, not just
                                      // its settings.
                                      locale_test::ScopedLocale plain(locale_test::kPlainC);
                                      EXPECT_EQ(store(read), original);
                                  });
}

// The values of an S-expression document: an integer, a float and doubles of every form "%g"
// writes.
struct Values {
    int count = 0;
    float ratio = 0;
    double small = 0;
    double large = 0;
    double negative = 0;

    // Serves both directions: the archive writes the fields when built on a sink and fills them
    // when built on a source. The order of the calls is therefore the document's order.
    void Exchange(CWyvArchive& ar) {
        ar.Exchange(count).Exchange(ratio).Exchange(small).Exchange(large).Exchange(negative);
    }
};

TEST(LocaleFiles, SExpressionDocument) {
    // Each value has at most two significant digits, well within the six "%g" writes by default,
    // so the exact comparisons below hold. The very small and very large doubles bring in
    // exponents of both signs.
    const Values written{42, 0.75f, 1.5e-7, 2.5e12, -8.5};
    ExpectTheSameUnderBothLocales(
        [&] {
            StringLineSink sink;
            CWyvArchive ar(sink);
            // Exchange takes its fields by reference and isn't const, so it works on a copy of the
            // constant values.
            Values values = written;
            values.Exchange(ar);
            ar.Close();
            return sink.Text();
        },
        [&](const std::string& text) {
            StringLineSource source(text);
            CWyvArchive ar(source);
            // Starts with zeros, and no written value is zero, so a field that isn't read fails
            // its comparison.
            Values read;
            read.Exchange(ar);
            EXPECT_EQ(read.count, written.count);
            EXPECT_EQ(read.ratio, written.ratio);
            EXPECT_EQ(read.small, written.small);
            EXPECT_EQ(read.large, written.large);
            EXPECT_EQ(read.negative, written.negative);
        });
}

}  // namespace
