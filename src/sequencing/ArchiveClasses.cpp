#include "sequencing/ArchiveClasses.h"

#include <mutex>

#include "moldata/MoldataArchiveClasses.h"
#include "moldata/archive/RhClassRegistry.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/tree/ObTree.h"

void RegisterArchiveClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMoldataArchiveClasses();
        // The sequencing model's classes.
        RegisterArchiveClass<CKyChromData>("Chromotogram");
        RegisterArchiveClass<CObTree>("ObjectTree");
    });
}
