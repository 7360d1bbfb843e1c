// Files recognised by their content: every file of the instrument and sequence test data, the
// program's own files, and the edge cases of the probes' order.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/model/AppSettings.h"
#include "app/model/FileRecognition.h"
#include "moldata/archive/RhArchive.h"
#include "records/fragwin/FragViewSettings.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/support/CoreArchiveClasses.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using app::AppMessageSink;
using app::AppSettings;
using app::DefaultFileRecognitionProbes;
using app::FileContentTypeName;
using app::FileRecognitionProbes;
using app::kDefaultAssemblyFile;
using app::kDefaultCallPeaksFile;
using app::kDefaultContigViewFile;
using app::kDefaultFragViewFile;
using app::OpensAsProject;
using app::SniffFileType;

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;
using test_support::WriteFile;

// The type of every file below the test data folder, by its path inside it. The table names
// every file; a file added to the folder must be added here.
const std::map<std::string, DocumentFileType>& ExpectedTestDataTypes() {
    static const std::map<std::string, DocumentFileType> table = {
        {"README.md", docTypeRawText},
        {"abi/310.ab1", docTypeAbif},
        {"abi/3100.ab1", docTypeAbif},
        {"abi/3730.ab1", docTypeAbif},
        {"abi/A6_1-DB3.ab1", docTypeAbif},
        {"abi/empty.ab1", docTypeAbif},
        {"abi/LICENSE-biopython.rst", docTypeRawText},
        {"abi/expected_values.py.txt", docTypeRawText},
        // Named as a trace, holding text: the content decides.
        {"abi/fake.ab1", docTypeRawText},
        {"abi/no_smpl1.ab1", docTypeAbif},
        {"abi/nonascii_encoding.ab1", docTypeAbif},
        {"abi/test.fsa", docTypeAbif},
        {"enzymes/LICENCE-staden.txt", docTypeRawText},
        {"enzymes/renzyme_bairoch", docTypeRawText},
        {"mutations/HS14680.embl", docTypeEmbl},
        {"mutations/LICENCE-staden.txt", docTypeRawText},
        {"scf/heterozygous.ab1", docTypeAbif},
        {"scf/heterozygous.scf", docTypeOtherTrace},
        {"scf/homozygous.scf", docTypeOtherTrace},
        {"seqfiles/LICENSE-biopython.rst", docTypeRawText},
        {"seqfiles/embl/AAA03323.embl", docTypeEmbl},
        {"seqfiles/embl/AE017046.embl", docTypeEmbl},
        {"seqfiles/embl/SC10H5.embl", docTypeEmbl},
        {"seqfiles/embl/TRBG361.embl", docTypeEmbl},
        {"seqfiles/embl/U87107.embl", docTypeEmbl},
        {"seqfiles/embl/location_wrap.embl", docTypeEmbl},
        {"seqfiles/fasta/centaurea.nu", docTypeFasta},
        {"seqfiles/fasta/dups.fasta", docTypeFasta},
        {"seqfiles/fasta/f001", docTypeFasta},
        {"seqfiles/fasta/f002", docTypeFasta},
        {"seqfiles/fasta/f003.fa", docTypeFasta},
        {"seqfiles/fasta/fa01", docTypeFasta},
        {"seqfiles/fasta/lupine.nu", docTypeFasta},
        {"seqfiles/fasta/rose.pro", docTypeFasta},
        {"seqfiles/genbank/1MRR_A.gp", docTypeGenBank},
        {"seqfiles/genbank/NC_005816.gb", docTypeGenBank},
        {"seqfiles/genbank/addgene-plasmid-39296-sequence-49545.gbk", docTypeGenBank},
        {"seqfiles/genbank/arab1.gb", docTypeGenBank},
        {"seqfiles/genbank/bad_loc_wrap.gb", docTypeGenBank},
        {"seqfiles/genbank/blank_seq.gb", docTypeGenBank},
        {"seqfiles/genbank/cor6_6.gb", docTypeGenBank},
        {"seqfiles/genbank/invalid_locus_line_spacing.gb", docTypeGenBank},
        {"seqfiles/genbank/iro.gb", docTypeGenBank},
        {"seqfiles/genbank/negative_location.gb", docTypeGenBank},
        {"seqfiles/genbank/no_end_marker.gb", docTypeGenBank},
        {"seqfiles/genbank/noref.gb", docTypeGenBank},
        {"seqfiles/genbank/one_of.gb", docTypeGenBank},
        {"seqfiles/genbank/pBAD30.gb", docTypeGenBank},
        {"seqfiles/genbank/pri1.gb", docTypeGenBank},
        {"seqfiles/genbank/protein_refseq.gb", docTypeGenBank},
        {"seqfiles/genbank/wrong_sequence_indent.gb", docTypeGenBank},
        {"seqfiles/swissprot/P04439.txt", docTypeEmbl},
        {"seqfiles/swissprot/Q13454.txt", docTypeEmbl},
        {"seqfiles/swissprot/multi_ex.txt", docTypeEmbl},
        {"seqfiles/swissprot/sp012", docTypeEmbl},
        {"seqfiles/swissprot/sp013", docTypeEmbl},
        {"seqfiles/swissprot/sp015", docTypeEmbl},
        {"seqfiles/swissprot/sp016", docTypeEmbl},
        {"vectors/LICENCE-staden.txt", docTypeRawText},
        {"vectors/lorist6.seq", docTypeRawText},
        {"vectors/m13mp18.seq", docTypeRawText},
        {"vectors/pBS.seq", docTypeRawText},
        {"vectors/pgem3zfp.seq", docTypeRawText},
        {"vectors/psc194.seq", docTypeRawText},
        {"vectors/puc18.seq", docTypeRawText},
    };
    return table;
}

