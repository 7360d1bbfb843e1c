#pragma once

// What an assembly launched from the explorer runs on: the reads of the selected fragments and
// of the selected contigs, each read once, the open project's settings and the set the explorer
// shows, which becomes the new assembly's parent.

#include <cstdint>
#include <string>
#include <vector>

#include "records/explorer/ObjInfo.h"

class CAssemblyJob;
class CKySeqProject;

namespace explorer {

// Whether an assembly can start from a set of this type: the main set (1) or an assembly (2).
inline bool IsAssemblyParentSet(std::int32_t setType) {
    return setType == objMainSet || setType == objAssembly;
}

// Fills the job from the selection, in its order: a copy of the project fragment of each
// fragment descriptor (types 3 to 6, the id is the fragment key), and of the project fragment of
// each fragment entry (type 4) of each selected contig (type 7); every key at most once, objects
// no longer in the project skipped, other types (contig code 8, sets) ignored. The job also
// takes the set (its name, "MAIN" for the main set, and type), a copy of the project's settings
// and the project as the source of its new ids. False, with the job untouched, when the set
// type is not one an assembly starts from.
bool FillAssemblyJob(CAssemblyJob& job, CKySeqProject& project,
                     const std::vector<CObjInfo>& selection, const std::string& setName,
                     std::int32_t setType);

// The message the explorer shows when a launch added no assembly.
inline constexpr const char* kNoContigsAssembled = "No contigs were assembled.";

}  // namespace explorer
