#pragma once

// The base of every database object that carries a sequence (molecules, enzymes, oligos,
// patterns): its kind, keywords, comment and reference lines, user fields, author and owner.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/model/BioObjRecords.h"
#include "moldata/model/KyDBObj.h"

class CKyBioObj : public CKyDBObj {
    RH_OBJECT(CKyBioObj, CKyDBObj)

public:
    // Bio-object types.
    static constexpr std::int32_t nucleotideMolecule = 1;
    static constexpr std::int32_t proteinMolecule = 2;
    static constexpr std::int32_t enzyme = 3;
    static constexpr std::int32_t oligo = 4;
    static constexpr std::int32_t pattern = 9;
    // Sequence kinds.
    static constexpr std::int32_t nucleotides = 0;
    static constexpr std::int32_t aminoAcids = 2;

    CKyBioObj() = default;
    // An object of the given bio-object type; the types 2, 6, 10 and 11 hold amino acids.
    explicit CKyBioObj(std::int32_t type);
    CKyBioObj(const CKyBioObj&) = delete;
    CKyBioObj& operator=(const CKyBioObj&) = delete;

    // Empties the texts, lists, user fields and both records; keeps the type and sequence kind.
    void Clear();
    // Clear, then copies of everything `other` holds, type and sequence kind included.
    void CopyFrom(const CKyBioObj& other);

    bool IsProtein() const { return m_seq_kind == aminoAcids; }

    // Appends the object's block of coded lines (marker 511, its members, the author and owner
    // records, the user fields, marker 50); empty texts and lists make no line. The enzyme, oligo
    // and pattern blocks embed it.
    void WriteCoded(std::vector<std::string>& lines) const;

    void Exchange(CRhArchive& ar);

    std::int32_t m_type = 0;
    std::int32_t m_seq_kind = nucleotides;
    std::vector<std::string> m_keywords;
    std::vector<std::string> m_comments;
    std::vector<std::string> m_reference_lines;  // kept as read, in the database's own format
    std::vector<std::unique_ptr<CUserField>> m_user_fields;
    CCreatorData m_author;
    CCreatorData m_owner;
};
