#pragma once

// The model of one project: its assembly settings, its name, its tree of fragments and
// assemblies, its format version and the persistent counter from which every object id of
// the project is drawn. Operations that span its objects (renaming a read everywhere, keeping
// the contigs' copies of a changed read up to date, attaching an assembly) are its own. It
// reports its changes to the host it is given, when it has one; any number of projects can
// live side by side.
//
// Its members are defined in:
// - KySeqProject.cpp: the archive, the lookups and the changes across the project's objects;
// - ProjectImport.cpp: the imports of trace and sequence files and the exports of sequence files;
// - ProjectExchange.cpp: the exchange documents read and written;
// - AssemblySummary.cpp: the text summary of one assembly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "moldata/archive/RhObject.h"
#include "moldata/model/SeqReadResult.h"
#include "platform/ByteStream.h"
#include "platform/Result.h"
#include "sequencing/contig/ContigSources.h"
#include "sequencing/host/WindowReach.h"
#include "sequencing/project/AssemblySettings.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/DocumentFileType.h"
#include "sequencing/project/KySeqFragList.h"
#include "sequencing/util/ObjectIds.h"

class CKyContig;
class CKySeqFrag;
class CKySeqFragPos;
class CObjInfo;
class CKyStream;
class CRhArchive;
class SequencingHost;

// What an import of one file did.
struct FragmentFileImport {
    // An entry whose header stated another length than the symbols read: a file cut short.
    struct LengthMismatch {
        std::string entry;
        std::int32_t stated = 0;
        std::int32_t read = 0;
    };

    std::int32_t imported = 0;                 // fragments added (or read, for ImportSequenceFile)
    std::int32_t skipped = 0;                  // entries without bases that were passed over
    std::vector<std::string> withoutSequence;  // their names, where they had one
    // How the reading ended: seqReadNoMore after the whole file, or the reader's error, with the
    // line where it stood; the entries before it were read all the same.
    SeqReadResult ending = seqReadNoMore;
    std::int32_t line = 0;
    // The protein entries refused by name, in file order: a protein is no read. The reading
    // went on past each, to the entries after it.
    std::vector<std::string> proteins;
    // The feature-table entries of the entries read that were of kinds this program does not
    // know, and became no feature.
    std::int32_t featuresLeftOut = 0;
    // The entries read whose length differs from the one their header stated.
    std::vector<LengthMismatch> lengthMismatches;

    bool ReadToTheEnd() const { return ending == seqReadNoMore; }
    // Why the protein entries were refused, naming them: "the entry NAME is a protein, which
    // cannot be imported as a read.", or "the entries A, B are proteins, ..."; empty when none
    // was.
    std::string ProteinRefusal() const;
    // What the user is told when features of unknown kinds were left out: "File name: 3
    // features of unknown kinds were left out."; empty when none were.
    std::string LeftOutNotice(std::string_view fileName) const;
    // Everything the user is told of an import that did not fail, one line each: the features
    // left out, the entries whose length differs from their header's, the entries without
    // sequence; empty when there is nothing to tell.
    std::vector<std::string> Notices(std::string_view fileName) const;
};

// Whether the import did not fail and read its file to the end.
inline bool ImportedWhole(const platform::Result<FragmentFileImport>& import) {
    return import && import.value().ReadToTheEnd();
}

class CKySeqProject : public CObject, public ContigSources, public ObjectIdSource {
    RH_OBJECT(CKySeqProject, CObject)

public:
    // The format version a project is written in.
    static constexpr float kVersion = 3.0f;
    // The name of the project's main set, as assembly jobs give it.
    static constexpr char kMainSetName[] = "MAIN";

    using FragmentList = std::vector<std::unique_ptr<CKySeqFrag>>;
    using ContigList = std::vector<std::unique_ptr<CKyContig>>;

    // An empty project "Untitled" with no tree yet, and without a host: default assembly
    // settings, and changes reported to no one.
    CKySeqProject();
    // The same for a project of the program: it takes the host's assembly settings and reports
    // its changes to the host, which must outlive it.
    explicit CKySeqProject(SequencingHost& host);
    CKySeqProject(const CKySeqProject&) = delete;
    CKySeqProject& operator=(const CKySeqProject&) = delete;
    ~CKySeqProject() override;

