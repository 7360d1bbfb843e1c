#pragma once

// The root of the molecule database's objects: identifiers, name, description, free texts and
// the creation and modification stamps.

#include <string>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhXDataWrapper.h"
#include "moldata/dbtime/DBTime.h"

class CKyDBObj : public CObject {
    RH_OBJECT(CKyDBObj, CObject)

public:
    CKyDBObj() = default;

    // All texts empty, both stamps 0 (never stamped).
    void Clear();
    // Clear, then the texts and stamps of `other`.
    void CopyFrom(const CKyDBObj& other);

    void Exchange(CRhArchive& ar);

    std::string m_id;  // a project fragment keeps its key here as decimal text
    std::string m_name;
    std::string m_alt_id;
    std::string m_description;
    std::string m_text1;
    std::string m_text2;
    std::string m_text3;
    DBTime m_created = 0;
    DBTime m_modified = 0;

protected:
    CKyDBObj(const CKyDBObj&) = default;
    CKyDBObj& operator=(const CKyDBObj&) = default;
};

// Stands in for an object of an unknown class derived from CKyDBObj: the known part, and the
// unknown outer layers kept for writing back.
class CKyDBObj_wrapper : public CKyDBObj {
    RH_OBJECT(CKyDBObj_wrapper, CKyDBObj)

public:
    CRhXDataWrapper m_xdata{CRhXDataWrapper::keepOne};
};
