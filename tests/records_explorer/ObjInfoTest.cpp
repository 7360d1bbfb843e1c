/*
 * Stores one explorer object through an archive by its base pointer, compares the exact text and
 * loads it again. Both sets of classes are registered first, and the load starts from an empty
 * pointer.
 */
#include "records/explorer/ObjInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "moldata/MoldataArchiveClasses.h"
#include "moldata/archive/RhArchive.h"
#include "platform/ByteStream.h"
#include "records/explorer/ExplorerArchiveClasses.h"

namespace {

TEST(ObjInfo, ArchiveRecord) {
    RegisterMoldataArchiveClasses();
    RegisterExplorerArchiveClasses();
    std::unique_ptr<CObject> info =
        std::make_unique<CObjInfo>("read 7", 7, objFragmentInContig, 12);
    platform::MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectPtr(info);
    }
    // The 4 is objFragmentInContig, so renumbering that enum would change the stored form.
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
