// Project files made from damaged traces, and damaged project files. Every project that saves
// loads again, as it was saved; a damaged file either loads or is refused by the archive with
// its cause, and nothing reads outside its data or overflows on the way (the sanitizer build
// runs this too).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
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
#include "tests/support/BigEndian.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestDataFolder.h"

namespace {

namespace fs = std::filesystem;
using project_test::Store;

using test_support::kTestData;

using test_support::Get32;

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
        const std::string bytes = test_support::FileContents(kTestData + source.file);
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

// --- Damaged project files ---------------------------------------------------------------------

// Where each Word's value lies in archive text: after its "|", up to the byte that ends it,
// with escapes and raw blocks passed over.
struct WordSpan {
    std::size_t at = 0;
    std::size_t size = 0;
};

std::vector<WordSpan> Words(const std::string& text) {
    std::vector<WordSpan> words;
    const auto ends = [](char c) { return c == '\r' || c == '\n' || c == '|' || c == '\f'; };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '|') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && !ends(text[j])) {
            if (text[j] == '\\' && j + 1 < text.size() && std::isdigit(text[j + 1]) != 0) {
                const std::size_t colon = text.find(':', j);
                j = colon + 1 + std::stoul(text.substr(j + 1, colon - j - 1));
            } else {
                j += text[j] == '\\' ? 2 : 1;
            }
        }
        words.push_back({i + 1, std::min(j, text.size()) - (i + 1)});
        i = j;
    }
    return words;
}

std::string Replaced(const std::string& text, const WordSpan& word, const std::string& value) {
    return text.substr(0, word.at) + value + text.substr(word.at + word.size);
}

// The n-th Word (from 0) of the first object of the class.
WordSpan WordOf(const std::string& text, const std::string& className, std::size_t n) {
    const std::size_t object = text.find("obj|" + className + "|");
    EXPECT_NE(object, std::string::npos) << className;
    for (const WordSpan& w : Words(text)) {
        if (w.at > object + 4 + className.size() && n-- == 0) {
            return w;
        }
    }
    return {};
}

// Values a damaged file may hold in place of any Word.
std::vector<std::string> Replacements(const std::string& old) {
    std::vector<std::string> values = {
        "-2147483648", "2147483647", "-1",     "0",          "1",
        "2",           "65536",      "-65537", "2000000000", "",
        "x",           "1e-40",      "nan",    "-",          "\\3:A" + std::string(1, '\0') + "B"};
    char* end = nullptr;
    const long value = std::strtol(old.c_str(), &end, 10);
    if (!old.empty() && *end == '\0') {
        values.push_back(std::to_string(value + 1));
        values.push_back(std::to_string(value - 1));
        values.push_back(std::to_string(value * 2 + 7));
    }
    return values;
}

class DamagedProjectFiles : public ProjectFileRobustness {
protected:
    // A project with every kind of object its file holds: reads with recorded edits, an
    // assembly whose contig places them with gaps on both strands, and an edited contig row
    // that is stored with the contig.
    void SetUp() override {
        ProjectFileRobustness::SetUp();
        CKySeqFrag& a = AddRead("A", "ACGTACGTACGGTTACGATCGA");
        CKySeqFrag& b = AddRead("B", "GTACGTTAGGCATCGATCAAGT");
        CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
        a.ReplaceBase(3, 'N');
        a.DeleteRange(5, 6, 1, 1);
        b.InsertBases(-1, 4, 'T', 1);
        std::vector<std::unique_ptr<CKySeqFragPos>> placements;
        placements.push_back(project_test::Placement(*project, a, 0, {7}));
        placements.push_back(project_test::Placement(*project, b, 3, {2, 9}, true));
        placements.push_back(project_test::Placement(*project, c, 5, {4}));
        placements.back()->AddGap({30, 0});  // an inactive gap past the text
        CKySeqProject::ContigList contigs;
        contigs.push_back(project_test::EngineContig(*project, std::move(placements)));
        CKySeqProject::FragmentList reads;
        for (CKySeqFrag* read : {&a, &b, &c}) {
            reads.push_back(std::make_unique<CKySeqFrag>(*read));
        }
        CAssemblyTree* node = project->AttachAssembly(CKySeqProject::kMainSetName, reads, contigs);
        ASSERT_NE(node, nullptr);
        CKyContig& contig = *node->GetAssembly()->m_contigs.front();
        contig.m_placed.front()->ReplaceBase(2, 'N');
        contig.m_placed.front()->DeleteRange(9, 10, 1, 1);
        contig.m_placed.front()->SetChanged(true);
        contig.RebuildConsensus();
        text = Store(*project);
        ASSERT_EQ(Load(text), "") << "the project as it was made loads";
    }

