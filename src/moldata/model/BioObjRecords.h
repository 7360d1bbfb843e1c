#pragma once

// The small records of a biological object: an author or owner address, a user-defined field,
// and the definition of a user field as the suite's database keeps it.

#include <cstdint>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"

// One author or owner address record.
class CCreatorData : public CObject {
    RH_OBJECT(CCreatorData, CObject)

public:
    CCreatorData() = default;
    CCreatorData(const CCreatorData& other) = default;
    CCreatorData& operator=(const CCreatorData& other) = default;

    void Clear();
    void CopyFrom(const CCreatorData& other) { *this = other; }

    // Appends the record as coded lines (marker 255, one line per non-empty member, marker 50).
    void WriteCoded(std::vector<std::string>& lines) const;

    void Exchange(CRhArchive& ar);

    // Declared and stored in this order.
    std::string m_address1;
    std::string m_address2;
    std::string m_address3;
    std::string m_address4;
    std::string m_email;
    std::string m_fax;
    std::string m_ftp;
    std::string m_name;
    std::string m_phone;
    std::string m_www;
};

// One user-defined field of a biological object: a name, a type number and its values.
class CUserField : public CObject {
    RH_OBJECT(CUserField, CObject)

public:
    CUserField() = default;
    CUserField(std::string name, std::int32_t type) : m_name(std::move(name)), m_type(type) {}
    CUserField(const CUserField& other) = default;
    CUserField& operator=(const CUserField& other) = default;

    // True when the type is not 2 and there are no values.
    bool IsEmpty() const;
    // Same name and type, and each value list holds every value of the other.
    bool IsEqual(const CUserField& other) const;

    // Appends the field as coded lines (marker 254, name, type, values, marker 50).
    void WriteCoded(std::vector<std::string>& lines) const;

    void Exchange(CRhArchive& ar);

    std::string m_name;
    std::int32_t m_type = 0;
    std::vector<std::string> m_values;
};

// The definition of a user field as the suite's database keeps it; kept and written back only.
class CKyFieldDef : public CObject {
    RH_OBJECT(CKyFieldDef, CObject)

public:
    // False when the type is not 2 and the first list is empty.
    bool HasContent() const;

    void Exchange(CRhArchive& ar);

    // Declared and stored in this order.
    std::string m_text_a;
    std::string m_text_b;
    std::int32_t m_type = 0;
    std::int32_t m_number_a = 0;
    std::vector<std::uint16_t> m_words_a;
    std::int32_t m_number_b = 0;
    std::int32_t m_number_c = 0;
    std::vector<std::string> m_list_a;
    std::vector<std::string> m_list_b;
    std::vector<std::uint16_t> m_words_b;
};
