#include "moldata/MoldataArchiveClasses.h"

#include <mutex>

#include "moldata/archive/RhClassRegistry.h"

void RegisterMoldataArchiveClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Every archivable class of the molecule model is registered here, and only here.
    });
}
