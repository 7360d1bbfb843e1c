/*
 * Writes a molecule's record into the outline as folders of text lines, links and tables.
 * WriteMolecule first sorts the features into two lists, shown on the map and not shown, with one
 * record per feature type, and then writes the sections in a fixed order. The general description
 * reads both lists, so it comes before they are moved into the feature groups. Sections write into
 * the base stream's current folder, so each must close what it opened before the next begins. The
 * protein analysis gets its numbers through calculations_ and lays them out in two tables.
 */
#include "textview/model/MoleculeDescription.h"

#include <algorithm>
#include <ctime>

#include "moldata/dbtime/DBTime.h"
#include "moldata/features/FeatureTypeTable.h"
#include "moldata/model/KyMol.h"
#include "platform/NumberText.h"
#include "textview/model/Anchors.h"
#include "textview/model/ProteinProperties.h"

namespace textview {

namespace {

// Feature types the general description notes.
constexpr int kInitiatorMethionine = 246;
constexpr int kNonTerminal = 247;
// A bit of the paragraph flags. WriteFeature adds it with OR, so it must not overlap a bit that
// has another use.
constexpr std::uint32_t kShownOnMapMark = 1;
constexpr std::size_t kDateTextSize = 64;

// Gives text such as "03/07/24 02:05PM", with a year of two digits; the AM or PM part follows the
// C locale.
const char* const kDateFormat = "%m/%d/%y %I:%M%p";
const char* const kParameterColumns = "Molecular Weight<Entire Protein+++>";
const char* const kCompositionColumns = "<Number>% by>% by>";
constexpr int kRulesEveryRow = 0;
constexpr int kRulesWhereAsked = 1;
constexpr int kPlainRow = 0;

struct ResidueGroup {
    const char* name;
    const char* letters;
};
// The groups overlap: Y and C are both charged and polar, and K and R are both charged and basic.
// G, M and P are in no group, so the group rows do not add up to the whole. The letters in a name
// are only text and must be changed together with the second string.
constexpr ResidueGroup kResidueGroups[] = {{"Charged (RKHYCDE)", "RKHYCDE"},
                                           {"Acidic (DE)", "DE"},
                                           {"Basic (KR)", "KR"},
                                           {"Polar (NCQSTY)", "NCQSTY"},
                                           {"Hydrophobic (AILFWV)", "AILFWV"}};
// The index here is also the index into the arrays of CProtComp, which SumResidueCounts finds
// through aminoAcidAlphabet. The order must stay that of the alphabet, or numbers would appear
// beside the wrong names.
constexpr const char* kResidueNames[kAminoAcidCount] = {
    "A Ala", "C Cys", "D Asp", "E Glu", "F Phe", "G Gly", "H His", "I Ile",
    "K Lys", "L Leu", "M Met", "N Asn", "P Pro", "Q Gln", "R Arg", "S Ser",
    "T Thr", "V Val", "W Trp", "Y Tyr", "B Asx", "Z Glx", "X Xxx"};
// The residues whose rows get a rule above them.
constexpr std::size_t kFirstRuledResidue = 0;
// Index 20 is "B Asx", the first row after the twenty standard residues, so the rule sets off the
// codes B, Z and X.
constexpr std::size_t kSecondRuledResidue = 20;

std::string Fixed(double value, int decimals) {
    return platform::FormatNumber(value, {platform::NumberStyle::fixed, decimals});
}

// Uses local time, so the same stamp can read differently in another time zone. The result is
// empty when the stamp has no local time, and the caller's label then stands alone.
std::string DateText(DBTime stamp) {
    std::tm fields{};
    if (!FromDBTime(stamp).GetLocalTm(fields))
        return {};
    char text[kDateTextSize] = {};
    const std::size_t length = std::strftime(text, sizeof text, kDateFormat, &fields);
    return std::string(text, length);
}

// Finds the record of the key and flag among both arrays, on map first.
CountOfType* FindRecord(std::vector<CountOfType>& onMap, std::vector<CountOfType>& offMap, int key,
                        bool shown) {
    // The pointer returned points into one of the vectors and is good only until that vector
    // grows.
    for (std::vector<CountOfType>* records : {&onMap, &offMap}) {
        for (CountOfType& record : *records) {
            if (record.key == key && record.shown == shown)
                return &record;
        }
    }
    return nullptr;
}

// The four cells, split by tabs, must keep the order of the header row in WriteProteinAnalysis.
// For example, "G Gly", 12, 5.5 and 7.25 give the cells "G Gly", "12", "5.50" and "7.25".
std::string CompositionRow(std::string_view name, std::uint32_t count, double byWeight,
                           double byFrequency) {
    return std::string(name) + "\t" + std::to_string(count) + "\t" + Fixed(byWeight, 2) + "\t" +
           Fixed(byFrequency, 2);
}

// The calculations a description uses unless told otherwise; they keep no state.
const ProteinCalculations& StandardProteinCalculations() {
    // Built on first use and kept until the program ends, so streams can hold its address without
    // owning it.
    static const ProteinProperties properties;
    return properties;
}

}  // namespace

CTVOutputStream::CTVOutputStream(OutlineController& view)
    : CBaseTVOutputStream(view), calculations_(&StandardProteinCalculations()) {}

CTVOutputStream::CTVOutputStream(CGroupPar& group, ParagraphList* list)
    : CBaseTVOutputStream(group, list), calculations_(&StandardProteinCalculations()) {}

// The molecule type only chooses the icon and is not stored. When the caption is refused, the name
// and range keep their former values.
bool CFeatureFolderPar::SetFeature(std::string_view caption, std::string_view moleculeName,
                                   int moleculeType, int start, int end) {
    const int icon =
        moleculeType == CKyBioObj::proteinMolecule ? kProteinFeatureIcon : kNucleotideFeatureIcon;
    if (!SetCaption(caption, icon))
        return false;
    moleculeName_ = moleculeName;
    start_ = start;
    end_ = end;
    return true;
}

// Any nonzero value counts as shown. The answer picks the list a feature goes into and is half of
// the key its record is found by.
bool IsShownOnMap(const CKyFeature& feature) {
    return feature.m_usable != 0;
}

// Gathers what WriteFeature needs from both the feature and its molecule, so that the later steps
// work without the molecule. The exactness numbers become flags here: zero means the feature runs
// on past that end.
DescrOfFeature DescribeFeature(const CKyFeature& feature, const CKyMol& molecule) {
    DescrOfFeature d;
    d.note = feature.m_description;
    d.label = feature.m_name;
    d.start = feature.m_start;
    d.end = feature.m_end;
    d.strand = feature.m_complement;
    d.startComplete = feature.m_start_exact != 0;
    d.endComplete = feature.m_end_exact != 0;
    d.location = feature.m_location;
    d.qualifiers = feature.m_qualifiers;
    d.moleculeType = molecule.m_type;
    d.moleculeName = molecule.m_name;
    return d;
}

// Letters that are not in the alphabet add nothing, and a letter given twice counts twice. With 3
// D and 5 E, the letters "DE" give 8.
std::uint32_t SumResidueCounts(const std::array<std::uint32_t, kAminoAcidCount>& counts,
                               std::string_view letters) {
    std::uint32_t sum = 0;
    for (const char letter : letters) {
        const std::size_t at = aminoAcidAlphabet.find(letter);
        if (at != std::string_view::npos)
            sum += counts[at];
    }
    return sum;
}

double SumResidueValues(const std::array<double, kAminoAcidCount>& values,
                        std::string_view letters) {
    double sum = 0;
    for (const char letter : letters) {
        const std::size_t at = aminoAcidAlphabet.find(letter);
        if (at != std::string_view::npos)
            sum += values[at];
    }
    return sum;
}

bool CTVOutputStream::HasFeatureType(const std::vector<CountOfType>& records, int key) {
    return std::any_of(records.begin(), records.end(),
                       [key](const CountOfType& r) { return r.key == key; });
}

// Both ends must equal the position, so a longer feature that merely covers it does not match.
bool CTVOutputStream::HasFeatureAt(const std::vector<CountOfType>& records, int key, int position) {
    return std::any_of(records.begin(), records.end(), [&](const CountOfType& r) {
        return r.key == key &&
               std::any_of(r.features.begin(), r.features.end(), [&](const DescrOfFeature& f) {
                   return f.start == position && f.end == position;
               });
    });
}

// The separator depends on the text so far, not on the index: empty elements at the front vanish,
// while "a", "", "b" gives "a; ; b". A list with no text at all writes no line, so callers need
// not test for it.
void CTVOutputStream::AddListLine(const std::vector<std::string>& list, std::string_view prefix) {
    std::string joined;
    for (const std::string& element : list) {
        if (!joined.empty())
            joined += "; ";
        joined += element;
    }
    if (!joined.empty())
        AddLine(std::string(prefix) + joined);
}

// The joined text is markup because it holds links, so the plain prefix has to be escaped before
// the two are put together; AddLine would show the link markup as text.
void CTVOutputStream::AddAccessionLine(const std::vector<std::string>& list,
                                       std::string_view prefix) {
    std::string joined;
    for (const std::string& element : list) {
        if (!joined.empty())
            joined += "; ";
        joined += MakeNcbiLink(element, false, false);
    }
    if (!joined.empty())
        AddMarkupLine(EscapeMarkup(prefix) + joined);
}

// The two lists run in parallel by index, and the common names may be fewer. "Homo sapiens" with
// "human" is shown as "Homo sapiens (human)" and linked by the scientific name alone. An entry
// without that name is not linked and follows a blank instead of "; ". The line is added even for
// an empty list, so the caller tests for that.
void CTVOutputStream::AddOrganismLine(const std::vector<std::string>& organisms,
                                      const std::vector<std::string>& commonNames,
                                      std::string_view prefix) {
    std::string line = EscapeMarkup(prefix);
    for (std::size_t i = 0; i < organisms.size(); ++i) {
        const std::string& name = organisms[i];
        if (i > 0)
            line += name.empty() ? " " : "; ";
        std::string shown = name;
        if (i < commonNames.size() && !commonNames[i].empty())
            shown += " (" + commonNames[i] + ")";
        line += name.empty() ? EscapeMarkup(shown) : LinkTaxonomy(name, shown);
    }
    AddMarkupLine(line);
}

CFeatureFolderPar* CTVOutputStream::OpenFeatureFolder(std::string_view caption,
                                                      std::string_view moleculeName,
                                                      int moleculeType, int start, int end,
                                                      std::intptr_t itemData) {
    auto folder = std::make_unique<CFeatureFolderPar>(Resources(), itemData);
    // The folder is filled before it joins the outline. If this fails, the unique_ptr frees it and
    // the current group is unchanged, and WriteFeatureGroup catches the exception.
    if (!folder->SetFeature(caption, moleculeName, moleculeType, start, end))
        throw CResourceException();
    return static_cast<CFeatureFolderPar*>(Open(std::move(folder), nullptr, nullptr));
}

void CTVOutputStream::WriteMolecule(const CKyMol& molecule) {
    std::vector<CountOfType> onMap;
    std::vector<CountOfType> offMap;
    // Records appear in the order their types are first met. Three features of one type, two of
    // them shown, give a record with count 2 in onMap and one with count 1 in offMap.
    for (const auto& feature : molecule.m_features) {
        const bool shown = IsShownOnMap(*feature);
        CountOfType* record = FindRecord(onMap, offMap, feature->m_feature_type, shown);
        if (record != nullptr) {
            ++record->count;
        } else {
            std::vector<CountOfType>& records = shown ? onMap : offMap;
            // The new record starts at count 1 for the feature added below, which keeps count
            // equal to the number of features. Its address is taken only after emplace_back, since
            // growing the vector may move the records.
            records.emplace_back(feature->m_feature_type, shown, 1);
            record = &records.back();
        }
        record->features.push_back(DescribeFeature(*feature, molecule));
    }

    // Has to run while both lists are still filled; they are moved away at the end of this method.
    WriteGeneralDescription(molecule, onMap, offMap);
    if (!molecule.m_comments.empty()) {
        OpenFolder("Comments");
        for (const std::string& comment : molecule.m_comments)
            AddLine(comment);
        Close();
    }
    if (!molecule.m_user_fields.empty()) {
        OpenFolder("Proprietary Fields");
        for (const auto& field : molecule.m_user_fields)
            AddListLine(field->m_values, field->m_name + ": ");
        Close();
    }
    WriteStandardFields(molecule);
    if (!molecule.m_reference_lines.empty()) {
        OpenFolder("References");
        // The references go in as markup because LinkMedline may put links in them, unlike the
        // comments, which are plain text.
        for (const std::string& reference : molecule.m_reference_lines)
            AddMarkupLine(LinkMedline(reference));
        Close();
    }
    WriteProteinAnalysis(molecule, false);
    WriteFeatureGroup("Feature Map", std::move(onMap));
    WriteFeatureGroup("Imported Features Not Shown on Map", std::move(offMap));
}

void CTVOutputStream::WriteGeneralDescription(const CKyMol& molecule,
                                              const std::vector<CountOfType>& onMap,
                                              const std::vector<CountOfType>& offMap) {
    OpenFolder("General Description");
    const std::string length = std::to_string(static_cast<std::uint32_t>(molecule.m_length));
    if (molecule.m_seq_kind == CKyBioObj::aminoAcids) {
        AddLine("Protein " + length + " AA");
    } else if (molecule.m_seq_kind == CKyBioObj::nucleotides) {
        // Any value other than 1 or 0 leaves the topology out. In the same way, only an m_rna of
        // exactly 1 is called RNA. A sequence of neither kind gets no line for type and length.
        const char* topology = molecule.m_linear == 1   ? "Linear"
                               : molecule.m_linear == 0 ? "Circular"
                                                        : "";
        AddLine(std::string(molecule.m_rna == 1 ? "RNA" : "DNA") + " " + topology + " " + length +
                " BP");
    }
    if (!molecule.m_description.empty())
        AddLine(molecule.m_description);
    // dbTimeNever marks a date that was not set, so no line is written for it.
    if (molecule.m_created != dbTimeNever)
        AddLine("Creation Date: " + DateText(molecule.m_created));
    if (molecule.m_modified != dbTimeNever)
        AddLine("Last Modification Date: " + DateText(molecule.m_modified));
    if (HasFeatureType(onMap, kInitiatorMethionine) || HasFeatureType(offMap, kInitiatorMethionine))
        AddLine("Note: The sequence is known to start with an initiator methionine");
    // Both lists are searched because the note holds whether or not the feature is drawn on the
    // map.
    const auto nonTerminalAt = [&](int position) {
        return HasFeatureAt(onMap, kNonTerminal, position) ||
               HasFeatureAt(offMap, kNonTerminal, position);
    };
    if (nonTerminalAt(1))
        AddLine(
            "Note: the first position of the sequence is not the N-terminus of the complete "
            "molecule");
    // Positions count from 1, so the last one equals the length. For a sequence of length 1, one
    // feature brings up both notes.
    if (nonTerminalAt(molecule.m_length))
        AddLine(
            "Note: the last position of the sequence is not the C-terminus of the complete "
            "molecule");
    Close();
}

void CTVOutputStream::WriteStandardFields(const CKyMol& molecule) {
    // Leaves out the whole line when the value is empty, so no label stands without its text.
    const auto labelled = [this](std::string_view label, const std::string& value) {
        if (!value.empty())
            AddLine(std::string(label) + value);
    };
    OpenFolder("Standard Fields");
    AddListLine(molecule.m_keywords, "Keywords: ");
    if (!molecule.m_origdb.empty()) {
        AddLine("Original Source Database: " + molecule.m_origdb);
        // The source lines are details of the database named above and are written only when that
        // name is present.
        for (const std::string& line : molecule.m_origdbsrclines)
            AddLine("  " + line);
    }
    labelled("Division: ", molecule.m_division);
    labelled("Dataclass: ", molecule.m_data_class);
    AddAccessionLine(molecule.m_accessions, "Original Accession Number(s): ");
    if (!molecule.m_nid.empty())
        AddMarkupLine(EscapeMarkup("Unique Identifier in the Original DB: ") +
                      MakeNcbiLink(molecule.m_nid, false, true));
    labelled("Modification Date in the Original DB: ", molecule.m_date);
    labelled("Sequence Source: ", molecule.m_source);
    if (!molecule.m_organisms.empty())
        AddOrganismLine(molecule.m_organisms, molecule.m_common_names, "Organizm(s): ");
    AddListLine(molecule.m_organelles, "Organella: ");
    AddListLine(molecule.m_lineage, "Taxonomy: ");
    AddListLine(molecule.m_gene_names, "Associated Genes: ");
    if (!molecule.m_db_refs.empty()) {
        AddLine("Database Links:");
        for (const std::string& link : molecule.m_db_refs)
            AddLine("  " + link);
    }
    // Written only when both ids are present. This folder lies inside "Standard Fields", so it
    // needs its own Close before the outer one.
    if (!molecule.m_id.empty() && !molecule.m_alt_id.empty()) {
        OpenFolder("SSBM Specifics:");
        AddLine("UID: " + molecule.m_id);
        AddLine("Accession: " + molecule.m_alt_id);
        Close();
    }
    Close();
}

void CTVOutputStream::WriteFeature(const CountOfType& record, const DescrOfFeature& feature) {
    // The folder becomes the current group, so the lines below land in it. The pointer is kept
    // only to set flags; the outline owns the folder.
    CFeatureFolderPar* folder = OpenFeatureFolder(feature.label, feature.moleculeName,
                                                  feature.moleculeType, feature.start, feature.end);
    std::string range = "Start:" + std::to_string(static_cast<std::uint32_t>(feature.start)) +
                        " End:" + std::to_string(static_cast<std::uint32_t>(feature.end));
    if (feature.strand == 1)
        range += " (Complementary)";
    CParagraph* rangeLine = AddLine(range);
    if (record.shown) {
        // The old flags are read and kept. The folder and its range line both carry the mark, so
        // either one tells that the feature is on the map.
        folder->SetFlags(folder->GetFlags() | kShownOnMapMark);
        rangeLine->SetFlags(rangeLine->GetFlags() | kShownOnMapMark);
    }
    if (!feature.note.empty())
        AddLine(feature.note);
    // Only these three states are worth a line; any other status is passed over in silence.
    switch (feature.status) {
        case statusUnknown:
            AddLine("Status: Unknown");
            break;
        case statusProbable:
            AddLine("Status: Probable");
            break;
        case statusUnsure:
            AddLine("Status: Unsure");
            break;
        default:
            break;
    }
    if (!feature.startComplete)
        AddLine("Feature extends beyond the specified start point");
    if (!feature.endComplete)
        AddLine("Feature extends beyond the specified end point");
    if (!feature.location.empty()) {
        AddLine("Original location description:");
        AddLine("  " + feature.location);
    }
    if (!feature.qualifiers.empty()) {
        AddLine("Qualifiers:");
        // LinkDbXref returns markup, so the indent goes through EscapeMarkup and the line through
        // AddMarkupLine.
        for (const std::string& qualifier : feature.qualifiers)
            AddMarkupLine(EscapeMarkup("  ") + LinkDbXref(qualifier));
    }
    Close();
}

void CTVOutputStream::WriteFeatureGroup(std::string_view caption,
                                        std::vector<CountOfType> records) {
    // Without records there is no folder at all, rather than an empty one.
    if (records.empty())
        return;
    OpenFolder(caption);
    for (const CountOfType& record : records) {
        std::string name;
        // A type that the feature table does not know, or that has no name, is skipped with all
        // its features.
        if (FindFeatureKeyEntry(record.key) == nullptr || !GetFeatureTypeName(record.key, name))
            continue;
        // The total is the number of features gathered, so it also includes any that fail to be
        // written below.
        OpenFolder(name + " (" + std::to_string(record.count) + " total)");
        for (const DescrOfFeature& feature : record.features) {
            // A feature that cannot be written is left out; its folder is closed again.
            CGroupPar* const current = CurrentGroup();
            // Only CResourceException is handled here, and the loop goes on with the next feature.
            // Closing back to the remembered group matters because the failure may come before the
            // feature's folder is open or while it is being filled; otherwise the next feature
            // would be nested in the broken one.
            try {
                WriteFeature(record, feature);
            } catch (const CResourceException&) {
                while (CurrentGroup() != current)
                    Close();
            }
        }
        Close();
    }
    Close();
}

void CTVOutputStream::WriteProteinAnalysis(const CKyMol& molecule, bool reuse,
                                           std::intptr_t itemData) {
    // With reuse, this return comes before the old folder is touched, so its rows stay as they
    // were.
    if (molecule.m_type != CKyBioObj::proteinMolecule || calculations_ == nullptr)
        return;
    const auto length = static_cast<std::uint32_t>(molecule.m_length);
    CProtPar parameters;
    // Both calculations finish before the folder is opened or emptied, so an exception from them
    // leaves the outline unchanged.
    calculations_->CalcProteinParameters(molecule.m_sequence, length, parameters);
    CProtComp composition;
    calculations_->CalcAminoAcidComposition(molecule.m_sequence, length, composition);

    // With reuse, the folder is looked up by its item data, so the caller must pass the same
    // itemData as when it was first written.
    CFolderPar* folder = reuse ? OpenFolder("Analysis", itemData, CompareItemData, ItemDataKey)
                               : OpenFolder("Analysis", itemData);
    // The old rows must go first, or the new tables would be added below them.
    if (reuse)
        EmptyCurrentFolder();

    // One formatter serves all the rows of a table, which is why it is shared. The composition
    // table below has other columns and gets a formatter of its own.
    auto table = std::make_shared<CTabLineParFormatter>(kParameterColumns, kRulesEveryRow);
    AddTabLine("Analysis\tEntire Protein", table, CTabLineParFormatter::kHeaderRow);
    AddTabLine("Length\t" + std::to_string(length) + " aa", table, kPlainRow);
    AddTabLine("Molecular Weight\t" + Fixed(parameters.molecularWeight, 2) + " m.w.", table,
               kPlainRow);
    AddTabLine("1 microgram =\t" + Fixed(parameters.pmolPerMicrogram, 3) + " pMoles", table,
               kPlainRow);
    AddTabLine("Molar Extinction coefficient\t" + std::to_string(parameters.extinction), table,
               kPlainRow);
    // A value of zero or less means there is no figure to show, so the row is dropped; the
    // isoelectric point is treated alike. The other rows are written whatever their value.
    if (parameters.mgMlPerAbsorbance > 0)
        AddTabLine("1 A[280] corr. to\t" + Fixed(parameters.mgMlPerAbsorbance, 2) + " mg/ml", table,
                   kPlainRow);
    AddTabLine("A[280] of 1 mg/ml\t" + Fixed(parameters.absorbanceOfOneMgMl, 2) + " AU", table,
               kPlainRow);
    if (parameters.isoelectricPoint > 0)
        AddTabLine("Isoelectric Point\t" + Fixed(parameters.isoelectricPoint, 2), table, kPlainRow);
    AddTabLine("Charge at pH 7\t" + Fixed(parameters.chargeAtPh7, 2), table, kPlainRow);
    // Gives up only this method's reference; a formatter lives on for as long as something else
    // still shares it.
    table.reset();

    AddLine("");

    table = std::make_shared<CTabLineParFormatter>(kCompositionColumns, kRulesWhereAsked);
    AddTabLine("Amino Acid(s)\tNumber count\t% by weight\t% by frequency", table,
               CTabLineParFormatter::kHeaderRow);
    // Group figures are sums over single residues, so the acidic row equals the D and E rows added
    // together, apart from rounding to two decimals.
    for (const ResidueGroup& group : kResidueGroups) {
        AddTabLine(CompositionRow(group.name, SumResidueCounts(composition.counts, group.letters),
                                  SumResidueValues(composition.percentByWeight, group.letters),
                                  SumResidueValues(composition.percentByFrequency, group.letters)),
                   table, kPlainRow);
    }
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        // The formatter was made with kRulesWhereAsked, so the rows that want a rule ask for it
        // themselves: one above "A Ala", after the groups, and one above "B Asx".
        const bool ruled = i == kFirstRuledResidue || i == kSecondRuledResidue;
        AddTabLine(
            CompositionRow(kResidueNames[i], composition.counts[i], composition.percentByWeight[i],
                           composition.percentByFrequency[i]),
            table, ruled ? CTabLineParFormatter::kLineAbove : kPlainRow);
    }
    table.reset();
    Close();
    // Close only ends the writing into the folder. Setting its caption had opened it on screen, so
    // it is collapsed here as a separate step, once its rows are in.
    folder->SetState(stateClosed);
}

}  // namespace textview
