/*
 * Checks how AbifDirectory reads the entry table of an ABIF file, finds entries by tag and number,
 * and fetches their data. Real files show the normal path; a text file and a hand-built header
 * show what is refused. A directory has to be read before its entries can be found, and an entry
 * can be found even when its data cannot be fetched.
 */
#include "sequencing/traces/AbifDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/TestDataFolder.h"

namespace {

using test_support::kAbifData;

TEST(AbifDirectory, ReadsRealFiles) {
    for (const char* name : {"310.ab1", "3100.ab1", "3730.ab1", "A6_1-DB3.ab1"}) {
        platform::RandomAccessFile file(kAbifData + name);
        AbifDirectory dir;
        ASSERT_TRUE(dir.Read(file)) << name;
        EXPECT_GT(dir.size(), 10u) << name;
        const AbifDirEntry* data9 = dir.FindEntry("DATA", 9);
        ASSERT_NE(data9, nullptr) << name;
        const auto samples = dir.ReadEntryData(file, *data9, true);
        ASSERT_TRUE(samples.has_value());
        // The samples are 16 bits wide, so the data holds two bytes for each element counted.
        EXPECT_EQ(samples->size(), std::size_t(data9->elementCount) * 2);
    }
    platform::RandomAccessFile file(kAbifData + "3730.ab1");
    AbifDirectory dir;
    ASSERT_TRUE(dir.Read(file));
    const AbifDirEntry* bases = dir.FindEntry("PBAS", 2);
    ASSERT_NE(bases, nullptr);
    const auto text = dir.ReadEntryData(file, *bases, true);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(std::string(text->begin(), text->begin() + 12), "GGGCGAGCKYYA");
    EXPECT_EQ(dir.FindEntry("pbas", 2), nullptr);  // names are compared exactly
    EXPECT_EQ(dir.FindEntry("PBAS", 3), nullptr);
}

TEST(AbifDirectory, RefusesWhatIsNotADirectory) {
    platform::RandomAccessFile fake(kAbifData + "fake.ab1");
    AbifDirectory dir;
    EXPECT_FALSE(dir.Read(fake));
    // A refused file leaves no entries behind.
    EXPECT_EQ(dir.size(), 0u);
}

TEST(AbifDirectory, EntriesPointingOutsideTheFileHaveNoData) {
    // A header whose one directory entry claims 100 bytes at offset 1000 of a short file.
    std::string bytes(30 + 28, '\0');
    // Writes big-endian, the byte order of ABIF: 1000 becomes 00 00 03 e8.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        bytes[at] = char(v >> 24);
        bytes[at + 1] = char(v >> 16);
        bytes[at + 2] = char(v >> 8);
        bytes[at + 3] = char(v);
    };
    std::memcpy(bytes.data(), "ABIF", 4);
    // The header keeps the number of entries at 18 and the directory's offset at 26. The entry
    // therefore starts at 30, with its number at 34, its data size at 46 and its data offset at
    // 50.
    put32(18, 1);
    put32(26, 30);
    std::memcpy(bytes.data() + 30, "DATA", 4);
    put32(34, 9);
    put32(46, 100);   // data size
    put32(50, 1000);  // data offset
    const test_support::TempFolder folder;
    const std::string path = folder / "outside.ab1";
    std::ofstream(path, std::ios::binary) << bytes;
    platform::RandomAccessFile file(path);
    AbifDirectory dir;
    ASSERT_TRUE(dir.Read(file));
    const AbifDirEntry* entry = dir.FindEntry("DATA", 9);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(dir.ReadEntryData(file, *entry, true).has_value());

    // A count that would put the directory beyond the file.
    put32(18, 0x10000000);
    // At 28 bytes an entry this directory would take more than 7 GB, a size that does not fit in
    // 32 bits, while the file has 58 bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    platform::RandomAccessFile big(path);
    EXPECT_FALSE(dir.Read(big));
}

}  // namespace
