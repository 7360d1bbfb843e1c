#pragma once

// The result of one assembly run: its contigs, and the explorer entries of the fragments that
// took part in the run but are in no contig, or took no part in it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhObject.h"
#include "moldata/dbtime/DBTime.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"

class CKySeqProject;
class CRhArchive;
class ObjectIdSource;

class CAssembly : public CObject {
    RH_OBJECT(CAssembly, CObject)

public:
    using ContigList = std::vector<std::unique_ptr<CKyContig>>;
    using FragmentList = std::vector<std::unique_ptr<CKySeqFrag>>;
    using EntryList = std::vector<std::unique_ptr<CObjInfo>>;

    // An empty assembly without id: a new one gets its id from AssignId, one read from a file
    // keeps the stored id.
    CAssembly() = default;
    CAssembly(const CAssembly& other);
    CAssembly& operator=(const CAssembly& other);
    ~CAssembly() override;

    // The id becomes the next id of the source.
    void AssignId(ObjectIdSource& ids);

    // The archive record "Assembly".
    void Exchange(CRhArchive& ar);

    // Fills a new assembly of the project from a finished run: copies of the engine's contigs (a
    // single contig of reversed reads only is turned round), the entries of the reads left out of
    // every contig and of the parent set's reads that took no part, the contigs' copies,
    // consensus and content entries. `parent` is the assembly the run was started from, null
    // for the project's main set. False, with nothing filled, when either list is empty.
    bool BuildFromResults(const CKySeqProject& project, CAssembly* parent,
                          const FragmentList& jobFragments, const ContigList& engineContigs);

    // Whether a placement of one of the contigs has the fragment key, or an unassembled entry
    // has that id.
    bool ContainsFragment(std::int32_t key) const;

    std::string m_name;
    std::int32_t m_id = 0;
    DBTime m_created = 0;
    DBTime m_modified = 0;
    ContigList m_contigs;
    FragmentList m_fragments;  // empty for assemblies made by a run
    EntryList m_unassembled;   // reads of the run in no contig
    EntryList m_others;        // reads of the parent set that took no part in the run
    std::string m_description;
    std::int32_t m_exchange_id = 0;
    std::string m_exchange_text;

private:
    // A single contig whose every placement is reversed, one per read of the run, is stored
    // the other way round.
    void TurnRoundReversedContig(const CKySeqProject& project, std::size_t jobFragmentCount);
};
