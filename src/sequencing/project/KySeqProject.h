#pragma once

// The model of one open project: its assembly settings, its name, its fragments and the
// persistent counter from which every object id of the project is drawn.

#include <cstdint>
#include <memory>
#include <string>

#include "moldata/archive/RhObject.h"
#include "sequencing/AssemblySettings.h"
#include "sequencing/project/KySeqFragList.h"

class CKyContig;
class CKySeqFrag;
class CKySeqFragPos;
class CObjInfo;

class CKySeqProject : public CObject {
    RH_OBJECT(CKySeqProject, CObject)

public:
    // The format version a project is written in.
    static constexpr float kVersion = 3.0f;

    // An empty project "Untitled" with the application's assembly settings.
    CKySeqProject();
    CKySeqProject(const CKySeqProject&) = delete;
    CKySeqProject& operator=(const CKySeqProject&) = delete;
    ~CKySeqProject() override;

    // Raises the id counter and returns its new value: the first id of a new project is 1.
    std::int32_t NextObjectId();
    // The format version: 3.0, or while a project is being read, the version of its file.
    float GetVersion() const { return m_version; }

    // --- Lookups (null when the project has no fragments yet or nothing matches) ----------

    // The list of all project fragments.
    CKySeqFragList::Fragments* GetFragmentList() const;
    CKySeqFrag* FindFragmentByKey(std::int32_t key) const;
    // The project fragment whose id text equals the placement's.
    CKySeqFrag* FindFragmentForPlacement(const CKySeqFragPos& placement) const;
    // A fragment with that name or id text: with `projectFirst` the project's list is searched
    // first, then the fragment lists of the assemblies; without it only the assemblies'.
    CKySeqFrag* FindFragmentByName(const std::string& name, bool projectFirst) const;
    CKySeqFrag* FindFragmentById(const std::string& id, bool projectFirst) const;
    // The fragment whose id text is the entry's id, project list first.
    CKySeqFrag* FindFragmentByInfo(const CObjInfo& info) const;
    // A contig anywhere in the project.
    CKyContig* FindContigByName(const std::string& name) const;
    CKyContig* FindContigById(const std::string& id) const;
    CKyContig* FindContigByInfo(const CObjInfo& info) const;

    // --- Changes ------------------------------------------------------------------------

    // Adds the fragment before the one at `index` (at the end for -1 or an index past the
    // end), renamed "name (2)", "name (3)", ... when its name is taken. False, with nothing
    // changed, for a null fragment or when no free name is found.
    bool AddFragment(std::unique_ptr<CKySeqFrag> fragment, std::int32_t index = -1);

    CAssemblySettings m_settings;
    std::string m_name = "Untitled";
    float m_version = kVersion;
    std::int32_t m_last_id = 0;   // the last object id handed out
    std::int32_t m_reserved = 0;  // written as 0

private:
    // Marks the project's document modified.
    static void SetModified();

    std::unique_ptr<CKySeqFragList> m_fragments;
};
