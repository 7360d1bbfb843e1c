/*
 * Turns an explorer selection into the input of an assembly run. The parent set's type is checked
 * before anything is written to the job; reads are then looked up in the project by key, and the
 * parent, settings and id source are set last.
 */
#include "explorer/model/AssemblyJobBuilder.h"

#include "sequencing/assembly/AssemblyJob.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"

namespace explorer {

bool FillAssemblyJob(CAssemblyJob& job, CKySeqProject& project,
                     const std::vector<CObjInfo>& selection, const std::string& setName,
                     std::int32_t setType) {
    if (!IsAssemblyParentSet(setType)) {
        return false;
    }
    auto addRead = [&](std::int32_t key) {
        // A read selected both by itself and through its contig gets here twice; repeats are left
        // to AddFragment.
        if (const CKySeqFrag* read = project.FindFragmentByKey(key)) {
            job.AddFragment(*read);
        }
    };
    for (const CObjInfo& object : selection) {
        switch (object.m_type) {
            case objFragment:
            case objFragmentInContig:
            case objFragmentUnassembled:
            case objFragmentNotParticipated:
                addRead(object.m_id);
                break;
            case objContig:
                if (const CKyContig* contig = project.FindContigById(std::to_string(object.m_id))) {
                    for (const auto& entry : contig->GetFragmentList()) {
                        if (entry != nullptr && entry->m_type == objFragmentInContig) {
                            addRead(entry->m_id);
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
    job.m_base = CObjInfo(setName, 0, setType, -1);
    job.m_settings = project.m_settings;
    // The job keeps a pointer, so the project must stay alive while the job uses it.
    job.m_ids = &project;
    return true;
}

}  // namespace explorer
