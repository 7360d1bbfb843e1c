/*
 * Enters the sequencing model's types in the archive's class registry, each under a name written
 * out here. A single function holds the whole list, from fragments up to the project and on to the
 * exchange and trimming classes, and a once-flag keeps a completed list from running again.
 */
#include "sequencing/SequencingArchiveClasses.h"

#include <mutex>

#include "moldata/archive/RhClassRegistry.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/FragmentOperation.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/ExchangeDocument.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/trim/ContaminationDesc.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/tree/ObTree.h"

void RegisterSequencingArchiveClasses() {
    // The flag belongs to this function alone and knows nothing of registrations made elsewhere.
    // An exception from the list leaves it unset, so a later call starts over at CKySeqFrag.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterArchiveClass<CKySeqFrag>("Fragment");
        RegisterArchiveClass<CFragmentOperation>("FragmentOperation");
        RegisterArchiveClass<CKyChromData>("Chromotogram");
        RegisterArchiveClass<CObTree>("ObjectTree");
        RegisterArchiveClass<CKySeqFragPos>("FragmentPosition");
        RegisterArchiveClass<CSymbolOffset>("SymbolOffset");
        RegisterArchiveClass<CKyContig>("Contig");
        RegisterArchiveClass<CAssembly>("Assembly");
        RegisterArchiveClass<CAssemblyTree>("AssemblyTree");
        RegisterArchiveClass<CKySeqProject>("SequencingProject");
        RegisterArchiveClass<CBlAssembly>("BlAssembly");
        RegisterArchiveClass<CBlParameters>("BlParameters");
        RegisterArchiveClass<CBlContig>("BlContig");
        RegisterArchiveClass<CBlFragPos>("BlFragPos");
        RegisterArchiveClass<CBlFragment>("BlFragment");
        RegisterArchiveClass<CBlChromData>("BlChromData");
        RegisterArchiveClass<CContaminationDesc>("ContaminationDesc");
        RegisterArchiveClass<CFragVecTimSettings>("FragVecTimSettings");
    });
}
