#include "moldata/MoldataArchiveClasses.h"

#include <mutex>

#include "moldata/archive/RhClassRegistry.h"
#include "moldata/archive/RhXDataWrapper.h"
#include "moldata/model/BioObjRecords.h"
#include "moldata/model/KyBioObj.h"
#include "moldata/model/KyDBObj.h"

void RegisterMoldataArchiveClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Every archivable class of the molecule model is registered here, and only here.
        RegisterWrappedArchiveClass<CKyDBObj, CKyDBObj_wrapper>("DBObj");
        RegisterArchiveClass<CKyBioObj>("BioObject");
        RegisterArchiveClass<CCreatorData>("CreatorData");
        RegisterArchiveClass<CUserField>("UserField");
        RegisterArchiveClass<CKyFieldDef>("KyFieldDef");
    });
}
