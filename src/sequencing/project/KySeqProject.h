#pragma once

// The model of one open project: its assembly settings, its name, its tree of fragments and
// assemblies, its format version and the persistent counter from which every object id of
// the project is drawn.

#include <cstdint>
#include <memory>
#include <string>

#include "moldata/archive/RhObject.h"
#include "platform/ByteStream.h"
#include "sequencing/AssemblySettings.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqFragList.h"

class CAssemblyJob;
class CKyContig;
class CKySeqFrag;
class CKySeqFragPos;
class CObjInfo;
class CRhArchive;

class CKySeqProject : public CObject {
    RH_OBJECT(CKySeqProject, CObject)

public:
    // The format version a project is written in.
    static constexpr float kVersion = 3.0f;
    // The name of the project's main set, as assembly jobs give it.
    static constexpr char kMainSetName[] = "MAIN";

    // An empty project "Untitled" with the application's assembly settings and no tree yet.
    CKySeqProject();
    CKySeqProject(const CKySeqProject&) = delete;
    CKySeqProject& operator=(const CKySeqProject&) = delete;
    ~CKySeqProject() override;

    // The archive record "SequencingProject": version, id counter, a reserved number, the tree,
    // the settings and the name. Reading replaces the tree; while it reads, the application's
    // services must give this project as the open one (its contigs copy its fragments).
    void Exchange(CRhArchive& ar);

    // Raises the id counter and returns its new value: the first id of a new project is 1.
    std::int32_t NextObjectId();
    // The format version: 3.0, or while a project is being read, the version of its file.
    float GetVersion() const { return m_version; }
    // The root of the tree; null until the first fragment is added or the project is read or
    // written.
    CAssemblyTree* GetAssemblyTree() const { return m_root.get(); }

    // --- Lookups (null without a tree or a match) -----------------------------------------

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
    // A contig anywhere in the tree.
    CKyContig* FindContigByName(const std::string& name) const;
    CKyContig* FindContigById(const std::string& id) const;
    CKyContig* FindContigByInfo(const CObjInfo& info) const;
    // The node of the assembly with that name.
    CAssemblyTree* FindAssemblyByName(const std::string& name) const;
    // The first node whose own entries, or whose contigs' content entries, hold this very
    // entry object.
    CAssemblyTree* FindAssemblyContaining(const CObjInfo* entry) const;

    // --- Names ---------------------------------------------------------------------------

    // The name of a copy of a fragment: "Copy of %s", or while a fragment has that name
    // "Copy (%d) of %s" counting from 2.
    std::string MakeCopyName(const std::string& name) const;

    // --- Changes (each marks the project's document modified) -------------------------

    // Adds the fragment before the one at `index` (at the end for -1 or an index past the
    // end), renamed "name (2)", "name (3)", ... when its name is taken, and lists it in the
    // tree. False, with nothing changed, for a null fragment or when no free name is found.
    bool AddFragment(std::unique_ptr<CKySeqFrag> fragment, std::int32_t index = -1);
    // Removes every project fragment with the key, and its entries everywhere; their open
    // windows are closed. Assemblies that hold it are left to the caller.
    void RemoveFragmentByKey(std::int32_t key);
    // Deletes the named assembly with the assemblies below it; their contig windows are
    // closed. Nothing for a name that no assembly has.
    void DismissAssembly(const std::string& name);
    // Dismisses every assembly in which the object (a fragment) took part.
    void DismissAssembliesOfFragment(const CObjInfo& info);
    // After a contig window of `node` saved a changed fragment: the node's child assemblies
    // move to its parent, the node to the top level, every other assembly with the fragment
    // is dismissed.
    void DismissOtherAssemblies(CAssemblyTree* node, const CObjInfo& info);
    // After a project fragment changed outside any contig window: its copies in every contig
    // follow, the consensus is rebuilt and open windows of those contigs reload.
    void UpdateContigsForFragment(const CObjInfo& info);
    // Makes a finished run a new assembly under the set it was started from. False, with the
    // project unchanged, without reads, without that set, or when no assembly can be built.
    bool AttachAssemblyResult(CAssemblyJob* job);

    // --- Assembly run --------------------------------------------------------------------

    // Starts the job's worker at idle priority; false without a job, while its worker still
    // exists, or when no thread can be made. The job keeps the thread for its owner to wait on.
    bool StartAssemblyThread(CAssemblyJob* job);

    CAssemblySettings m_settings;
    std::string m_name = "Untitled";
    float m_version = kVersion;
    std::int32_t m_last_id = 0;   // the last object id handed out
    std::int32_t m_reserved = 0;  // written as 0

private:
    // Marks the project's document modified.
    static void SetModified();
    // A new root without payload, with its id.
    std::unique_ptr<CAssemblyTree> MakeRoot();

    std::unique_ptr<CAssemblyTree> m_root;
};

// Whether the list exists and holds at least one element.
template <class List>
bool IsNonEmptyList(const List* list) {
    return list != nullptr && !list->empty();
}

// A project file (".twp"): a text archive whose root object is the project. Reading needs the
// project to be the application's open one while it reads.
void ReadProjectFile(platform::ByteSource& file, CKySeqProject& project);
void WriteProjectFile(platform::ByteSink& file, CKySeqProject& project);
// Saves the project to the path through a temporary file that replaces the target only once
// it is complete: a failed save leaves the old file as it was.
void SaveProjectFile(const std::string& path, CKySeqProject& project);
