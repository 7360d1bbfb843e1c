/*
 * Checks the recent file list in memory, then its trip through a profile that stores the entries
 * as File1 to File4, newest first.
 */
#include "app/model/RecentFiles.h"

#include <gtest/gtest.h>

using app::RecentFileList;

namespace {

TEST(RecentFiles, NewestFirstWithoutDuplicatesAndAtMostFour) {
    RecentFileList list;
    // The second /a.twp moves that entry to the front instead of adding a copy. /e.twp then makes
    // five, so the oldest, /b.twp, drops out.
    for (const char* path : {"/a.twp", "/b.twp", "/c.twp", "/a.twp", "/d.twp", "/e.twp"}) {
        list.Add(path);
    }
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/e.twp", "/d.twp", "/a.twp", "/c.twp"}));
    list.Add("");
    EXPECT_EQ(list.Files().size(), 4u);
    // Linux names differ by case.
    list.Add("/E.twp");
    EXPECT_EQ(list.Files().front(), "/E.twp");
    EXPECT_EQ(list.Files()[1], "/e.twp");
}

TEST(RecentFiles, ProfileRoundTripEmptiesEntriesPastTheEnd) {
    platform::MemoryProfile profile;
    profile.WriteString("Recent File List", "File1", "/old1.twp");
    // Reading skips the empty File2 and the repeated File3, so File4 becomes the second entry.
    profile.WriteString("Recent File List", "File2", "");
    profile.WriteString("Recent File List", "File3", "/old1.twp");
    profile.WriteString("Recent File List", "File4", "/old4.twp");
    RecentFileList list;
    list.ReadList(profile);
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/old1.twp", "/old4.twp"}));

    RecentFileList shorter;
    shorter.Add("/new.twp");
    shorter.WriteList(profile);
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/new.twp");
    // Unless the unused entries were blanked, /old4.twp would come back at the next read.
    EXPECT_EQ(profile.GetString("Recent File List", "File4"), "");
    list.ReadList(profile);
    EXPECT_EQ(list.Files(), std::vector<std::string>{"/new.twp"});
}

}  // namespace
