#pragma once

// The list of all fragments of a project, as the payload of the project tree's root node.

#include <memory>
#include <vector>

#include "moldata/archive/RhObject.h"
#include "sequencing/fragment/KySeqFrag.h"

class CKySeqFragList : public CObject {
    RH_OBJECT(CKySeqFragList, CObject)

public:
    using Fragments = std::vector<std::unique_ptr<CKySeqFrag>>;

    CKySeqFragList() = default;
    CKySeqFragList(const CKySeqFragList&) = delete;
    CKySeqFragList& operator=(const CKySeqFragList&) = delete;

    Fragments m_fragments;
};
