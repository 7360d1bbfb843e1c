#include "sequencing/ArchiveClasses.h"

#include <gtest/gtest.h>

#include "moldata/archive/RhClassRegistry.h"

namespace {

TEST(ArchiveClasses, RegisteringTwiceIsHarmless) {
    RegisterArchiveClasses();
    RegisterArchiveClasses();
    const CRhExtraDataHandler* handler = nullptr;
    EXPECT_TRUE(FindExtraDataHandler(nullptr, &handler));
}

}  // namespace
