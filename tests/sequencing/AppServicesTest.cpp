/*
 * Checks that asking for the application services throws std::logic_error while none are set, and
 * that a scoped fake serves them, counting ids from 1, until its block closes.
 */
#include "app/core/AppServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/fakes/FakeAppServices.h"

namespace {

TEST(AppServices, ReachingTheShellBeforeItIsSetIsAnError) {
    ASSERT_FALSE(HasAppServices());
    EXPECT_THROW(GetAppServices(), std::logic_error);
    test_support::FakeAppServices fake;
    {
        test_support::ScopedAppServices scope(fake);
        EXPECT_EQ(&GetAppServices(), &fake);
        EXPECT_EQ(GetAppServices().GetNextObjectId(), 1);
        EXPECT_EQ(GetAppServices().GetNextObjectId(), 2);
    }
    EXPECT_FALSE(HasAppServices());
}

}  // namespace
