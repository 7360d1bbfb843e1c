/*
 * Fills the archive's class registry with pairs of a class and the name that stands for it in a
 * file. CRhArchive looks a pair up by name when it loads an object and by class when it stores
 * one. A class without a pair fails there with classNotFound, unless an extra data handler takes
 * it.
 */
#include "moldata/MoldataArchiveClasses.h"

#include <mutex>

#include "moldata/archive/RhClassRegistry.h"
#include "moldata/archive/RhXDataWrapper.h"
#include "moldata/model/BioObjRecords.h"
#include "moldata/model/KyAnalysisGroup.h"
#include "moldata/model/KyAnalysisRecords.h"
#include "moldata/model/KyBioObj.h"
#include "moldata/model/KyCalcProtPar.h"
#include "moldata/model/KyDBObj.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/KyFeature.h"
#include "moldata/model/KyMol.h"
#include "moldata/model/KyMolDE.h"
#include "moldata/model/KyPrimer.h"
#include "moldata/model/KySite.h"
#include "moldata/model/LocSeg.h"

void RegisterMoldataArchiveClasses() {
    static std::once_flag once;
    // A later call returns without registering again, and a concurrent one waits until the first
    // is done.
    std::call_once(once, [] {
        // Every archivable class of the molecule model is registered here, and only here.
        RegisterWrappedArchiveClass<CKyDBObj, CKyDBObj_wrapper>("DBObj");
        RegisterArchiveClass<CKyBioObj>("BioObject");
        RegisterArchiveClass<CCreatorData>("CreatorData");
        RegisterArchiveClass<CUserField>("UserField");
        RegisterArchiveClass<CKyFieldDef>("KyFieldDef");
        RegisterArchiveClass<CKyMol>("Molecule");
        RegisterArchiveClass<CKyFeature>("Feature");
        RegisterArchiveClass<CLocSeg>("CLocSeg");
        RegisterArchiveClass<KySitePos>("SitePosition");
        RegisterArchiveClass<CKySite>("Site");
        // The spelling belongs to the file format: stored objects are found again by exactly this
        // text, so changing it makes them unreadable.
        RegisterArchiveClass<CKyEnz>("Enzime");
        RegisterArchiveClass<CKyOligo>("Oligo");
        RegisterArchiveClass<CKyPattern>("Pattern");
        RegisterArchiveClass<CKyPrimer>("Primer");
        RegisterArchiveClass<CKyPCRProduct>("PCRProduct");
        RegisterArchiveClass<CKyCalcProtPar>("CalcProtPar");
        RegisterWrappedArchiveClass<CKyAnalysisGroup, CKyAnalysisGroup_wrapper>("RhAnalysisGroup");
        RegisterWrappedArchiveClass<CKyAnalysisDescription, CKyAnalysisDescription_wrapper>(
            "AnalysisDescription");
        // Not to be confused with CKyAnalysisGroup, which is stored as "RhAnalysisGroup".
        RegisterArchiveClass<CKyAnGroup>("AnalysisGroup");
        RegisterArchiveClass<CKyMolDBVersionDescription>("MolDBVersionDescription");
        RegisterArchiveClass<CKyMolDE>("MoleculeDescription");
        RegisterArchiveClass<CKyNewMolParams>("NewMoleculeDlg_Params");
        RegisterArchiveClass<CKyAnConfig>("CKyAnConfig");
    });
}
