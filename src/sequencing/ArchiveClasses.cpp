/*
 * Binds the C++ types of the program's core to the names under which the archive's class registry
 * knows them. One guarded function does it all: it runs the moldata registration first, then adds
 * the viewer's property classes, the explorer's descriptor and the sequencing model. Later calls
 * return without registering again.
 */
#include "sequencing/ArchiveClasses.h"

#include <mutex>

#include "explorer/core/ObjInfo.h"
#include "moldata/MoldataArchiveClasses.h"
#include "moldata/archive/RhClassRegistry.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/contig/KySeqFragPos.h"
#include "sequencing/fragment/FragmentOperation.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/tree/ObTree.h"
#include "seqviewer/core/AnlzPropList.h"
#include "seqviewer/core/Signal.h"

void RegisterArchiveClasses() {
    static std::once_flag once;
    // Callers that arrive during the first run wait until it has finished. If a registration
    // throws, the flag stays unset and the next call runs the whole list again.
    std::call_once(once, [] {
        RegisterMoldataArchiveClasses();
        // Stored classes of the sequence viewer that fragments and settings hold.
        RegisterArchiveClass<SequenceViewer::CSignal>("Signal");
        RegisterArchiveClass<CAnlzPropList>("AnlzPropList");
        RegisterArchiveClass<CAnlzFontNameItem>("AnlzFontNameItem");
        RegisterArchiveClass<CAnlzFontMaskItem>("AnlzFontMaskItem");
        RegisterArchiveClass<CAnlzFontColorItem>("AnlzFontColorItem");
        RegisterArchiveClass<CAnlzFontSizeItem>("AnlzFontSizeItem");
        RegisterArchiveClass<CAnlzXLATItem>("AnlzXLATItem");
        // The explorer's descriptor, kept by tree nodes and contigs.
        RegisterArchiveClass<CObjInfo>("ObjInfo");
        // The sequencing model's classes.
        RegisterArchiveClass<CKySeqFrag>("Fragment");
        RegisterArchiveClass<CFragmentOperation>("FragmentOperation");
        // The names are written out by hand and need not match the type, so renaming CKyChromData
        // in the code leaves its registered name as it is.
        RegisterArchiveClass<CKyChromData>("Chromotogram");
        RegisterArchiveClass<CObTree>("ObjectTree");
        RegisterArchiveClass<CKySeqFragPos>("FragmentPosition");
        RegisterArchiveClass<CSymbolOffset>("SymbolOffset");
        RegisterArchiveClass<CKyContig>("Contig");
        RegisterArchiveClass<CAssembly>("Assembly");
        RegisterArchiveClass<CAssemblyTree>("AssemblyTree");
        RegisterArchiveClass<CKySeqProject>("SequencingProject");
    });
}
