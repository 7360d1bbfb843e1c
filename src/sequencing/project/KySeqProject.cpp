#include "sequencing/project/KySeqProject.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/core/AppServices.h"
#include "explorer/core/ObjInfo.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/contig/KySeqFragPos.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace {

CKySeqFrag* FindIn(const CKySeqFragList::Fragments* list, const auto& matches) {
    if (list == nullptr) {
        return nullptr;
    }
    const auto found =
        std::find_if(list->begin(), list->end(), [&](const auto& frag) { return matches(*frag); });
    return found != list->end() ? found->get() : nullptr;
}

}  // namespace

CKySeqProject::CKySeqProject() {
    if (HasAppServices()) {
        m_settings = GetAppServices().GetAssemblySettings();
    }
}

CKySeqProject::~CKySeqProject() = default;

std::int32_t CKySeqProject::NextObjectId() {
    return ++m_last_id;
}

void CKySeqProject::SetModified() {
    if (HasAppServices()) {
        GetAppServices().SetProjectDocModified(true);
    }
}

// --- Lookups -----------------------------------------------------------------------------------

CKySeqFragList::Fragments* CKySeqProject::GetFragmentList() const {
    return m_fragments != nullptr ? &m_fragments->m_fragments : nullptr;
}

CKySeqFrag* CKySeqProject::FindFragmentByKey(std::int32_t key) const {
    return FindIn(GetFragmentList(), [key](const CKySeqFrag& f) { return f.m_key == key; });
}

CKySeqFrag* CKySeqProject::FindFragmentForPlacement(const CKySeqFragPos& placement) const {
    return FindIn(GetFragmentList(),
                  [&placement](const CKySeqFrag& f) { return f.m_id == placement.m_id; });
}

CKySeqFrag* CKySeqProject::FindFragmentByName(const std::string& name, bool projectFirst) const {
    if (!projectFirst) {
        return nullptr;
    }
    return FindIn(GetFragmentList(), [&name](const CKySeqFrag& f) { return f.m_name == name; });
}

CKySeqFrag* CKySeqProject::FindFragmentById(const std::string& id, bool projectFirst) const {
    if (!projectFirst) {
        return nullptr;
    }
    return FindIn(GetFragmentList(), [&id](const CKySeqFrag& f) { return f.m_id == id; });
}

CKySeqFrag* CKySeqProject::FindFragmentByInfo(const CObjInfo& info) const {
    return FindFragmentById(std::to_string(info.m_id), true);
}

CKyContig* CKySeqProject::FindContigByName(const std::string& /*name*/) const {
    return nullptr;
}

CKyContig* CKySeqProject::FindContigById(const std::string& /*id*/) const {
    return nullptr;
}

CKyContig* CKySeqProject::FindContigByInfo(const CObjInfo& info) const {
    return FindContigById(std::to_string(info.m_id));
}

// --- Changes -----------------------------------------------------------------------------------

bool CKySeqProject::AddFragment(std::unique_ptr<CKySeqFrag> fragment, std::int32_t index) {
    if (fragment == nullptr) {
        return false;
    }
    if (m_fragments != nullptr && FindFragmentByName(fragment->m_name, true) != nullptr) {
        const std::string base = fragment->m_name;
        std::string name;
        std::uint32_t n = 2;
        for (;; ++n) {
            if (n == 0) {
                return false;  // every number taken
            }
            name = base + " (" + std::to_string(n) + ")";
            if (FindFragmentByName(name, true) == nullptr) {
                break;
            }
        }
        fragment->m_name = name;
    }
    if (m_fragments == nullptr) {
        m_fragments = std::make_unique<CKySeqFragList>();
    }
    fragment->SetFromContig(0);
    CKySeqFragList::Fragments& list = m_fragments->m_fragments;
    const bool append = index < 0 || static_cast<std::size_t>(index) >= list.size();
    const auto at = append ? list.end() : list.begin() + index;
    list.insert(at, std::move(fragment));
    SetModified();
    return true;
}
