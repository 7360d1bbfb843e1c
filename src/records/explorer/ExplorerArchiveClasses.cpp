/*
 * Registers the explorer's object descriptor under the archive name "ObjInfo", once however often
 * it is called.
 */
#include "records/explorer/ExplorerArchiveClasses.h"

#include <mutex>

#include "moldata/archive/RhClassRegistry.h"
#include "records/explorer/ObjInfo.h"

void RegisterExplorerArchiveClasses() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterArchiveClass<CObjInfo>("ObjInfo"); });
}
