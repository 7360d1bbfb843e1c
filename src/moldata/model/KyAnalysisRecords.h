#pragma once

// Small records of the molecule database that this program only keeps and writes back: an
// analysis description, the parameters of a new molecule, an analysis configuration and a
// database version description.

#include <cstdint>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhXDataWrapper.h"

class CKyAnalysisDescription : public CObject {
    RH_OBJECT(CKyAnalysisDescription, CObject)

public:
    void Exchange(CRhArchive& ar) {
        ar.XMember(m_ad_text1).XMember(m_ad_text2).XMember(m_ad_text3).XMember(m_ad_text4);
    }

    std::string m_ad_text1;
    std::string m_ad_text2;
    std::string m_ad_text3;
    std::string m_ad_text4;
};

// Stands in for an object of an unknown class derived from CKyAnalysisDescription: the known
// part, and the unknown outer layers kept for writing back.
class CKyAnalysisDescription_wrapper : public CKyAnalysisDescription {
    RH_OBJECT(CKyAnalysisDescription_wrapper, CKyAnalysisDescription)

public:
    CRhXDataWrapper m_xdata{CRhXDataWrapper::keepOne};
};

class CKyNewMolParams : public CObject {
    RH_OBJECT(CKyNewMolParams, CObject)

public:
    void Exchange(CRhArchive& ar) {
        ar.XMember(m_np_text1).XMember(m_np_text2).XMember(m_np_text3);
        ar.XMember(m_np_value1).XMember(m_np_value2).XMember(m_np_value3).XMember(m_np_value4);
    }

    std::string m_np_text1;
    std::string m_np_text2;
    std::string m_np_text3;
    std::int32_t m_np_value1 = 0;
    std::int32_t m_np_value2 = 0;
    std::int32_t m_np_value3 = 0;
    std::int32_t m_np_value4 = 0;
};

class CKyAnConfig : public CObject {
    RH_OBJECT(CKyAnConfig, CObject)

public:
    void Exchange(CRhArchive& ar) { ar.XMember(m_config_text).XWordArray(m_config_words); }

    std::string m_config_text;
    std::vector<std::uint16_t> m_config_words;
};

class CKyMolDBVersionDescription : public CObject {
    RH_OBJECT(CKyMolDBVersionDescription, CObject)

public:
    void Exchange(CRhArchive& ar) {
        ar.XMember(m_version_value1).XMember(m_version_value2);
        ar.XMember(m_version_text1).XMember(m_version_text2);
    }

    std::int32_t m_version_value1 = 0;
    std::int32_t m_version_value2 = 0;
    std::string m_version_text1;
    std::string m_version_text2;
};
