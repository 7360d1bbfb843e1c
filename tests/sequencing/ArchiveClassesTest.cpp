#include "sequencing/ArchiveClasses.h"

#include <gtest/gtest.h>

#include "explorer/core/ObjInfo.h"
#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhClassRegistry.h"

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
        ASSERT_TRUE(FindArchiveClassByName(name, &cls, &fn)) << name;
        std::string back;
        RhExchangeFn fn2 = nullptr;
        ASSERT_TRUE(FindArchiveClassByClass(cls, &fn2, &back)) << name;
        EXPECT_EQ(back, name);
        EXPECT_NE(cls->CreateObject(), nullptr) << name << " cannot be made by the archive";
    }
}

TEST(ArchiveClasses, ExplorerDescriptorRecord) {
    RegisterArchiveClasses();
    std::unique_ptr<CObject> info =
        std::make_unique<CObjInfo>("read 7", 7, objFragmentInContig, 12);
    platform::MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectPtr(info);
    }
    EXPECT_EQ(std::string(file.Data().begin(), file.Data().end()),
              "\r\nobj|ObjInfo|read 7|7|4|12\r\nend");
    file.SeekToBegin();
    CRhArchive ar(file, CRhArchive::load);
    std::unique_ptr<CObject> read;
    ar.XObjectPtr(read);
    EXPECT_EQ(*dynamic_cast<CObjInfo*>(read.get()), *dynamic_cast<CObjInfo*>(info.get()));
    EXPECT_EQ(CObjInfo().m_parent, -1);
}

}  // namespace