    // The archive record "SequencingProject": version, id counter, a reserved number, the tree,
    // the settings and the name. Reading replaces the tree; while the tree is read, the project
    // is the archive's context, so that its contigs copy its fragments and old records draw
    // their ids from its counter.
    void Exchange(CRhArchive& ar);

    // The host the project reports its changes to; null without one.
    SequencingHost* GetHost() const { return m_host; }
    void SetHost(SequencingHost* host) { m_host = host; }

    // Raises the id counter and returns its new value: the first id of a new project is 1.
    // Safe to call from any thread (an assembly run draws the ids of its contigs).
    std::int32_t NextObjectId() override;
    // The last id handed out, and a counter that continues after `last`.
    std::int32_t GetLastObjectId() const { return m_ids.GetLast(); }
    void SetLastObjectId(std::int32_t last) { m_ids.SetLast(last); }
    // The format version: 3.0, or while a project is being read, the version of its file.
    float GetVersion() const override { return m_version; }
    // The root of the tree; null until the first fragment is added or the project is read or
    // written.
    CAssemblyTree* GetAssemblyTree() const { return m_root.get(); }

    // --- Lookups (null without a tree or a match) -----------------------------------------

    // The list of all project fragments.
    CKySeqFragList::Fragments* GetFragmentList() const;
    CKySeqFrag* FindFragmentByKey(std::int32_t key) const;
    // The project fragment whose id text equals the placement's.
    CKySeqFrag* FindFragmentForPlacement(const CKySeqFragPos& placement) const override;
    std::vector<CKySeqFrag*> FindFragmentsForPlacements(
        const std::vector<std::unique_ptr<CKySeqFragPos>>& placements) const override;
    // A fragment with that name or id text: with `projectFirst` the project's list is searched
    // first, then the fragment lists of the assemblies; without it only the assemblies'.
    CKySeqFrag* FindFragmentByName(const std::string& name, bool projectFirst) const;
    CKySeqFrag* FindFragmentById(const std::string& id, bool projectFirst) const override;
    // The fragment whose id text is the entry's id, project list first.
    CKySeqFrag* FindFragmentByInfo(const CObjInfo& info) const;
    // A contig anywhere in the tree.
    CKyContig* FindContigByName(const std::string& name) const;
    CKyContig* FindContigById(const std::string& id) const override;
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
    // Renames the read, and with it every explorer entry of the project tree that shows it
    // (from the node that lists it down) and its copies in the contigs listed there.
    void RenameFragment(CKySeqFrag& fragment, const std::string& name);
    // Renames the contig, and every explorer entry of the project tree that shows it.
    void RenameContig(CKyContig& contig, const std::string& name);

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
    // is dismissed; the explorer shows the main set.
    void DismissOtherAssemblies(CAssemblyTree* node, const CObjInfo& info);
    // What saving the contig from its window will reach, before anything is written: the
    // contigs of the assemblies that DismissOtherAssemblies dismisses for the reads `changed`
    // (with the assemblies below them), the other contigs that UpdateContigsForFragment
    // brings up to date for the reads `written`, and those reads.
    WindowReach ReachOfContigSave(const CKyContig& contig, const std::vector<std::int32_t>& changed,
                                  const std::vector<std::int32_t>& written) const;
    // What DismissAssembly of the name will reach: the contigs of that assembly and of the
    // assemblies below it. Nothing for a name that no assembly has.
    WindowReach ReachOfDismissal(const std::string& name) const;
    // What a read written back from its window (or reverted there) will reach: with
    // `dismissing`, the contigs that DismissAssembliesOfFragment dismisses with its assemblies;
    // otherwise the contigs that UpdateContigsForFragment brings up to date.
    WindowReach ReachOfFragmentWrite(std::int32_t key, bool dismissing) const;
    // After a project fragment changed outside any contig window: its copies in every contig
    // follow, the consensus is rebuilt and open windows of those contigs reload. A contig window
    // that wrote the fragment back passes its own contig as `except`, which it updates itself.
    void UpdateContigsForFragment(const CObjInfo& info, const CKyContig* except = nullptr);
    // Makes the finished run of an assembly a new assembly under the set it was started from
    // (`baseSet`: "MAIN" or the name of an assembly), from the run's reads and the engine's
    // contigs; new contigs take the host's contig viewer settings, the assembly the host's
    // description. The new node, or null, with the project unchanged, without reads, without
    // that set, or when no assembly can be built.
    CAssemblyTree* AttachAssembly(const std::string& baseSet, const FragmentList& fragments,
                                  const ContigList& contigs);

