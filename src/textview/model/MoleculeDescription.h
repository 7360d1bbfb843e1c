#pragma once

// The outline's description of one molecule: folders of its general description, comments,
// user fields, database fields, references, a protein's analysis and its features grouped by
// feature type, written through the paragraph tree builder. Features of one type that the map
// shows go under "Feature Map", the others under "Imported Features Not Shown on Map"; each
// feature is a folder of its own that remembers the molecule and the range it covers.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "moldata/model/KyCalcProtPar.h"
#include "textview/model/TVOutputStream.h"

class CKyFeature;
class CKyMol;

namespace textview {

// A folder that shows one feature of a molecule.
class CFeatureFolderPar : public CFolderPar {
public:
    // Second pictures of a feature folder by the molecule's kind.
    static constexpr int kNucleotideFeatureIcon = 18;
    static constexpr int kProteinFeatureIcon = 19;

    explicit CFeatureFolderPar(ParagraphResources& resources, std::intptr_t itemData = 0)
        : CFolderPar(resources, itemData) {}

    bool SetFeature(std::string_view caption, std::string_view moleculeName, int moleculeType,
                    int start, int end);
    const std::string& MoleculeName() const { return moleculeName_; }
    int Start() const { return start_; }
    int End() const { return end_; }

private:
    std::string moleculeName_;
    int start_ = 0;
    int end_ = 0;
};

// Feature statuses; any other value shows nothing.
enum FeatureStatus { statusUnknown = 0, statusNone = 1, statusProbable = 2, statusUnsure = 3 };

// One feature copied out of its molecule.
struct DescrOfFeature {
    std::string note;
    std::string label;
    int start = 0;
    int end = 0;
    int strand = 0;  // 1 complementary
    int status = statusNone;
    bool startComplete = true;
    bool endComplete = true;
    std::string location;
    std::vector<std::string> qualifiers;
    int moleculeType = 0;
    std::string moleculeName;
};

// The features of one feature type.
struct CountOfType {
    CountOfType(int featureKey, bool shownOnMap, int firstCount)
        : key(featureKey), shown(shownOnMap), count(firstCount) {}
    int key;
    bool shown;
    int count;
    std::vector<DescrOfFeature> features;
};

// The copy of a feature that the description writes, with whether the map shows it.
DescrOfFeature DescribeFeature(const CKyFeature& feature, const CKyMol& molecule);
bool IsShownOnMap(const CKyFeature& feature);

// A protein's calculated parameters and its amino-acid composition, by the letters of
// aminoAcidAlphabet.
struct CProtPar {
    double molecularWeight = 0;
    double pmolPerMicrogram = 0;
    std::uint32_t extinction = 0;
    double absorbanceOfOneMgMl = 0;
    double mgMlPerAbsorbance = 0;
    double isoelectricPoint = 0;
    double chargeAtPh7 = 0;
};
inline constexpr std::size_t kAminoAcidCount = 23;
struct CProtComp {
    std::array<double, kAminoAcidCount> percentByWeight{};
    std::array<double, kAminoAcidCount> percentByFrequency{};
    std::array<std::uint32_t, kAminoAcidCount> counts{};
};

// The protein calculations the analysis shows; the fragment tools provide them.
class ProteinCalculations {
public:
    virtual ~ProteinCalculations() = default;
    virtual void CalcProteinParameters(std::string_view sequence, std::uint32_t length,
                                       CProtPar& parameters) const = 0;
    virtual void CalcAminoAcidComposition(std::string_view sequence, std::uint32_t length,
                                          CProtComp& composition) const = 0;
};

// Sums over the letters (letters outside the alphabet add nothing).
std::uint32_t SumResidueCounts(const std::array<std::uint32_t, kAminoAcidCount>& counts,
                               std::string_view letters);
double SumResidueValues(const std::array<double, kAminoAcidCount>& values,
                        std::string_view letters);

// The builder bound to an outline, with the molecule description.
class CTVOutputStream : public CBaseTVOutputStream {
public:
    // The item data of the reused "Analysis" folder.
    static constexpr std::intptr_t kAnalysisItemData = 11;

    explicit CTVOutputStream(OutlineController& view);
    explicit CTVOutputStream(CGroupPar& group, ParagraphList* list = nullptr);

    // The program's own calculations unless set; without calculations, a protein gets no
    // analysis.
    void SetProteinCalculations(const ProteinCalculations* calculations) {
        calculations_ = calculations;
    }

    void WriteMolecule(const CKyMol& molecule);
    CFeatureFolderPar* OpenFeatureFolder(std::string_view caption, std::string_view moleculeName,
                                         int moleculeType, int start, int end,
                                         std::intptr_t itemData = 0);
    void WriteFeatureGroup(std::string_view caption, std::vector<CountOfType> records);
    void WriteProteinAnalysis(const CKyMol& molecule, bool reuse,
                              std::intptr_t itemData = kAnalysisItemData);
    // One line of the prefix and the elements joined by "; "; nothing when that is empty.
    void AddListLine(const std::vector<std::string>& list, std::string_view prefix);
    void AddAccessionLine(const std::vector<std::string>& list, std::string_view prefix);
    void AddOrganismLine(const std::vector<std::string>& organisms,
                         const std::vector<std::string>& commonNames, std::string_view prefix);
    static bool HasFeatureType(const std::vector<CountOfType>& records, int key);
    static bool HasFeatureAt(const std::vector<CountOfType>& records, int key, int position);

private:
    void WriteGeneralDescription(const CKyMol& molecule, const std::vector<CountOfType>& onMap,
                                 const std::vector<CountOfType>& offMap);
    void WriteStandardFields(const CKyMol& molecule);
    void WriteFeature(const CountOfType& record, const DescrOfFeature& feature);

    const ProteinCalculations* calculations_;
};

}  // namespace textview