    // Loads the text as a project file: "" when it loads, else the message of the archive's
    // error. A project that loads is used as a contig window uses it, and saved again: what it
    // saves loads again.
    std::string Load(const std::string& bytes) {
        CKySeqProject read;
        try {
            platform::MemFile file(bytes.data(), bytes.size());
            ReadProjectFile(file, read);
        } catch (const CRhArchiveException& e) {
            EXPECT_NE(e.cause(), CRhArchiveException::noCause) << e.GetErrorMessage();
            return e.GetErrorMessage();
        } catch (const CRhTokenizerException& e) {
            EXPECT_NE(e.code(), CRhTokenizerException::noError);
            return e.GetErrorMessage();
        }
        UseContigs(read);
        std::string again;
        try {
            again = Store(read);
        } catch (const CRhArchiveException& e) {
            // Refused before anything is written; only a text or float the file cannot keep.
            EXPECT_EQ(e.cause(), CRhArchiveException::parameterOutOfLimits) << e.GetErrorMessage();
            return "";
        }
        CKySeqProject reread;
        platform::MemFile file(again.data(), again.size());
        EXPECT_NO_THROW(ReadProjectFile(file, reread)) << "what a loaded project saves loads";
        return "";
    }

    // What a contig window does with the offsets of a contig: its rows made again from the
    // reads, its placements turned to the other strand and back, its consensus rebuilt.
    static void UseContigs(CKySeqProject& read) {
        std::vector<CKyContig*> contigs;
        if (read.GetAssemblyTree() != nullptr) {
            for (const CAssemblyTree* node : read.GetAssemblyTree()->CollectNodes(nullptr)) {
                if (const auto* list = node->GetContigList(); list != nullptr) {
                    for (const auto& contig : *list) {
                        contigs.push_back(contig.get());
                    }
                }
            }
        }
        for (CKyContig* contig : contigs) {
            for (const auto& frag : *read.GetFragmentList()) {
                contig->UpdateFragment(*frag);
            }
            for (const auto& placement : contig->m_placements) {
                placement->Reverse();
                placement->Reverse();
            }
            contig->RebuildConsensus();
        }
    }

    std::string text;
};

// A gap, placement or edit that lies outside its read, or a count that does not fit, fails the
// load with the archive's cause.
TEST_F(DamagedProjectFiles, OffsetsOutsideTheirReadFailTheLoad) {
    struct Case {
        const char* what;
        const char* className;
        std::size_t word;
        const char* value;
    };
    const Case cases[] = {
        {"gap offset of the least integer", "SymbolOffset", 0, "-2147483648"},
        {"gap offset of the largest integer", "SymbolOffset", 0, "2147483647"},
        {"gap offset before the text", "SymbolOffset", 0, "-1"},
        {"gap offset far past the text", "SymbolOffset", 0, "100000"},
        {"placement start of the least integer", "FragmentPosition", 5, "-2147483648"},
        {"placement start before the contig", "FragmentPosition", 5, "-1"},
        {"placement end of the largest integer", "FragmentPosition", 6, "2147483647"},
        {"placement end past the consensus", "FragmentPosition", 6, "5000"},
        {"placement ending before it starts", "FragmentPosition", 6, "-5"},
        {"operation ending past the read", "FragmentOperation", 4, "2147483647"},
        {"operation starting before the read", "FragmentOperation", 3, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message =
            Load(Replaced(text, WordOf(text, c.className, c.word), c.value));
        EXPECT_NE(message, "") << "loaded";
        EXPECT_NE(message.find("Bad Archive."), std::string::npos) << message;
    }
}

// Seeded damage anywhere in the file, as saved and as a file of format 1.0 (whose contig rows
// are brought up to date when it is read): Words take values a damaged file may hold, Words go
// missing or come twice, the file is cut short. Each file loads, and then saves and loads
// again, or is refused with the archive's cause.
TEST_F(DamagedProjectFiles, EveryDamageLoadsOrFailsWithItsCause) {
    const std::string version1 = Replaced(text, Words(text)[1], "1");
    ASSERT_EQ(Load(version1), "");
    std::mt19937 random(1999);
    int refused = 0;
    int loaded = 0;
    for (const std::string& original : {text, version1}) {
        const std::vector<WordSpan> words = Words(original);
        ASSERT_GT(words.size(), 1000u);
        for (int round = 0; round < 250; ++round) {
            const WordSpan& word = words[random() % words.size()];
            std::string damaged = original;
            switch (round % 8) {
                case 0:  // the Word and its bar gone
                    damaged.erase(word.at - 1, word.size + 1);
                    break;
                case 1:  // the Word twice
                    damaged.insert(word.at - 1, original.substr(word.at - 1, word.size + 1));
                    break;
                case 2:  // cut short
                    damaged.resize(random() % original.size());
                    break;
                default: {
                    const auto values = Replacements(original.substr(word.at, word.size));
                    damaged = Replaced(original, word, values[random() % values.size()]);
                    break;
                }
            }
            (Load(damaged).empty() ? loaded : refused) += 1;
        }
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
