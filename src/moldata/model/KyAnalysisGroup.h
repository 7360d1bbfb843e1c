#pragma once

// The results of an analysis run on a molecule: a group with a text, and the analysis group
// proper whose restriction analyses (kind 2) hold one site per enzyme.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/model/KyDBObj.h"
#include "moldata/model/KySite.h"

class CKyAnalysisGroup : public CKyDBObj {
    RH_OBJECT(CKyAnalysisGroup, CKyDBObj)

public:
    CKyAnalysisGroup() = default;
    CKyAnalysisGroup(const CKyAnalysisGroup&) = delete;
    CKyAnalysisGroup& operator=(const CKyAnalysisGroup&) = delete;

    void Exchange(CRhArchive& ar);

    std::string m_group_text;
};

// Stands in for a group of an unknown class derived from CKyAnalysisGroup: the known part, and
// the unknown outer layers kept for writing back.
class CKyAnalysisGroup_wrapper : public CKyAnalysisGroup {
    RH_OBJECT(CKyAnalysisGroup_wrapper, CKyAnalysisGroup)

public:
    CRhXDataWrapper m_xdata{CRhXDataWrapper::keepOne};
};

class CKyAnGroup : public CKyAnalysisGroup {
    RH_OBJECT(CKyAnGroup, CKyAnalysisGroup)

public:
    // A restriction analysis, whose sites are marked on the sequence.
    static constexpr std::int32_t restrictionAnalysis = 2;

    CKyAnGroup() = default;
    CKyAnGroup(std::string groupText, std::int32_t kind, std::int32_t value);

    void Exchange(CRhArchive& ar);

    std::string m_an_text;
    std::int32_t m_an_kind = 1;
    std::int32_t m_an_value = -1;
    std::vector<std::string> m_an_lines;
    std::vector<std::unique_ptr<CKySite>> m_sites;
    std::unique_ptr<CObject> m_an_attachment;
};
