/*
 * Turns a one-letter protein sequence into weight, extinction, isoelectric point, charge and
 * composition figures. Both calculations walk the sequence, upper-casing each letter and looking
 * up its values in constant tables. CalcProteinParameters also collects the charged side chains in
 * a ChargedResidueCounts, from which EstimateIsoelectricPoint picks a starting pH and
 * CalcIsoelectricPoint steps along a grid until CalcProteinCharge changes sign. Nothing is kept
 * between calls; results go only into the record the caller passes.
 */
#include "textview/model/ProteinProperties.h"

#include <cctype>
#include <cmath>

namespace textview {

namespace {

// Masses in g/mol of the free amino acids, in the order of aminoAcidAlphabet's first 20.
constexpr double kStandardMasses[] = {89.09,  121.16, 133.1,  147.13, 165.19, 75.07,  155.16,
                                      131.18, 146.19, 131.18, 149.21, 132.12, 115.13, 146.15,
                                      174.2,  105.09, 119.12, 117.15, 204.23, 181.09};
constexpr std::size_t kStandardCount = std::size(kStandardMasses);
constexpr double kOtherMass = 129.0;
// One water leaves for each peptide bond, so a chain of n residues loses n - 1 of them: GG weighs
// 2 * 75.07 - 18.02 = 132.12.
constexpr double kWaterMass = 18.02;

constexpr std::uint32_t kTryptophanExtinction = 5690;
constexpr std::uint32_t kTyrosineExtinction = 1280;
constexpr std::uint32_t kCysteineExtinction = 120;

// Side-chain pK values.
constexpr double kAspartatePK = 4.05;
constexpr double kGlutamatePK = 4.45;
constexpr double kHistidinePK = 5.98;
constexpr double kCysteinePK = 9.0;
constexpr double kTyrosinePK = 10.0;
constexpr double kLysinePK = 10.0;
constexpr double kArgininePK = 12.0;

// A residue that shifts the pK of the chain end it sits on; residues without an entry take the
// default beside the table.
struct TerminalPK {
    char residue;
    double pK;
};
constexpr TerminalPK kNTerminalPKs[] = {{'A', 7.59}, {'M', 7.0},  {'S', 6.93}, {'P', 8.36},
                                        {'T', 6.82}, {'V', 7.44}, {'E', 7.7}};
constexpr double kDefaultNTerminalPK = 7.5;
constexpr TerminalPK kCTerminalPKs[] = {{'E', 4.75}, {'D', 4.55}};
constexpr double kDefaultCTerminalPK = 3.55;

// The search for the isoelectric point.
constexpr double kChargeTolerance = 0.01;
constexpr double kPhStep = 0.01;
constexpr double kLowestPh = 0.0;
constexpr double kHighestPh = 12.0;
constexpr double kNeutralPh = 7.0;
// The estimate's acid and base anchors, and the range it must fall in.
constexpr double kAcidAnchor = 4.2;
constexpr double kBaseAnchor = 11.2;
constexpr double kMostlyAcidic = 2.0;
constexpr double kMostlyBasic = 0.5;
constexpr double kEstimateFloor = 1.0;
constexpr double kEstimateCeiling = 11.0;
constexpr double kFallbackEstimate = 6.0;

constexpr std::size_t kIndexB = aminoAcidAlphabet.find('B');
constexpr std::size_t kIndexZ = aminoAcidAlphabet.find('Z');
constexpr std::size_t kIndexX = aminoAcidAlphabet.find('X');

constexpr double kPercent = 100.0;
constexpr double kMicrogramsPerGram = 1000000.0;
constexpr double kSmallestTotalMass = 0.001;

char Upper(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

double Pow10(double exponent) {
    return std::pow(10.0, exponent);
}

double TerminalPKOf(char residue, const TerminalPK* begin, const TerminalPK* end, double fallback) {
    for (const TerminalPK* entry = begin; entry != end; ++entry) {
        if (entry->residue == residue)
            return entry->pK;
    }
    return fallback;
}

void CountCharged(char upper, ChargedResidueCounts& counts) {
    switch (upper) {
        case 'D':
            ++counts.d;
            break;
        case 'E':
            ++counts.e;
            break;
        case 'K':
            ++counts.k;
            break;
        case 'R':
            ++counts.r;
            break;
        case 'C':
            ++counts.c;
            break;
        case 'Y':
            ++counts.y;
            break;
        case 'H':
            ++counts.h;
            break;
        default:
            break;
    }
}

// The charge at the next grid point: the step added to where the search stands.
struct PhPoint {
    double pH;
    double charge;
};

}  // namespace

int FindAminoAcidIndex(char letter) {
    const std::size_t at = aminoAcidAlphabet.find(Upper(letter));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

double GetAminoAcidMass(char letter) {
    const int at = FindAminoAcidIndex(letter);
    // Two cases share this mass: characters outside the alphabet (-1) and alphabet letters past
    // the twentieth, such as B, Z and X, which have no table entry.
    if (at < 0 || static_cast<std::size_t>(at) >= kStandardCount)
        return kOtherMass;
    return kStandardMasses[at];
}

std::uint32_t GetResidueExtinction(char letter) {
    switch (Upper(letter)) {
        case 'W':
            return kTryptophanExtinction;
        case 'Y':
            return kTyrosineExtinction;
        case 'C':
            return kCysteineExtinction;
        default:
            return 0;
    }
}

double GetNTerminalPK(char residue) {
    return TerminalPKOf(residue, std::begin(kNTerminalPKs), std::end(kNTerminalPKs),
                        kDefaultNTerminalPK);
}

double GetCTerminalPK(char residue) {
    return TerminalPKOf(residue, std::begin(kCTerminalPKs), std::end(kCTerminalPKs),
                        kDefaultCTerminalPK);
}

// Each group contributes the fraction that is ionised at this pH, by the Henderson-Hasselbalch
// relation. A basic group counts 1 / (10^(pH - pK) + 1): one lysine gives 0.5 at pH 10 and about
// 0.09 at pH 11. Acids use the mirrored exponent and are subtracted. Basic terms fall and acidic
// ones grow with pH, so the result goes down as pH rises; the search below relies on that.
double CalcProteinCharge(char nTerminal, char cTerminal, const ChargedResidueCounts& n, double pH) {
    const double positive =
        1.0 / (Pow10(pH - GetNTerminalPK(nTerminal)) + 1.0) + n.k / (Pow10(pH - kLysinePK) + 1.0) +
        n.r / (Pow10(pH - kArgininePK) + 1.0) + n.h / (Pow10(pH - kHistidinePK) + 1.0);
    const double negative =
        1.0 / (Pow10(GetCTerminalPK(cTerminal) - pH) + 1.0) +
        n.d / (Pow10(kAspartatePK - pH) + 1.0) + n.e / (Pow10(kGlutamatePK - pH) + 1.0) +
        n.c / (Pow10(kCysteinePK - pH) + 1.0) + n.y / (Pow10(kTyrosinePK - pH) + 1.0);
    return positive - negative;
}

double EstimateIsoelectricPoint(const ChargedResidueCounts& n) {
    // The 1 added on each side stands for the chain end and keeps the ratio defined without
    // charged residues. Nine D and no bases give 10 / 1, so the start is 4.2 - log10(10) = 3.2;
    // equal numbers give the midpoint 7.7.
    const double acids = static_cast<double>(n.d + n.e + n.c + n.y + 1);
    const double bases = static_cast<double>(n.k + n.r + n.h + 1);
    const double ratio = acids / bases;
    double start = 0;
    if (ratio > kMostlyAcidic) {
        start = kAcidAnchor - std::log10(ratio);
    } else if (ratio < kMostlyBasic) {
        start = kBaseAnchor - std::log10(ratio);
    } else {
        start = (kAcidAnchor + kBaseAnchor) / 2 +
                (Pow10((kBaseAnchor - kAcidAnchor) / 2) * (1 - ratio) / 2) / std::log(10.0);
    }
    // The start must lie strictly between 1 and 11, which keeps it well inside the 0 to 12 bounds
    // of the search; otherwise 6.0 is used.
    if (start <= kEstimateFloor || start >= kEstimateCeiling)
        start = kFallbackEstimate;
    return start;
}

double CalcIsoelectricPoint(char nTerminal, char cTerminal, const ChargedResidueCounts& counts) {
    const auto chargeAt = [&](double pH) {
        return CalcProteinCharge(nTerminal, cTerminal, counts, pH);
    };
    // The point of the two on either side of a sign change whose charge is nearer zero.
    const auto nearer = [](const PhPoint& a, const PhPoint& b) {
        return std::fabs(b.charge) < std::fabs(a.charge) ? b.pH : a.pH;
    };
    PhPoint at{EstimateIsoelectricPoint(counts), 0};
    at.charge = chargeAt(at.pH);
    if (std::fabs(at.charge) < kChargeTolerance)
        return at.pH;
    const PhPoint next{at.pH + kPhStep, chargeAt(at.pH + kPhStep)};
    if (at.charge * next.charge < 0)
        return nearer(at, next);
    double step = kPhStep;
    // The charge falls with pH, so a negative start gets more negative at the next point and the
    // search turns downwards from the start itself. A positive start goes upwards and continues
    // from the next point, which has been computed already.
    const bool movingAway =
        (at.charge > 0 && next.charge > at.charge) || (at.charge < 0 && next.charge < at.charge);
    if (movingAway)
        step = -kPhStep;
    else
        at = next;
    // The loop ends because pH moves by 0.01 each round towards one of the bounds: from a start
    // between 1 and 11 that is at most about 1100 rounds.
    for (;;) {
        const double pH = at.pH + step;
        if (pH <= kLowestPh || pH >= kHighestPh)
            return 0.0;
        const PhPoint probe{pH, chargeAt(pH)};
        if (at.charge * probe.charge < 0)
            return nearer(at, probe);
        at = probe;
    }
}

void CalcProteinParameters(std::string_view sequence, std::uint32_t length, CProtPar& p) {
    // Must come before the arithmetic below: with length 0 the unsigned length - 1 would wrap
    // around, and front() and back() need a character.
    if (length < 1 || sequence.size() != length)
        return;
    double massSum = 0;
    std::uint32_t extinction = 0;
    ChargedResidueCounts counts;
    for (const char letter : sequence) {
        const char upper = Upper(letter);
        massSum += GetAminoAcidMass(upper);
        extinction += GetResidueExtinction(upper);
        CountCharged(upper, counts);
    }
    p.molecularWeight = massSum - (length - 1) * kWaterMass;
    p.pmolPerMicrogram = kMicrogramsPerGram / p.molecularWeight;
    p.extinction = extinction;
    // Without W, Y or C there is nothing to divide by, and the field keeps its earlier value.
    if (extinction > 0)
        p.mgMlPerAbsorbance = p.molecularWeight / extinction;
    p.absorbanceOfOneMgMl = extinction / p.molecularWeight;
    // The ends go in as written, so a first residue 'm' takes 7.5 where 'M' takes 7.0, while the
    // counts come from upper-cased letters.
    p.isoelectricPoint = CalcIsoelectricPoint(sequence.front(), sequence.back(), counts);
    p.chargeAtPh7 = CalcProteinCharge(sequence.front(), sequence.back(), counts, kNeutralPh);
}

// Adds to the counts already in the record, so the caller passes one whose counts are zero. A
// length beyond the text is cut to the text by substr.
void CalcAminoAcidComposition(std::string_view sequence, std::uint32_t length, CProtComp& c) {
    const std::string_view residues = sequence.substr(0, length);
    double totalMass = 0;
    double massB = 0;
    double massZ = 0;
    for (const char letter : residues) {
        const char upper = Upper(letter);
        const int found = FindAminoAcidIndex(upper);
        const std::size_t at = found < 0 ? kIndexX : static_cast<std::size_t>(found);
        const double mass = GetAminoAcidMass(upper);
        ++c.counts[at];
        totalMass += mass;
        // D and N go into their own slot and also into B, so the shares can add up to more than
        // 100 percent: for DN, D has 50.2, N 49.8 and B 100 percent by weight.
        if (upper == 'D' || upper == 'N') {
            massB += mass;
            ++c.counts[kIndexB];
        } else if (upper == 'E' || upper == 'Q') {
            massZ += mass;
            ++c.counts[kIndexZ];
        }
    }
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        double share = GetAminoAcidMass(aminoAcidAlphabet[i]) * c.counts[i];
        // B and Z use the masses actually summed; their count times 129.0 would give 258 for DN,
        // where the residues weigh 265.22.
        if (i == kIndexB)
            share = massB;
        else if (i == kIndexZ)
            share = massZ;
        if (totalMass > kSmallestTotalMass)
            c.percentByWeight[i] = kPercent * share / totalMass;
        if (!residues.empty())
            c.percentByFrequency[i] = c.counts[i] * kPercent / static_cast<double>(residues.size());
    }
}

}  // namespace textview