TEST(FileRecognitionTable, EveryTestDataFile) {
    const fs::path root = QV_TESTDATA_DIR;
    std::map<std::string, DocumentFileType> seen;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = fs::relative(entry.path(), root).generic_string();
        if (name.rfind("mutations/", 0) == 0 && entry.path().extension() == ".scf") {
            // Twenty reads of one instrument: each is an SCF trace.
            EXPECT_EQ(SniffFileType(entry.path().string(), false), docTypeOtherTrace) << name;
            continue;
        }
        seen[name] = SniffFileType(entry.path().string(), false);
        EXPECT_FALSE(OpensAsProject(entry.path().string())) << name;
    }
    for (const auto& [name, expected] : ExpectedTestDataTypes()) {
        const auto found = seen.find(name);
        if (found == seen.end()) {
            ADD_FAILURE() << name << " is missing from the test data";
            continue;
        }
        EXPECT_EQ(found->second, expected) << name << ": " << FileContentTypeName(found->second)
                                           << ", expected " << FileContentTypeName(expected);
        seen.erase(found);
    }
    for (const auto& [name, type] : seen) {
        ADD_FAILURE() << name << " (" << FileContentTypeName(type) << ") is not in the table";
    }
}

// Interactive recognition asks before it takes an unrecognised file as raw text.
TEST(FileRecognitionTable, InteractiveRecognitionAsksForUnrecognisedFiles) {
    const std::string readme = std::string(QV_TESTDATA_DIR) + "/README.md";
    FileRecognitionProbes probes = DefaultFileRecognitionProbes();
    std::vector<std::string> asked;
    probes.confirmRawText = [&](const std::string& path) {
        asked.push_back(path);
        return false;
    };
    EXPECT_EQ(SniffFileType(readme, true, probes), docTypeUnknown);
    probes.confirmRawText = [&](const std::string& path) {
        asked.push_back(path);
        return true;
    };
    EXPECT_EQ(SniffFileType(readme, true, probes), docTypeRawText);
    EXPECT_EQ(asked, (std::vector<std::string>{readme, readme}));
    // A recognised file asks nothing.
    EXPECT_EQ(SniffFileType(std::string(QV_TESTDATA_DIR) + "/abi/3730.ab1", true, probes),
              docTypeAbif);
    EXPECT_EQ(asked.size(), 2u);
}