    // --- Imports and exports --------------------------------------------------------------

    // Reads every entry of a sequence file of the kind into new fragments appended to `list`
    // (not added to the project). A protein entry (GenPept, SWISS-PROT, or a FASTA entry of
    // amino-acid letters) is refused by name and entries without bases are passed over and
    // counted, and the file is read on past both; a reader's error ends the file, keeping what
    // was read before it. The reason when the kind is not known or the file cannot be opened or
    // read (`list` then keeps what was read).
    platform::Result<FragmentFileImport> ImportSequenceFile(DocumentFileType type,
                                                            const std::string& path,
                                                            FragmentList& list);
    // Imports the fragments of a trace or sequence file into the project: how many were added
    // and passed over, and why the file was not read to its end. The reason when the file
    // cannot be opened or read, the user declines it or the project refuses a fragment; the
    // fragments of a sequence file added before that stay.
    platform::Result<FragmentFileImport> ImportFragmentFile(DocumentFileType type,
                                                            const std::string& path);
    // Writes the fragment named by the entry, or a contig's consensus without gaps, in the
    // format; the reason when the object is missing or writing failed.
    platform::Status ExportToStream(SequenceExportFormat format, const CObjInfo& object,
                                    CKyStream& stream);
    // The same into a new file at the path, which replaces an old one only when complete.
    platform::Status ExportToFile(SequenceExportFormat format, const CObjInfo& object,
                                  const std::string& path);
    // Replaces the project tree by fragments read from a text of ">name" headers, each followed
    // by lines of bases.
    bool ImportProjectText(platform::ByteSource& file);

    // --- Exchange documents and reports --------------------------------------------------

    // Builds project content from the exchange document the archive holds: its fragments join
    // the main set and its contigs become a new assembly. The document's ids are kept when it
    // is one of this program's and none of them can meet an id the project handed out, and the
    // project's id counter then moves past them; otherwise every object gets a new id. A
    // damaged document (placements that do not fit their reads, chromatograms that do not fit
    // their bases) is refused with a CRhArchiveException before anything changes. Returns 1.
    std::int32_t ImportFromExchange(CRhArchive& ar);
    // Writes the node's assembly as an exchange document, each placed read once; false for no
    // node, the root or a node without assembly.
    bool ExportToExchange(const CAssemblyTree* node, CRhArchive& ar);
    // Writes the plain-text summary of the named assembly to the path (an empty file when no
    // assembly has the name); the reason when the file cannot be written.
    platform::Status WriteAssemblySummary(const std::string& assemblyName,
                                          const std::string& path) const;

    CAssemblySettings m_settings;
    std::string m_name = "Untitled";
    float m_version = kVersion;
    std::int32_t m_reserved = 0;  // written as 0

private:
    // Marks the project's document modified.
    void SetModified();
    // A new root without payload, with its id.
    std::unique_ptr<CAssemblyTree> MakeRoot();

    std::unique_ptr<CAssemblyTree> m_root;
    ObjectIdCounter m_ids;
    SequencingHost* m_host = nullptr;  // not owned
};

// Whether the list exists and holds at least one element.
template <class List>
bool IsNonEmptyList(const List* list) {
    return list != nullptr && !list->empty();
}

// A project file (".twp"): a text archive whose root object is the project.
void ReadProjectFile(platform::ByteSource& file, CKySeqProject& project);
void WriteProjectFile(platform::ByteSink& file, CKySeqProject& project);
// Saves the project to the path through a temporary file that replaces the target only once
// it is complete: a failed save leaves the old file as it was.
void SaveProjectFile(const std::string& path, CKySeqProject& project);
