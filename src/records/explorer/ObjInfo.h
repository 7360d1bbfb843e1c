#pragma once

#include <cstdint>
#include <string>

#include "moldata/archive/RhObject.h"

class CRhArchive;

// The kinds of object the explorer shows.
enum ExplorerObjectType : std::int32_t {
    objMainSet = 1,
    objAssembly = 2,
    objFragment = 3,
    objFragmentInContig = 4,
    objFragmentUnassembled = 5,
    objFragmentNotParticipated = 6,
    objContig = 7,
    objContigItem = 8,
};

// Whether a type names a fragment: in the main list, in a contig, or listed by an assembly.
constexpr bool IsFragmentType(std::int32_t type) {
    return type >= objFragment && type <= objFragmentNotParticipated;
}

// Whether a type names a contig: in an assembly's list or as an item of its own.
constexpr bool IsContigType(std::int32_t type) {
    return type == objContig || type == objContigItem;
}

// The noun of a type: "fragment", "assemblies", ... ; capitalised: "Fragment", "Assemblies".
std::string GetItemTypeNoun(std::int32_t type, bool plural, bool capitalise);

// The explorer's descriptor of a project object: its name, id, type and the id of its parent.
// The project keeps lists of them in its tree nodes and contigs; whoever acts on one looks the
// object up by id at that moment.
class CObjInfo : public CObject {
    RH_OBJECT(CObjInfo, CObject)

public:
    CObjInfo() = default;
    CObjInfo(std::string name, std::int32_t id, std::int32_t type, std::int32_t parent)
        : m_name(std::move(name)), m_id(id), m_type(type), m_parent(parent) {}
    CObjInfo(const CObjInfo&) = default;
    CObjInfo& operator=(const CObjInfo&) = default;

    std::string GetName() const { return m_name; }
    std::int32_t GetType() const { return m_type; }

    void Exchange(CRhArchive& ar);

    bool operator==(const CObjInfo& other) const {
        return m_name == other.m_name && m_id == other.m_id && m_type == other.m_type &&
               m_parent == other.m_parent;
    }

    std::string m_name;
    std::int32_t m_id = 0;
    std::int32_t m_type = 0;
    std::int32_t m_parent = -1;
};
