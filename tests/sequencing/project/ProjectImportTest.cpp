/*
 * Checks that trace and sequence files arrive in a project as the reads they hold, and that the
 * report of an import tells what was skipped, refused or cut. Files of the test data get their
 * type from KindOf, while hand-made cases are written by WriteTemp and removed by the test that
 * made them. ImportFragmentFile adds to the project's own fragment list, which FragmentCount
 * measures; ImportSequenceFile fills a list the caller passes. A result without a value means the
 * import failed as a whole, whereas a file that broke off partway still gives a report, with its
 * ending and line. The last tests export sequences and read them back, and build a project from
 * plain text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "moldata/flatfile/SeqFileDetector.h"
#include "moldata/stream/KyStream.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The kind of a test file by its content: trace files by their magic, sequence files by the
// detector (the program's own recognition lives in the application).
DocumentFileType KindOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Zeroed so that a file of fewer than 4 bytes leaves NULs behind and matches neither magic
    // below.
    char magic[4] = {};
    in.read(magic, 4);
    // The length is given because the array has no terminating NUL once 4 bytes are read.
    if (std::string_view(magic, 4) == "ABIF")
        return docTypeAbif;
    if (std::string_view(magic, 4) == ".scf")
        return docTypeOtherTrace;
    // Opened afresh by path, so the detector does not depend on the 4 bytes already taken from the
    // other stream.
    CKyStream stream;
    if (!stream.Open(path.string(), CKyFile::modeRead))
        return docTypeUnknown;
    switch (DetectSeqFileFormat(stream).format) {
        case seqFormatGenBank:
            return docTypeGenBank;
        case seqFormatEmbl:
            return docTypeEmbl;
        case seqFormatFasta:
            return docTypeFasta;
        case seqFormatCoded:
            return docTypeCodedText;
        // A format without a document type here counts as unknown, which the callers take as a
        // sign to pass the file over.
        default:
            return docTypeUnknown;
    }
}

// Writes the text byte for byte, so line numbers and line ends are those of the literal. The
// stream is a temporary that closes at the end of its statement, so the file is complete before
// the path is returned. The caller removes the file.
std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = test_support::UniqueTempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class ProjectImportTest : public project_test::ProjectFixture {
protected:
    // A project may have no fragment list at all, which counts as zero reads, so the count can be
    // taken before the first import.
    std::size_t FragmentCount() const {
        const auto* list = project->GetFragmentList();
        return list != nullptr ? list->size() : 0;
    }
};

}  // namespace

TEST_F(ProjectImportTest, EveryTraceAndSequenceFileOfTheTestData) {
    struct Count {
        int files = 0;
        int fragments = 0;
    };
    // Indexing the map makes a zero Count for a type not met before, so a format that vanished
    // from the test data fails the checks at the end instead of going unnoticed.
    std::map<DocumentFileType, Count> counts;
    std::set<std::string> notReadToTheEnd;
    std::set<std::string> withProteins;  // files with protein entries, which are no reads
    // The iterator gives the files in no fixed order, so the results are gathered in sets and
    // sums, which do not depend on it.
    for (const auto& entry : fs::recursive_directory_iterator(QV_TESTDATA_DIR)) {
        if (!entry.is_regular_file())
            continue;
        const DocumentFileType kind = KindOf(entry.path());
        if (kind == docTypeUnknown)
            continue;
        // All files go into the same project, so the growth of the list is what belongs to this
        // file: with 20 reads before and 2 imported, 22 are expected.
        const std::size_t before = FragmentCount();
        const platform::Result<FragmentFileImport> report =
            project->ImportFragmentFile(kind, entry.path().string());
        // A failed import has no value to read, so an empty report takes its place and the checks
        // below run for it too.
        const FragmentFileImport done = report ? report.value() : FragmentFileImport{};
        EXPECT_EQ(FragmentCount(), before + done.imported) << entry.path();
        Count& count = counts[kind];
        ++count.files;
        count.fragments += done.imported;
        const std::string name = entry.path().filename().string();
        if (!ImportedWhole(report))
            notReadToTheEnd.insert(name);
        if (!done.proteins.empty())
            withProteins.insert(name);
    }
    // Only the files that hold no read stop early, with an error: a fragment-analysis file
    // without base calls and a trace without its sample name. The GenPept, SWISS-PROT and
    // protein FASTA entries are refused, and their files read to the end.
    EXPECT_EQ(notReadToTheEnd, (std::set<std::string>{"test.fsa", "no_smpl1.ab1"}));
    EXPECT_EQ(withProteins,
              (std::set<std::string>{"1MRR_A.gp", "blank_seq.gb", "protein_refseq.gb", "P04439.txt",
                                     "Q13454.txt", "multi_ex.txt", "sp012", "sp013", "sp015",
                                     "sp016", "f001", "f003.fa", "fa01", "rose.pro"}));
    // This count is exact, so a new trace file of this type changes it; the three below are lower
    // bounds and leave room for more files.
    EXPECT_EQ(counts[docTypeOtherTrace].fragments, 22);  // 20 reads of the amplicon and 2 more
    EXPECT_GE(counts[docTypeAbif].fragments, 5);
    EXPECT_GE(counts[docTypeFasta].fragments, 10);
    EXPECT_GE(counts[docTypeGenBank].fragments, 10);
    // Every key is one of its own.
    std::set<std::int32_t> keys;
    // Inserting a key that is already in the set gives false, so a single repeated key fails here.
    for (const auto& fragment : *project->GetFragmentList())
        EXPECT_TRUE(keys.insert(fragment->m_key).second);
}

TEST_F(ProjectImportTest, EntriesWithoutBasesArePassedOverAndErrorsReported) {
    // Three entries, the last a header with no bases: two are imported and one is skipped, and the
    // file still counts as read to the end.
    const std::string fasta =
        WriteTemp("quorvane-import.fasta", ">one\nACGT\n>two\nGGCC\n>empty\n");
    const platform::Result<FragmentFileImport> report =
        project->ImportFragmentFile(docTypeFasta, fasta);
    ASSERT_TRUE(report) << report.reason();
    EXPECT_TRUE(report.value().ReadToTheEnd());
    EXPECT_EQ(report.value().imported, 2);
    EXPECT_EQ(report.value().skipped, 1);
    EXPECT_NE(project->FindFragmentByName("two", true), nullptr);
    std::remove(fasta.c_str());

    // An entry the reader refuses (a LOCUS line without a name): the entries before it stay,
    // the code and the line are told.
    const std::string broken = WriteTemp("quorvane-noname.gb",
                                         "LOCUS       GOOD  4 bp    DNA\n"
                                         "ORIGIN\n"
                                         "        1 acgt\n"
                                         "//\n"
                                         "LOCUS               \n"
                                         "ORIGIN\n"
                                         "        1 acgt\n"
                                         "//\n");
    const platform::Result<FragmentFileImport> refused =
        project->ImportFragmentFile(docTypeGenBank, broken);
    // The result holds a value although the second entry is bad, because the first entry was
    // imported; the error is found in the report's ending instead.
    ASSERT_TRUE(refused) << refused.reason();
    EXPECT_EQ(refused.value().imported, 1);
    EXPECT_FALSE(refused.value().ReadToTheEnd());
    EXPECT_EQ(refused.value().ending, seqReadNoName);
    EXPECT_EQ(refused.value().line, 5);
    std::remove(broken.c_str());

    const platform::Result<FragmentFileImport> missing =
        project->ImportFragmentFile(docTypeAbif, "/nonexistent.ab1");
    // Unlike the broken file above, one that cannot be opened gives no report at all, only a
    // reason.
    EXPECT_FALSE(missing);
    // Named as every refused file is, by its name without its folder.
    EXPECT_EQ(missing.reason().rfind("The trace file nonexistent.ab1 cannot be opened", 0), 0u)
        << missing.reason();
}

// The import tells the user of features of kinds the program does not know that it left out;
// the nucleotide entries of the test data have none, state their lengths truly and hold bases,
// so their imports tell nothing (the protein entries are refused).
TEST_F(ProjectImportTest, AFeatureOfAnUnknownKindIsLeftOutWithANoticeAndTheTestDataGetsNone) {
    const fs::path root = fs::path(QV_TESTDATA_DIR) / "seqfiles";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders come up in the walk as well and are given the unknown type without being opened.
        const DocumentFileType kind =
            entry.is_regular_file() ? KindOf(entry.path()) : docTypeUnknown;
        if (kind == docTypeUnknown)
            continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const platform::Result<FragmentFileImport> report =
            project->ImportFragmentFile(kind, entry.path().string());
        EXPECT_EQ(report ? report.value().Notices(name) : std::vector<std::string>{},
                  std::vector<std::string>{})
            << name;
    }
    // Proves that the loop really met the files; with none recognized, the check inside it would
    // never have run. Adding a recognized file to this folder changes the number.
    EXPECT_EQ(files, 38);

    // A nucleotide entry with one key of no known kind.
    const std::string path = WriteTemp("quorvane-ncrna.gb",
                                       "LOCUS       NCR  12 bp    DNA\n"
                                       "FEATURES             Location/Qualifiers\n"
                                       "     ncRNA           1..12\n"
                                       "                     /ncRNA_class=\"miRNA\"\n"
                                       "     gene            1..12\n"
                                       "ORIGIN\n"
                                       "        1 acgtacgtac gt\n"
                                       "//\n");
    const platform::Result<FragmentFileImport> one =
        project->ImportFragmentFile(docTypeGenBank, path);
    ASSERT_TRUE(ImportedWhole(one)) << (one ? "" : one.reason());
    EXPECT_EQ(one.value().featuresLeftOut, 1);
    // The notice uses the name it is handed, so a fixed one keeps the expected text apart from the
    // temporary path.
    EXPECT_EQ(one.value().LeftOutNotice("ncrna.gb"),
              "File ncrna.gb: 1 feature of an unknown kind was left out.");
    ASSERT_NE(project->FindFragmentByName("NCR", true), nullptr);
    // Of the two features, gene stays and ncRNA is the one left out.
    EXPECT_EQ(project->FindFragmentByName("NCR", true)->m_features.size(), 1u);
    std::remove(path.c_str());
}

// Every fragment is a read: a GenPept, SWISS-PROT or protein FASTA entry is refused by its
// name, and the file is read on: the nucleotide entries before and after it are read.
TEST_F(ProjectImportTest, ProteinEntriesAreRefusedByNameAndTheEntriesAroundThemRead) {
    const fs::path seqfiles = fs::path(QV_TESTDATA_DIR) / "seqfiles";
    const std::string nucleotides = "ORIGIN\n        1 acgtacgtac gt\n//\n";
    // A real protein entry between two nucleotide ones shows that a refusal neither ends the
    // reading nor drops what came before it.
    const std::string mixed = WriteTemp(
        "quorvane-mixed.gb",
        "LOCUS       NUC  12 bp    DNA\n" + nucleotides +
            test_support::FileContents((seqfiles / "genbank" / "protein_refseq.gb").string()) +
            "LOCUS       AFTER  12 bp    DNA\n" + nucleotides);
    // A protein entry without its "//" ends where the next entry starts.
    const std::string unended = WriteTemp("quorvane-unended.gb",
                                          "LOCUS       PEP  5 aa\n"
                                          "ORIGIN\n"
                                          "        1 mkvla\n"
                                          "LOCUS       NEXT  12 bp    DNA\n" +
                                              nucleotides);
    // These entries state no molecule type, so the letters must decide. The first read has N, R
    // and Y, which are ambiguity codes for bases, while the peptide has letters such as L, P and E
    // that stand for no base.
    const std::string fasta =
        WriteTemp("quorvane-mixed.fasta",
                  ">read\nACGTNRYACGT\n>peptide\nMKVLAAGIVGLLQPSFE\n>second\nGGCCTTAA\n");
    using Names = std::vector<std::string>;
    const struct {
        DocumentFileType type;
        std::string path;
        Names reads;  // in file order
        Names proteins;
    } cases[] = {
        {docTypeEmbl, (seqfiles / "swissprot" / "P04439.txt").string(), {}, {"HLAA_HUMAN"}},
        {docTypeEmbl,
         (seqfiles / "swissprot" / "multi_ex.txt").string(),
         {},
         {"TPA_HUMAN", "CBBQ_CHRVI", "CBBQ_PSEHY", "NIRQ_PSEAE", "CHDH_HUMAN", "IVBKI_DENPO",
          "GRN_HUMAN", "CEF_BPT4"}},
        {docTypeGenBank, (seqfiles / "genbank" / "1MRR_A.gp").string(), {}, {"1MRR_A"}},
        {docTypeGenBank, mixed, {"NUC", "AFTER"}, {"NP_034640"}},
        {docTypeGenBank, unended, {"NEXT"}, {"PEP"}},
        {docTypeFasta, fasta, {"read", "second"}, {"peptide"}},
        {docTypeFasta,
         (seqfiles / "fasta" / "f003.fa").string(),
         {},
         {"gi_3318709_pdb_1A91_", "gi_whatever_whatever"}},
        {docTypeEmbl,
         (fs::path(QV_TESTDATA_DIR) / "mutations" / "HS14680.embl").string(),
         {"HS14680"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh list for each case, so the names compared below come from this file alone,
        // whatever the project holds already.
        CKySeqProject::FragmentList list;
        const platform::Result<FragmentFileImport> read =
            project->ImportSequenceFile(c.type, c.path, list);
        ASSERT_TRUE(read) << read.reason();
        EXPECT_TRUE(read.value().ReadToTheEnd());
        EXPECT_EQ(read.value().proteins, c.proteins);
        Names reads;
        for (const auto& fragment : list) {
            reads.push_back(fragment->m_name);
            EXPECT_EQ(fragment->m_type, CKyBioObj::nucleotideMolecule);
        }
        EXPECT_EQ(reads, c.reads);
        // Refused proteins do not count as imported: the mixed file gives 2, for NUC and AFTER,
        // though it holds three entries.
        EXPECT_EQ(read.value().imported, static_cast<std::int32_t>(c.reads.size()));
    }
    // Only the three files written above are removed; the other paths in the table belong to the
    // test data and must stay.
    for (const std::string& path : {mixed, unended, fasta}) {
        std::remove(path.c_str());
    }
}

// A file cut inside its sequence is read with the bases it holds, and the import says how many
// its header stated; an entry without sequence is passed over by its name.
TEST_F(ProjectImportTest, ACutFileAndEntriesWithoutSequenceAreTold) {
    // GOOD holds the 8 bases it states, so it causes no notice. EMPTY states 40 and has none. CUT
    // states 698, holds three groups of 10 and one of 5, which makes 35, and has no closing "//".
    const std::string cut = WriteTemp("quorvane-cut.gb",
                                      "LOCUS       GOOD  8 bp    DNA\n"
                                      "ORIGIN\n"
                                      "        1 acgtacgt\n"
                                      "//\n"
                                      "LOCUS       EMPTY  40 bp    DNA\n"
                                      "ORIGIN\n"
                                      "//\n"
                                      "LOCUS       CUT  698 bp    DNA\n"
                                      "ORIGIN\n"
                                      "        1 acgtacgtac gtacgtacgt acgtacgtac gtacg\n");
    const platform::Result<FragmentFileImport> report =
        project->ImportFragmentFile(docTypeGenBank, cut);
    // A file that ends inside its last sequence still counts as imported whole; the shortfall is
    // told by a notice, not as an error.
    ASSERT_TRUE(ImportedWhole(report)) << (report ? "" : report.reason());
    EXPECT_EQ(report.value().imported, 2);
    EXPECT_EQ(report.value().skipped, 1);
    ASSERT_NE(project->FindFragmentByName("CUT", true), nullptr);
    EXPECT_EQ(project->FindFragmentByName("CUT", true)->m_length, 35);
    // The order matters in this comparison: the notice on the cut entry comes first, although
    // EMPTY stands before CUT in the file.
    EXPECT_EQ(report.value().Notices("cut.gb"),
              (std::vector<std::string>{
                  "File cut.gb: the entry CUT states 698 bases, but 35 were read; the file may be "
                  "cut short.",
                  "File cut.gb: No sequence data found in EMPTY; it was passed over."}));
    std::remove(cut.c_str());

    // With no other entry to import, the notice ends in "nothing was imported", where the file
    // above, which gave two reads, has "it was passed over".
    const std::string empty = WriteTemp("quorvane-empty.fasta", ">nothing\n\n");
    const platform::Result<FragmentFileImport> none =
        project->ImportFragmentFile(docTypeFasta, empty);
    ASSERT_TRUE(ImportedWhole(none)) << (none ? "" : none.reason());
    EXPECT_EQ(none.value().imported, 0);
    EXPECT_EQ(none.value().Notices("empty.fasta"),
              std::vector<std::string>{
                  "File empty.fasta: No sequence data found in nothing; nothing was imported."});
    std::remove(empty.c_str());
}

TEST_F(ProjectImportTest, ExportsInEveryFormatReadBackEqual) {
    ImportMutationReads(4);
    CAssemblyTree* node = Assemble(ProjectReads());
    ASSERT_NE(node, nullptr);
    const CKyContig& contig = *node->GetAssembly()->m_contigs[0];
    const CKySeqFrag& read = *ProjectReads()[0];
    // The consensus marks gaps with '-', and the exported sequence is expected without them, so
    // the gaps are taken out of the copy used for comparison.
    std::string ungapped = contig.m_consensus;
    ungapped.erase(std::remove(ungapped.begin(), ungapped.end(), '-'), ungapped.end());

    struct Format {
        SequenceExportFormat format;
        DocumentFileType readAs;
    };
    const Format formats[] = {{exportGenBank, docTypeGenBank},
                              {exportEmbl, docTypeEmbl},
                              {exportFasta, docTypeFasta},
                              {exportNumbered, docTypeRawText}};
    // One path serves all eight exports, four formats for a read and for a contig, so each export
    // has to replace the file before it; leftover entries would break the check for a single
    // sequence.
    const std::string path = test_support::UniqueTempPath("quorvane-export.txt");
    for (const Format& f : formats) {
        // A read is named to the export by its key and a contig by its id, with the object type
        // telling which of the two the number is.
        for (const CObjInfo& object : {CObjInfo(read.m_name, read.m_key, objFragment, -1),
                                       CObjInfo(contig.m_name, contig.m_id, objContig, -1)}) {
            ASSERT_TRUE(project->ExportToFile(f.format, object, path).ok()) << f.format;
            // Reads and consensus sequences are linear molecules.
            EXPECT_EQ(test_support::FileContents(path).find("circular"), std::string::npos)
                << f.format << " " << object.m_name;
            CKySeqProject::FragmentList list;
            const platform::Result<FragmentFileImport> back =
                project->ImportSequenceFile(f.readAs, path, list);
            ASSERT_EQ(list.size(), 1u) << f.format << " " << object.m_name << " " << back.reason();
            EXPECT_EQ(list[0]->m_sequence, object.m_type == objContig ? ungapped : read.m_sequence)
                << f.format << " " << object.m_name;
            // The numbered form is read back as raw text, where only the sequence is expected to
            // return, not the name.
            if (f.format != exportNumbered) {
                EXPECT_EQ(list[0]->m_name, object.m_name) << f.format;
            }
        }
    }
    std::remove(path.c_str());
    // Failures say why.
    const platform::Status noFolder = project->ExportToFile(
        exportFasta, CObjInfo(read.m_name, read.m_key, objFragment, -1), "/nonexistent/x.txt");
    EXPECT_FALSE(noFolder.ok());
    EXPECT_NE(noFolder.reason().find("/nonexistent/x.txt"), std::string::npos);
    // The path is one that was written to just before, so this failure comes from the object,
    // which the project does not have, and not from the folder.
    EXPECT_FALSE(
        project->ExportToFile(exportFasta, CObjInfo("nothing", 1, objFragment, -1), path).ok());
}

TEST_F(ProjectImportTest, AProjectFromText) {
    // Covers the loose spots of the format: text ahead of the first '>' is ignored, the name keeps
    // its leading space, lines are joined with their blanks dropped and letters raised, so "acgt"
    // and "  tt" give ACGTTT, and the last entry may end without a line break.
    const std::string text = "junk before > a\nacgt\n  tt\n>b\ngg";
    platform::MemFile file(text.data(), text.size());
    ASSERT_TRUE(project->ImportProjectText(file));
    ASSERT_EQ(project->GetFragmentList()->size(), 2u);
    EXPECT_EQ((*project->GetFragmentList())[0]->m_name, " a");
    EXPECT_EQ((*project->GetFragmentList())[0]->m_sequence, "ACGTTT");
    EXPECT_EQ((*project->GetFragmentList())[1]->m_name, "b");
    EXPECT_EQ((*project->GetFragmentList())[1]->m_sequence, "GG");
    EXPECT_EQ(project->GetAssemblyTree()->Entries().size(), 2u);
}
