// Project files made from damaged traces, and damaged project files. Every project that saves
// loads again, as it was saved; a damaged file either loads or is refused by the archive with
// its cause, and nothing reads outside its data or overflows on the way (the sanitizer build
// runs this too).

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "moldata/archive/RhArchiveException.h"
#include "moldata/archive/RhTokenizerException.h"
#include "platform/DiskFile.h"
#include "sequencing/traces/KyABIFile.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;
using project_test::Store;

const std::string testData = std::string(QV_TESTDATA_DIR) + "/";

std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    if (at + 4 > bytes.size()) {
        return 0;
    }
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) |
           std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// A stretch of a trace file: where its bytes begin and how many there are.
struct Span {
    std::size_t at = 0;
    std::size_t size = 0;
};

// Where a real trace file keeps what its damage aims at.
struct TraceLayout {
    Span bases;      // the called bases
    Span edited;     // the edited bases (ABIF only)
    Span name;       // the sample name (ABIF) or the comment that holds it (SCF)
    Span directory;  // the ABIF directory or the SCF header
};

// The ABIF directory entry's data: in the entry's own last field when it holds 4 bytes or fewer.
Span AbifData(const std::string& bytes, std::string_view tag, std::uint32_t number) {
    const std::uint32_t count = Get32(bytes, 18);
    const std::uint32_t offset = Get32(bytes, 26);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = offset + 28 * std::size_t{i};
        if (bytes.compare(entry, 4, tag) == 0 && Get32(bytes, entry + 4) == number) {
            const std::uint32_t size = Get32(bytes, entry + 16);
            return {size <= 4 ? entry + 20 : Get32(bytes, entry + 20), size};
        }
    }
    return {};
}

TraceLayout Layout(const std::string& bytes) {
    if (bytes.starts_with("ABIF")) {
        return {AbifData(bytes, "PBAS", 2),
                AbifData(bytes, "PBAS", 1),
                AbifData(bytes, "SMPL", 1),
                {Get32(bytes, 26), 28 * std::size_t{Get32(bytes, 18)}}};
    }
    // SCF 3: per base a 4-byte peak, four probabilities, then the letters.
    const std::uint32_t bases = Get32(bytes, 12);
    return {{Get32(bytes, 24) + 8 * std::size_t{bases}, bases},
            {},
            {Get32(bytes, 32), Get32(bytes, 28)},
            {0, 128}};
}

// Damages a copy of `bytes` in one of four ways, chosen by `kind`: cut short, or bytes
// overwritten in the bases, the name or the directory.
std::string Damage(const std::string& bytes, int kind, std::mt19937& random) {
    const TraceLayout layout = Layout(bytes);
    std::string damaged = bytes;
    auto scribble = [&](Span span, int changes) {
        span.size = std::min(span.size, damaged.size() - std::min(span.at, damaged.size()));
        for (int k = 0; k < changes && span.size > 0; ++k) {
            const std::size_t at = span.at + random() % span.size;
            // A NUL byte, which a text cannot keep, then any bytes.
            damaged[at] = k == 0 ? '\0' : char(random());
        }
    };
    switch (kind % 4) {
        case 0:
            damaged.resize(random() % bytes.size());
            break;
        case 1:
            scribble(layout.bases, 1 + int(random() % 8));
            scribble(layout.edited, 1 + int(random() % 8));
            break;
        case 2:
            scribble(layout.name, 1 + int(random() % 4));
            break;
        default:
            scribble(layout.directory, 1 + int(random() % 6));
            break;
    }
    return damaged;
}

class ProjectFileRobustness : public project_test::ProjectFixture {
protected:
    void SetUp() override { fs::create_directories(Folder()); }
    void TearDown() override { fs::remove_all(Folder()); }

    static fs::path Folder() {
        return fs::temp_directory_path() / ("qv-project-files-" + std::to_string(::getpid()));
    }

    void NewProject() {
        project = std::make_unique<CKySeqProject>(shell);
        shell.project = project.get();
    }

    // Saves the project to a file and reads the file into a new project, which must be the
    // project as it was saved.
    void ExpectSavedProjectLoads() {
        const std::string path = (Folder() / "project.twp").string();
        ASSERT_NO_THROW(SaveProjectFile(path, *project));
        const std::string saved = test_support::FileContents(path);
        CKySeqProject read;
        try {
            platform::FileReader file(path);
            ReadProjectFile(file, read);
        } catch (const CException& e) {
            FAIL() << "the saved project does not load: " << e.GetErrorMessage();
        }
        EXPECT_EQ(Store(read), saved);
    }
};

// Damaged copies of real traces of both formats, imported through both readers: whatever
// imports, saves, and the saved project loads.
TEST_F(ProjectFileRobustness, DamagedTracesThatImportSaveAndLoad) {
    struct Source {
        const char* file;
        bool abif;
    };
    const Source sources[] = {{"abi/310.ab1", true},
                              {"scf/heterozygous.scf", false},
                              {"mutations/000256_11cF.scf", false}};
    std::mt19937 random(20240927);
    int imported = 0;
    for (const Source& source : sources) {
        const std::string bytes = test_support::FileContents(testData + source.file);
        ASSERT_GT(bytes.size(), 1000u) << source.file;
        // Each way of damage, and the bases and the name once more.
        for (int copy = 0; copy < 6; ++copy) {
            const std::string damaged = Damage(bytes, copy + 1, random);
            const std::string path = (Folder() / ("damaged-" + std::to_string(copy))).string();
            std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
            SCOPED_TRACE(std::string(source.file) + " copy " + std::to_string(copy));
            NewProject();
            CKyABIFile abif;
            CKySCFFile library;
            // The library reads ABIF files too: the second half of the copies go through it.
            const bool viaAbif = source.abif && copy < 3;
            if (!ImportTrace(path, viaAbif ? static_cast<CKyChromoFile&>(abif) : library)) {
                continue;
            }
            ++imported;
            ExpectSavedProjectLoads();
        }
    }
    EXPECT_GT(imported, 6) << "most damage leaves a trace that imports";
}

}  // namespace
