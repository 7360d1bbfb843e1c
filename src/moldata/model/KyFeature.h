#pragma once

// One annotated region of a molecule: feature type, label and note, start and end on one strand,
// the location text as read with its segments, and the entry's qualifier lines.
//
// Its members are defined in:
// - KyFeature.cpp: the copy, the archive and the position's text;
// - moldata/features/GBFeatObj.cpp: the feature made from a flat-file feature.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/model/KyDBObj.h"
#include "moldata/model/LocSeg.h"

class CGBFeatObj;

// The label is the base part's m_name, the note its m_description.
class CKyFeature : public CKyDBObj {
    RH_OBJECT(CKyFeature, CKyDBObj)

public:
    CKyFeature() = default;
    // Copies the label, note, type, positions, flags, location text, qualifier lines and
    // segments; the identifiers, free texts, stamps and older-form texts stay empty, and the
    // copy is never unplaced.
    CKyFeature(const CKyFeature& other);
    CKyFeature& operator=(const CKyFeature&) = delete;
    // A feature read from a flat file's feature table, from its finished record: label, type,
    // positions, note, qualifier lines, exactness and location text. Not usable without a start
    // or end (it is then unplaced), with a type outside the feature-type table, or when a
    // one-position feature carries a "/partial" qualifier. It stands with the feature records
    // (features/GBFeatObj.cpp).
    explicit CKyFeature(const CGBFeatObj& record);

    // The start, "(", "c" on the complementary strand else "d", the spare number and ")".
    std::string FormatPosition() const;

    void Exchange(CRhArchive& ar);

    std::int32_t m_feature_type = -1;  // type number of the feature-type table; -1 none
    std::int32_t m_alt_type = -1;
    std::string m_old_label;        // label of an older form of the object
    std::string m_old_note;         // note of an older form of the object
    std::int32_t m_complement = 0;  // 1 on the complementary strand
    std::int32_t m_start = 0;       // 1-based; 0 unknown
    std::int32_t m_end = 0;         // 1-based, inclusive; 0 unknown
    std::int32_t m_imported = 0;
    std::int32_t m_usable = 1;
    std::int32_t m_unplaced = 0;  // not stored
    std::int32_t m_start_exact = 1;
    std::int32_t m_end_exact = 1;
    std::string m_location;  // the location text as read
    std::vector<std::string> m_qualifiers;
    std::vector<std::unique_ptr<CLocSeg>> m_segments;
    std::int32_t m_aux_number = 0;
    std::string m_aux_text1;
    std::string m_aux_text2;
};
