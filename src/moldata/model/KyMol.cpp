/*
 * Builds, empties, copies and archives a molecule on top of its CKyBioObj part, and replaces
 * matching analysis groups when one is added. The sequence and m_length are separate members: the
 * constructor that takes a sequence sets both, Clear empties the sequence but keeps the length,
 * and Exchange stores each by itself. Code that changes one must therefore look after the other.
 */
#include "moldata/model/KyMol.h"

#include "moldata/model/ArchiveHelpers.h"

using model_archive::XOwnedList;
using model_archive::XStrings;

CKyMol::CKyMol() : CKyBioObj(nucleotideMolecule) {}

CKyMol::CKyMol(std::int32_t type) : CKyBioObj(type), m_linear(type == proteinMolecule ? 1 : 0) {}

CKyMol::CKyMol(std::int32_t type, std::string sequence, std::string id, std::string name)
    : CKyMol(type) {
    m_sequence = std::move(sequence);
    // The length is taken after the move, from the member, because the parameter no longer holds
    // the text; it must fit in 32 bits.
    m_length = static_cast<std::int32_t>(m_sequence.size());
    m_id = std::move(id);
    m_name = std::move(name);
    m_xdata.Reset();
}

CKyMol::CKyMol(const CKyMol& other) : CKyBioObj() {
    // The base starts with type 0; CopyFrom then brings the type and sequence kind of the other
    // molecule.
    CopyFrom(other);
}

void CKyMol::Clear() {
    CKyBioObj::Clear();
    m_features.clear();
    m_features_left_out = 0;
    m_stated_length = -1;
    m_sequence.clear();
    m_accessions.clear();
    m_gene_lines.clear();
    m_origdbsrclines.clear();
    m_db_refs.clear();
    m_gene_names.clear();
    m_organisms.clear();
    m_common_names.clear();
    m_organism_text.clear();
    m_organelles.clear();
    m_lineage.clear();
    m_orvlspecifics.clear();
    m_analysis_groups.clear();
    m_analysis_name.clear();
    m_analysis_id.clear();
    m_spare_list1.clear();
    m_spare_list2.clear();
    m_xdata.Invalidate();
}

void CKyMol::CopyFrom(const CKyMol& other) {
    if (this == &other) {
        return;
    }
    Clear();
    CKyBioObj::CopyFrom(other);
    m_linear = other.m_linear;
    m_rna = other.m_rna;
    m_length = other.m_length;
    for (const auto& feature : other.m_features) {
        // CKyFeature's copy constructor decides what survives: the copied features have no
        // identifiers, stamps or older-form texts, and are not marked unplaced.
        m_features.push_back(std::make_unique<CKyFeature>(*feature));
    }
    m_sequence = other.m_sequence;
    m_origdb = other.m_origdb;
    m_data_class = other.m_data_class;
    m_nid = other.m_nid;
    m_date = other.m_date;
    m_source = other.m_source;
    m_division = other.m_division;
    m_ssbm_value = other.m_ssbm_value;
    m_accessions = other.m_accessions;
    m_gene_lines = other.m_gene_lines;
    m_origdbsrclines = other.m_origdbsrclines;
    m_db_refs = other.m_db_refs;
    m_gene_names = other.m_gene_names;
    m_organisms = other.m_organisms;
    m_common_names = other.m_common_names;
    m_organism_text = other.m_organism_text;
    m_organelles = other.m_organelles;
    m_lineage = other.m_lineage;
    m_orvlspecifics = other.m_orvlspecifics;
    m_xdata.Copy(other.m_xdata);
}

void CKyMol::TruncateToLength() {
    // Zero and negative lengths are handled before the cast, which would turn a negative value
    // into a huge size. With length 5, "ACGTACGT" becomes "ACGTA"; a sequence shorter than the
    // length stays as it is and is not padded.
    if (m_length <= 0) {
        m_sequence.clear();
    } else if (static_cast<std::size_t>(m_length) < m_sequence.size()) {
        m_sequence.resize(static_cast<std::size_t>(m_length));
    }
}

void CKyMol::AddAnGroup(std::unique_ptr<CKyAnGroup> group) {
    if (group == nullptr) {
        return;
    }
    // Old matches go before the new group is appended, so it cannot remove itself and ends up last
    // in the list. Groups of other classes fail the cast and stay, even with the same text.
    std::erase_if(m_analysis_groups, [&group](const std::unique_ptr<CKyAnalysisGroup>& old) {
        const auto* same = dynamic_cast<const CKyAnGroup*>(old.get());
        return same != nullptr && same->m_an_kind == group->m_an_kind &&
               same->m_group_text == group->m_group_text;
    });
    m_analysis_groups.push_back(std::move(group));
}

void CKyMol::AddAnalysisGroup(std::unique_ptr<CKyAnalysisGroup> group) {
    if (group == nullptr) {
        return;
    }
    // Here the class and kind do not count: a CKyAnGroup with the same text is removed too.
    std::erase_if(m_analysis_groups, [&group](const std::unique_ptr<CKyAnalysisGroup>& old) {
        return old->m_group_text == group->m_group_text;
    });
    m_analysis_groups.push_back(std::move(group));
}

void CKyMol::Exchange(CRhArchive& ar) {
    // Clear keeps values such as m_linear and m_date, but each of those is overwritten by the
    // reads below.
    if (ar.IsLoading()) {
        Clear();
    }
    ar.XObjectByClass(&CKyBioObj::Runtime(), *this);
    ar.XMember(m_linear).XMember(m_rna).XMember(m_length);
    XOwnedList(ar, m_features);
    ar.XMember(m_sequence).XMember(m_origdb).XMember(m_data_class);
    ar.XStringList(m_accessions);
    ar.XMember(m_nid).XMember(m_date).XMember(m_source);
    ar.XStringList(m_gene_lines);
    ar.XMember(m_ssbm_value);
    ar.XStringList(m_db_refs);
    ar.XMember(m_division);
    ar.XStringList(m_gene_names).XStringList(m_organisms).XStringList(m_common_names);
    ar.XStringList(m_organelles).XStringList(m_lineage);
    XOwnedList(ar, m_analysis_groups);
    // Groups of members added later; older files end before one of them.
    if (!ar.IsEndOfObject()) {
        ar.XStringList(m_analysis_name).XStringList(m_analysis_id);
        if (!ar.IsEndOfObject()) {
            ar.XStringList(m_origdbsrclines).XStringList(m_orvlspecifics);
            if (!ar.IsEndOfObject()) {
                ar.XStringList(m_spare_list1).XStringList(m_spare_list2);
            }
        }
    }
    // Whatever a newer program wrote after them.
    ar.XData(m_xdata);
}
