/*
 * Registers CObjInfo with the archive classes as "ObjInfo", once however often it is called.
 */
#include "explorer/records/ExplorerArchiveClasses.h"

#include <mutex>

#include "explorer/records/ObjInfo.h"
#include "moldata/archive/RhClassRegistry.h"

void RegisterExplorerArchiveClasses() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterArchiveClass<CObjInfo>("ObjInfo"); });
}