struct Messages : AppMessageSink {
    void ShowWarning(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class OwnFiles : public ::testing::Test {
protected:
    OwnFiles() { RegisterArchiveClasses(); }

    // The file's type; OpensAsProject, which reads only its first line, agrees with it.
    DocumentFileType Sniff(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        WriteFile(path, bytes);
        const DocumentFileType type = SniffFileType(path, false);
        EXPECT_EQ(OpensAsProject(path), type == docTypeProject || type == docTypeExchange) << name;
        return type;
    }

    TempFolder folder;
};

// The program's own files, as it writes them, whatever they are named.
TEST_F(OwnFiles, ProjectSetupAndExchangeFilesByTheirFirstLine) {
    CKySeqProject project;
    project_test::AddPlainRead(project, "read", "ACGTACGTAACCGGTT");
    const std::string projectBytes = project_test::Store(project);
    EXPECT_EQ(Sniff("project.twp", projectBytes), docTypeProject);
    EXPECT_EQ(Sniff("project.abi", projectBytes), docTypeProject);
    EXPECT_EQ(Sniff("leading-empty-lines.twp", "\r\n\n\r\n" + projectBytes), docTypeProject);
    // A line of blanks is not empty: the project probe sees it and fails; so do the others.
    EXPECT_EQ(Sniff("leading-blanks.twp", "   \n" + projectBytes), docTypeRawText);

    // The default setup files: only the assembly setup opens; the viewer setups are no files
    // to open (nothing recognises them, so the open operation refuses them as raw text).
    platform::MemoryProfile profile;
    Messages messages;
    AppSettings settings(profile, folder.path(), messages);
    ASSERT_TRUE(settings.SaveSettings());
    const std::pair<const char*, DocumentFileType> setups[] = {
        {kDefaultAssemblyFile, docTypeAssemblySetup},
        {kDefaultFragViewFile, docTypeRawText},
        {kDefaultContigViewFile, docTypeRawText},
        {kDefaultCallPeaksFile, docTypeRawText},
    };
    for (const auto& [name, type] : setups) {
        EXPECT_EQ(SniffFileType(folder / name, false), type) << name;
    }
    EXPECT_TRUE(messages.texts.empty());

    const auto assembled = test_support::AssembleMutationProject(1);
    ASSERT_NE(assembled, nullptr);
    CKySeqProject& full = assembled->project();
    CAssemblyTree* node = full.FindAssemblyByName("Assembly 1");
    ASSERT_NE(node, nullptr);
    platform::MemFile exchange;
    {
        CRhArchive ar(exchange, CRhArchive::store);
        ASSERT_TRUE(full.ExportToExchange(node, ar));
    }
    const std::string exchangeBytes(exchange.Data().begin(), exchange.Data().end());
    EXPECT_EQ(Sniff("lims.tw2", exchangeBytes), docTypeExchange);
    EXPECT_EQ(Sniff("lims.txt", exchangeBytes), docTypeExchange);
}

TEST_F(OwnFiles, EdgeCasesOfTheProbes) {
    struct Case {
        const char* name;
        std::string bytes;
        DocumentFileType type;
    };
    const std::string abif =
        test_support::FileContents(std::string(QV_TESTDATA_DIR) + "/abi/3730.ab1");
    const std::string scf =
        test_support::FileContents(std::string(QV_TESTDATA_DIR) + "/scf/homozygous.scf");
    const Case cases[] = {
        {"trace.twp", abif, docTypeAbif},  // the extension counts for nothing
        {"trace.fasta", scf, docTypeOtherTrace},
        {"lower.txt", "acgtn\nnnacg\n\nACGT\n", docTypeRawText},
        // A blank or a U is no nucleotide letter: nothing recognises the file, which (not
        // interactive) is raw text that the open operation refuses.
        {"blank.txt", "ACGT ACGT\n", docTypeRawText},
        {"fasta.txt", ">read one\nACGTACGTACGUACGT\n", docTypeFasta},
        {"empty.txt", "", docTypeRawText},
        {"nul.bin", std::string("\0\0\0\0obj|SequencingProject", 25), docTypeRawText},
        {"short-abif", "ABI", docTypeRawText},
        // The trace library reads more than SCF: an ABI file behind a Macintosh header, and
        // experiment files, which begin with an ID line as EMBL entries do.
        {"mac.ab1", std::string(128, '\0') + abif, docTypeOtherTrace},
        {"read.exp", "ID   read1\nEN   read1\nLN   read1.scf\nLT   SCF\nSQ\n     ACGT\n//\n",
         docTypeOtherTrace},
        {"entry.exp",
         "ID   X1; SV 1; linear; DNA; STD; SYN; 4 BP.\nXX\nSQ   Sequence 4 BP;\n"
         "     acgt 4\n//\n",
         docTypeEmbl},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sniff(c.name, c.bytes), c.type) << c.name;
    }
}

// What is not a regular file is never read: a folder, a pipe (which would never end), a path
// that names nothing.
TEST_F(OwnFiles, NoRegularFileIsNotRecognised) {
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(SniffFileType(fifo, false), docTypeUnknown);
    EXPECT_EQ(SniffFileType(folder.path(), false), docTypeUnknown);
    EXPECT_EQ(SniffFileType(folder / "missing.twp", false), docTypeUnknown);
    EXPECT_EQ(SniffFileType(std::string("a\0b", 3), false), docTypeUnknown);
    EXPECT_EQ(SniffFileType("", false), docTypeUnknown);
}

}  // namespace
