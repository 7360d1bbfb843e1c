/*
 * Turns a sequence fragment into the headings, folders and lines of a text outline. WriteFragment
 * drives the work: it empties the range list, sorts the features by map visibility and type, then
 * calls the section writers in the order in which the outline shows them. Sections without data
 * are left out, and a writer closes the folders it opened, so the next section starts at the same
 * level. WriteFeature adds to the shared range list and derives the item data from the new entry's
 * index, so features are numbered in the order written, which can differ from their order in the
 * fragment.
 */
#include "fragwin/model/FragmentOutline.h"

#include <algorithm>

#include "moldata/features/FeatureTypeTable.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/util/Utilities.h"

namespace fragwin {

namespace {

// Feature types whose presence the general description notes.
constexpr std::int32_t kInitiatorMethionine = 246;
constexpr std::int32_t kNonTerminal = 247;
// FeatureIndexOf turns 0 into -1, so this value can never be taken for the number of a feature;
// those start at 1.
constexpr std::intptr_t kPlainItemData = 0;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// Decides whether the Standard Fields folder is opened at all. A field newly written by
// WriteStandardFields has to be tested here too, or a fragment that has only that field would not
// show it. Common names and source lines need no test, as they are written only beside an organism
// or a source database.
bool AnyStandardField(const CKySeqFrag& f) {
    const bool anyText = !f.m_origdb.empty() || !f.m_division.empty() || !f.m_data_class.empty() ||
                         !f.m_nid.empty() || !f.m_date.empty() || !f.m_source.empty();
    const bool anyList = !f.m_keywords.empty() || !f.m_accessions.empty() ||
                         !f.m_organisms.empty() || !f.m_organelles.empty() ||
                         !f.m_lineage.empty() || !f.m_gene_names.empty() || !f.m_db_refs.empty();
    return anyText || anyList;
}

// "Organism(s): " and each organism, with its common name in parentheses when the list of
// common names reaches that far.
std::string OrganismLine(const std::vector<std::string>& organisms,
                         const std::vector<std::string>& commonNames) {
    // With organisms "Homo sapiens" and "Mus musculus" and the single common name "human" the line
    // reads "Organism(s): Homo sapiens(human); Mus musculus". The two lists are matched by index,
    // so a common name must stand at the position of its organism.
    std::string line = "Organism(s): ";
    for (std::size_t i = 0; i < organisms.size(); ++i) {
        if (i > 0)
            line += "; ";
        line += organisms[i];
        if (i < commonNames.size())
            line += "(" + commonNames[i] + ")";
    }
    return line;
}

}  // namespace

// One feature type present in the fragment, with its features in list order.
struct CXTVOutputFragStream::CountOfType {
    std::int32_t type;
    // Equals features.size(): it starts at 1 with the first feature and grows with each one added.
    std::int32_t count;
    // Borrowed from the fragment's own feature list, so a record must not outlive the fragment or
    // a change of that list.
    std::vector<const CKyFeature*> features;
};

void AddJoinedListLine(textview::CBaseTVOutputStream& out, const std::vector<std::string>& list,
                       std::string_view label) {
    // Returning before the label is built lets callers pass a list without testing it; no bare
    // label appears.
    if (list.empty())
        return;
    std::string line(label);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            line += "; ";
        line += list[i];
    }
    out.AddFormattedLine(line);
}

void CXTVOutputFragStream::WriteFragment(const CKySeqFrag& fragment) {
    // Item data are indexes into this list, so it must start empty: numbers kept from an earlier
    // outline do not fit the new one.
    features_.clear();
    AddLineEx(fragment.m_name + " (" + Number(fragment.CountBases()) + ")", textview::kHeadingFont,
              textview::kHeadingIcon1, textview::kHeadingIcon2, textview::kHeadingItemData);

    std::vector<CountOfType> mapped;
    std::vector<CountOfType> unmapped;
    for (const auto& feature : fragment.m_features) {
        // A feature goes into exactly one of the two groups, so it is written, and numbered, at
        // most once.
        std::vector<CountOfType>& records = feature->m_usable != 0 ? mapped : unmapped;
        // A linear search keeps the types in the order of their first appearance. Features of
        // types 5, 9, 5 give a record for 5 with two features, then one for 9 with one.
        const auto found = std::find_if(
            records.begin(), records.end(),
            [&](const CountOfType& record) { return record.type == feature->m_feature_type; });
        if (found != records.end()) {
            ++found->count;
            found->features.push_back(feature.get());
        } else {
            records.push_back({feature->m_feature_type, 1, {feature.get()}});
        }
    }

    // Both groups are passed because a feature that the map does not show can still call for a
    // note.
    WriteGeneralDescription(fragment, mapped, unmapped);
    if (!fragment.m_comments.empty()) {
        OpenFolder("Comments");
        for (const std::string& comment : fragment.m_comments)
            AddFormattedLine(comment);
        Close();
    }
    if (!fragment.m_user_fields.empty()) {
        OpenFolder("Proprietary Fields");
        for (const auto& field : fragment.m_user_fields)
            AddJoinedListLine(*this, field->m_values, field->m_name + ": ");
        Close();
    }
    if (AnyStandardField(fragment))
        WriteStandardFields(fragment);
    if (!fragment.m_reference_lines.empty()) {
        OpenFolder("References");
        for (const std::string& reference : fragment.m_reference_lines)
            AddFormattedLine(reference);
        Close();
    }
    WriteProteinAnalysis(fragment, false, kPlainItemData);
    // The mapped features are written first and so take the lower numbers in the range list;
    // swapping these two calls would renumber the features.
    WriteFeatureSection("Feature Map", mapped);
    WriteFeatureSection("Imported Features Not Shown on Map", unmapped);
    WriteChromatogramData(fragment);
}

