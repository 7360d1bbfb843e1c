// The protein calculations against values worked out by hand from the mass, extinction and pK
// tables, and the molecule description showing them for a protein without being handed any.

#include "textview/model/ProteinProperties.h"

#include <gtest/gtest.h>

#include <string>

#include "moldata/model/KyMol.h"
#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/OutlineController.h"

namespace {

using namespace textview;

struct ParameterCase {
    const char* name;
    std::string sequence;
    double weight;
    std::uint32_t extinction;
    double isoelectric;  // 0: none found
};

// Weights: the free amino acids' masses less 18.02 per peptide bond.
// - GGGG: 4 x 75.07 - 3 x 18.02 = 246.22. Only the termini carry charge (N 7.5, C 3.55), equal
//   and opposite at (7.5 + 3.55) / 2 = 5.525; the search steps down from the estimate 7.7 and
//   stops at the side of that point nearer zero. At pH 7: 1 / (10^-0.5 + 1) - 1 / (10^-3.45 +
//   1) = 0.7597 - 0.9996 = -0.24.
// - The 20 standard residues once: the masses sum to 2737.94, less 19 x 18.02 = 2395.56;
//   W + Y + C = 5690 + 1280 + 120 = 7090; 10^6 / 2395.56 = 417.439.
// - Ten R: 10 x 174.2 - 9 x 18.02 = 1579.82; arginine (pK 12) keeps the chain positive up to
//   the end of the search at pH 12, so there is no isoelectric point. No W, Y or C: 0.
// - A single W: no bond, 204.23; its own N (7.5) and C (3.55) terminal values.
// - Lower case gets the same weight and extinction; a lower-case "a" terminus takes the
//   default 7.5 and not alanine's 7.59, so the pI moves from 5.57 (A: (7.59 + 3.55) / 2) to
//   5.52.
const ParameterCase kParameterCases[] = {
    {"GGGG", "GGGG", 246.22, 0, 5.52},
    {"TwentyResidues", "ACDEFGHIKLMNPQRSTVWY", 2395.56, 7090, 6.78},
    {"TenArginines", "RRRRRRRRRR", 1579.82, 0, 0},
    {"SingleTryptophan", "W", 204.23, 5690, 5.52},
    {"UpperAlanineTerminus", "AGGA", 89.09 * 2 + 75.07 * 2 - 3 * 18.02, 0, 5.57},
    {"LowerAlanineTerminus", "agga", 89.09 * 2 + 75.07 * 2 - 3 * 18.02, 0, 5.52},
};

TEST(ProteinParameters, HandWorkedCases) {
    for (const ParameterCase& c : kParameterCases) {
        SCOPED_TRACE(c.name);
        CProtPar p;
        CalcProteinParameters(c.sequence, static_cast<std::uint32_t>(c.sequence.size()), p);
        EXPECT_NEAR(p.molecularWeight, c.weight, 0.005);
        EXPECT_EQ(p.extinction, c.extinction);
        EXPECT_NEAR(p.pmolPerMicrogram, 1000000.0 / c.weight, 0.0005);
        EXPECT_NEAR(p.isoelectricPoint, c.isoelectric, 0.005);
        if (c.extinction > 0) {
            EXPECT_NEAR(p.mgMlPerAbsorbance, c.weight / c.extinction, 1e-9);
        } else {
            EXPECT_EQ(p.mgMlPerAbsorbance, 0.0);
        }
        EXPECT_NEAR(p.absorbanceOfOneMgMl, c.extinction / c.weight, 1e-9);
    }
    CProtPar twenty;
    CalcProteinParameters("ACDEFGHIKLMNPQRSTVWY", 20, twenty);
    EXPECT_NEAR(twenty.pmolPerMicrogram, 417.439, 0.0005);
    // Charges at pH 7 where they are round: GGGG's is worked out above; ten R keep nearly all
    // ten side-chain charges (10 / (10^-5 + 1)) and both termini.
    CProtPar gggg;
    CalcProteinParameters("GGGG", 4, gggg);
    EXPECT_NEAR(gggg.chargeAtPh7, -0.2399, 0.0005);
    CProtPar arginines;
    CalcProteinParameters("RRRRRRRRRR", 10, arginines);
    EXPECT_NEAR(arginines.chargeAtPh7, 10.0 + 0.7597 - 0.9996, 0.001);
}

TEST(ProteinParameters, RefusedTextsLeaveTheRecordEmpty) {
    struct Refused {
        std::string text;
        std::uint32_t length;
    };
    for (const Refused& r : {Refused{"", 0}, Refused{"GGGG", 3}, Refused{"GG", 5}}) {
        CProtPar p;
        CalcProteinParameters(r.text, r.length, p);
        EXPECT_EQ(p.molecularWeight, 0.0) << r.text << " " << r.length;
        EXPECT_EQ(p.pmolPerMicrogram, 0.0);
        EXPECT_EQ(p.isoelectricPoint, 0.0);
        EXPECT_EQ(p.chargeAtPh7, 0.0);
    }
}

TEST(AminoAcidComposition, CountsGroupsAndOtherCharacters) {
    // D, N and E, Q count for B and Z as well, and only their masses make up B's and Z's
    // weight; a literal B weighs 129 in the total without adding to B's weight; '*' and '-'
    // count as X.
    const std::string text = "DNEQB*-";
    CProtComp c;
    CalcAminoAcidComposition(text, static_cast<std::uint32_t>(text.size()), c);
    const double total = 133.1 + 132.12 + 147.13 + 146.15 + 3 * 129.0;
    struct Row {
        char letter;
        std::uint32_t count;
        double weight;  // grams of the total
    };
    const Row rows[] = {
        {'D', 1, 133.1},          {'N', 1, 132.12},          {'E', 1, 147.13},    {'Q', 1, 146.15},
        {'B', 3, 133.1 + 132.12}, {'Z', 2, 147.13 + 146.15}, {'X', 2, 2 * 129.0}, {'A', 0, 0}};
    for (const Row& row : rows) {
        const auto at = static_cast<std::size_t>(FindAminoAcidIndex(row.letter));
        EXPECT_EQ(c.counts[at], row.count) << row.letter;
        EXPECT_NEAR(c.percentByWeight[at], 100.0 * row.weight / total, 1e-9) << row.letter;
        EXPECT_NEAR(c.percentByFrequency[at], row.count * 100.0 / 7, 1e-9) << row.letter;
    }
    // The group rows sum the standard letters only.
    EXPECT_EQ(SumResidueCounts(c.counts, "NCQSTY"), 2u);
    EXPECT_EQ(FindAminoAcidIndex('w'), FindAminoAcidIndex('W'));
    EXPECT_EQ(FindAminoAcidIndex('*'), -1);
}

TEST(ProteinProperties, TheDescriptionShowsThemForAProteinUnasked) {
    textview_test::Resources r;
    textview_test::FakeOutlineList list;
    OutlineController view(r.resources, list);
    view.Reset();
    CKyMol protein(CKyBioObj::proteinMolecule, "ACDEFGHIKLMNPQRSTVWY", "1", "P");
    CTVOutputStream(view).WriteMolecule(protein);
    view.ExpandAll();
    const auto text = view.WriteToMemory(CTVWriter::plainText, false);
    ASSERT_TRUE(text.ok());
    for (const char* shown : {"2395.56 m.w.", "417.439 pMoles", "7090", "6.78"})
        EXPECT_NE(text.value().find(shown), std::string::npos) << shown;
}

}  // namespace
