/*
 * Takes a list of stored class names through the archive's class registry both ways, from name to
 * class and from class back to name, then has each class make an object. Registration has to come
 * first, because the lookups search what it entered.
 */
#include "tests/support/CoreArchiveClasses.h"

#include <gtest/gtest.h>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhClassRegistry.h"
#include "records/explorer/ObjInfo.h"

namespace {

TEST(ArchiveClasses, EveryStoredClassIsRegisteredUnderItsName) {
    RegisterArchiveClasses();
    RegisterArchiveClasses();  // a second call changes nothing
    const char* names[] = {
        "DBObj",
        "BioObject",
        "CreatorData",
        "UserField",
        "KyFieldDef",
        "Molecule",
        "Feature",
        "SitePosition",
        "Site",
        "Enzime",
        "Oligo",
        "Pattern",
        "Primer",
        "PCRProduct",
        "CalcProtPar",
        "RhAnalysisGroup",
        "AnalysisDescription",
        "AnalysisGroup",
        "MolDBVersionDescription",
        "MoleculeDescription",
        "NewMoleculeDlg_Params",
        "CKyAnConfig",
        "CLocSeg",
        "Fragment",
        "Chromotogram",
        "FragmentOperation",
        "ObjectTree",
        "ObjInfo",
        "Signal",
        "AnlzPropList",
        "AnlzFontNameItem",
        "AnlzFontMaskItem",
        "AnlzFontColorItem",
        "AnlzFontSizeItem",
        "AnlzXLATItem",
    };
    for (const char* name : names) {
        const CRuntimeClass* cls = nullptr;
        RhExchangeFn fn = nullptr;
        // Fatal on failure, because the steps below use cls, which stays null when the name is not
        // found.
        ASSERT_TRUE(FindArchiveClassByName(name, &cls, &fn)) << name;
        std::string back;
        RhExchangeFn fn2 = nullptr;
        ASSERT_TRUE(FindArchiveClassByClass(cls, &fn2, &back)) << name;
        // Two names entered for one class would fail here, since the class gives back a single
        // name.
        EXPECT_EQ(back, name);
        EXPECT_NE(cls->CreateObject(), nullptr) << name << " cannot be made by the archive";
    }
}

}  // namespace