void CXTVOutputFragStream::WriteGeneralDescription(const CKySeqFrag& fragment,
                                                   const std::vector<CountOfType>& mapped,
                                                   const std::vector<CountOfType>& unmapped) {
    OpenFolder("General Description");
    // A fragment of neither kind gets no line for its type and length.
    if (fragment.m_seq_kind == CKyBioObj::nucleotides) {
        AddFormattedLine(std::string(fragment.m_rna != 0 ? "RNA" : "DNA") + " " +
                         (fragment.m_linear != 0 ? "Linear" : "Circular") + " " +
                         Number(fragment.CountBases()) + " BP");
    } else if (fragment.m_seq_kind == CKyBioObj::aminoAcids) {
        AddFormattedLine("Protein " + Number(fragment.CountBases()) + " AA");
    }
    if (!fragment.m_description.empty())
        AddFormattedLine(fragment.m_description);
    // A time of 0 counts as not set, and its line is left out.
    if (fragment.m_created != 0)
        AddFormattedLine("Creation Date: " + DBTimeText(fragment.m_created));
    if (fragment.m_modified != 0)
        AddFormattedLine("Last Modification Date: " + DBTimeText(fragment.m_modified));
    AddLabeledLine(*this, "Author: ", fragment.m_author.m_name);
    AddLabeledLine(*this, "Original Author: ", fragment.m_owner.m_name);

    // The flags are gathered over all features first, so a note appears once however many features
    // ask for it.
    bool initiator = false;
    bool firstNotTerminus = false;
    bool lastNotTerminus = false;
    for (const std::vector<CountOfType>* records : {&mapped, &unmapped}) {
        for (const CountOfType& record : *records) {
            for (const CKyFeature* feature : record.features) {
                initiator |= feature->m_feature_type == kInitiatorMethionine;
                if (feature->m_feature_type != kNonTerminal)
                    continue;
                // Positions are 1-based, so the feature must cover position 1 alone, or the last
                // position alone. In a sequence of length 120, a feature at 120 to 120 sets the
                // second flag, while one at 118 to 120 sets neither. With a length of 1, one
                // feature sets both.
                firstNotTerminus |= feature->m_start == 1 && feature->m_end == 1;
                lastNotTerminus |=
                    feature->m_start == fragment.m_length && feature->m_end == fragment.m_length;
            }
        }
    }
    if (initiator)
        AddFormattedLine("Note: The sequence is known to start with an initiator methionine");
    if (firstNotTerminus)
        AddFormattedLine(
            "Note: the first position of the sequence is not the N-terminus of the complete "
            "molecule");
    if (lastNotTerminus)
        AddFormattedLine(
            "Note: the last position of the sequence is not the C-terminus of the complete "
            "molecule");
    Close();
}

