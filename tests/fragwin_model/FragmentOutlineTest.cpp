// The Info pane's outline of real reads and of a GenBank entry imported as a fragment, held
// line by line against what the files hold, and the outline's rules on made-up fragments.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fragwin/model/FragmentOutline.h"
#include "tests/fragwin_model/FragmentModelTestSupport.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using info_test::Pane;
using Lines = std::vector<std::string>;

// Whether `wanted` appears in `lines` in this order (other lines may stand between).
::testing::AssertionResult HasInOrder(const Lines& lines, const Lines& wanted) {
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end())
            return ::testing::AssertionFailure() << "missing or out of order: [" << line << "]";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

struct RealFile {
    const char* path;
    DocumentFileType type;
    int topLevel;  // the heading and the folders, all closed
    Lines lines;   // after the heading's creation and modification dates, every line
};

// What the files hold:
// - abi/310.ab1: sample name D11F, 868 called bases, RUND/RUNT 2009-02-19 01:19:30 to
//   04:04:15, S/N% 134, 52, 93, 134 (A, C, G, T); no gel name.
// - mutations/000256_11cF.scf: a blank NAME (the file names the read), 632 bases in its
//   header, SIGN=A=1438,C=241,G=779,T=492; its comment has no DATN, STRT or STOP, but the
//   trace library's GELN=Gel File and RUND=20010717.145633 - 20010718.075007.
// - seqfiles/genbank/cor6_6.gb, first entry: LOCUS ATCOR66M 513 bp mRNA PLN 02-MAR-1992, its
//   DEFINITION, two COMMENT lines, ACCESSION X55053, the organism, and the source, gene and
//   CDS features with their locations and qualifiers.
const RealFile kRealFiles[] = {
    {"abi/310.ab1",
     docTypeAbif,
     3,
     {"D11F (868)", "General Description", "DNA Linear 868 BP", "Chromatogram Data",
      "Start date of the gel run: 01:19 AM February 19, 2009",
      "Stop date of the gel run: 04:04 AM February 19, 2009",
      "Scaling factors for the average signals: A: 134, C: 52, G: 93, T: 134"}},
    {"mutations/000256_11cF.scf",
     docTypeOtherTrace,
     3,
     {"000256_11cF.scf (632)", "General Description", "DNA Linear 632 BP", "Chromatogram Data",
      "Gel File Name: Gel File", "Start date of the gel run: 02:56 PM July 17, 2001",
      "Stop date of the gel run: 07:50 AM July 18, 2001",
      "Scaling factors for the average signals: A: 1438, C: 241, G: 779, T: 492"}},
    {"seqfiles/genbank/cor6_6.gb",
     docTypeGenBank,
     6,
     {"ATCOR66M (513)",
      "General Description",
      "RNA Linear 513 BP",
      "A.thaliana cor6.6 mRNA.",
      "Comments",
      "Cor6.6 homologous to KIN1. KIN1 is a cold-regulated Arabidopsis",
      "gene with suggested similarity to type I fish antifreeze proteins.",
      "Standard Fields",
      "Division: PLN",
      "Original Accession Number(s): X55053",
      "Modification Date in the Original DB: 02-MAR-1992",
      "Organism(s): Arabidopsis thaliana",
      "References",
      "REFERENCE   1  (bases 1 to 513)",
      "  MEDLINE   92119220",
      "Feature Map",
      "Source: (1 total)",
      "Start: 1 End: 513",
      "/organism=\"Arabidopsis thaliana\"",
      "Gene: (1 total)",
      "Start: 50 End: 250",
      "CDS: (1 total)",
      "Start: 50 End: 250",
      "cold regulated",
      "Original location description:",
      "50..250",
      "Qualifiers:",
      "/protein_id=\"CAA38894.1\"",
      "/db_xref=\"SWISS-PROT:P31169\""}},
};

TEST(FragmentOutline, RealFilesShowWhatTheyHold) {
    test_support::ScopedTimeZone zone(test_support::centralEurope);
    for (const RealFile& file : kRealFiles) {
        SCOPED_TRACE(file.path);
        const std::unique_ptr<CKySeqFrag> fragment =
            info_test::ImportFragment(file.path, file.type);
        Pane pane(fragment.get());
        pane.controller.Fill();
        // Filled with every folder closed and the heading as the caret.
        EXPECT_EQ(pane.list.GetCaretIndex(), 0);
        EXPECT_EQ(pane.list.GetCount(), file.topLevel);
        Lines lines = pane.Lines();
        // The import stamps the fragment with the time it entered the project.
        const auto dated = [](const std::string& line) {
            return line.starts_with("Creation Date: ") ||
                   line.starts_with("Last Modification Date: ") || line.starts_with("Author: ") ||
                   line.starts_with("Original Author: ");
        };
        lines.erase(std::remove_if(lines.begin(), lines.end(), dated), lines.end());
        if (file.type == docTypeGenBank) {
            EXPECT_TRUE(HasInOrder(lines, file.lines));
        } else {
            EXPECT_EQ(lines, file.lines);
        }
    }
}

}  // namespace