void CXTVOutputFragStream::WriteStandardFields(const CKySeqFrag& fragment) {
    OpenFolder("Standard Fields");
    AddJoinedListLine(*this, fragment.m_keywords, "Keywords: ");
    // The source lines belong to the database name and are not written without it.
    if (!fragment.m_origdb.empty()) {
        AddFormattedLine("Original Source Database:" + fragment.m_origdb);
        for (const std::string& line : fragment.m_origdbsrclines)
            AddFormattedLine(line);
    }
    AddLabeledLine(*this, "Division: ", fragment.m_division);
    AddLabeledLine(*this, "Dataclass: ", fragment.m_data_class);
    AddJoinedListLine(*this, fragment.m_accessions, "Original Accession Number(s): ");
    AddLabeledLine(*this, "Unique Identifier in the Original DB: ", fragment.m_nid);
    AddLabeledLine(*this, "Modification Date in the Original DB: ", fragment.m_date);
    AddLabeledLine(*this, "Sequence Source: ", fragment.m_source);
    // OrganismLine returns its label even for an empty list, so the test has to be made here.
    if (!fragment.m_organisms.empty())
        AddFormattedLine(OrganismLine(fragment.m_organisms, fragment.m_common_names));
    AddJoinedListLine(*this, fragment.m_organelles, "Organella: ");
    AddJoinedListLine(*this, fragment.m_lineage, "Taxonomy: ");
    AddJoinedListLine(*this, fragment.m_gene_names, "Associated Genes: ");
    if (!fragment.m_db_refs.empty()) {
        AddFormattedLine("Database Links: ");
        for (const std::string& link : fragment.m_db_refs)
            AddFormattedLine(link);
    }
    // The nested folder needs both identifiers. It is closed before the outer one, as folders
    // close in reverse order of opening.
    if (!fragment.m_id.empty() && !fragment.m_alt_id.empty()) {
        OpenFolder("SSBM Specifics");
        AddFormattedLine("UID: " + fragment.m_id);
        AddFormattedLine("Accession: " + fragment.m_alt_id);
        Close();
    }
    Close();
}

void CXTVOutputFragStream::WriteFeatureSection(std::string_view caption,
                                               const std::vector<CountOfType>& records) {
    if (records.empty())
        return;
    OpenFolder(caption);
    for (const CountOfType& record : records) {
        // A type that the table does not know is passed over with all its features: they get no
        // lines and no entry in the range list.
        const FeatureTypeEntry* entry = FindFeatureKeyEntry(record.type);
        if (entry == nullptr)
            continue;
        // Building a std::string from a null pointer is undefined, so a missing display name
        // becomes empty text.
        const std::string name = entry->display_name != nullptr ? entry->display_name : "";
        OpenFolder(name + ": (" + Number(record.count) + " total)");
        for (const CKyFeature* feature : record.features)
            WriteFeature(*feature);
        Close();
    }
    Close();
}

void CXTVOutputFragStream::WriteFeature(const CKyFeature& feature) {
    // The range is stored before the folder is tried, so the item data is valid even if the folder
    // fails. The first feature has index 0 and item data 1.
    features_.push_back({feature.m_start, feature.m_end});
    const std::intptr_t item = FeatureItemData(features_.size() - 1);
    // Remembers whether a Close is due. Closing after a failed open would close the type's folder
    // instead, and the features that follow would land one level too high.
    bool opened = false;
    try {
        OpenFolder(feature.m_name, item);
        opened = true;
    } catch (const textview::CResourceException&) {
        // The feature's lines go into its type's folder.
        ++folderFailures_;
    }
    AddLine("Start: " + Number(feature.m_start) + " End: " + Number(feature.m_end), item);
    // A zero flag marks an end that is not exact; the two ends are reported independently.
    if (feature.m_start_exact == 0)
        AddLine("Feature extends beyond the specified start point", item);
    if (feature.m_end_exact == 0)
        AddLine("Feature extends beyond the specified end point", item);
    if (!feature.m_description.empty())
        AddLine(feature.m_description, item);
    if (!feature.m_location.empty()) {
        AddLine("Original location description:", item);
        AddLine(feature.m_location, item);
    }
    if (!feature.m_qualifiers.empty()) {
        AddLine("Qualifiers:", item);
        for (const std::string& qualifier : feature.m_qualifiers)
            AddLine(qualifier, item);
    }
    if (opened)
        Close();
}

void CXTVOutputFragStream::WriteChromatogramData(const CKySeqFrag& fragment) {
    if (!fragment.HasChromatogram())
        return;
    OpenFolder("Chromatogram Data");
    AddLabeledLine(*this, "Gel File Name: ", fragment.m_gel_name);
    if (fragment.m_run_start != 0)
        AddFormattedLine("Start date of the gel run: " + DBTimeText(fragment.m_run_start));
    if (fragment.m_run_stop != 0)
        AddFormattedLine("Stop date of the gel run: " + DBTimeText(fragment.m_run_stop));
    const auto& s = fragment.m_signal;
    // The four signals are stored in the order A, C, G, T.
    AddFormattedLine("Scaling factors for the average signals: A: " + Number(s[0]) +
                     ", C: " + Number(s[1]) + ", G: " + Number(s[2]) + ", T: " + Number(s[3]));
    Close();
}

}  // namespace fragwin
