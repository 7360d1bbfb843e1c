// The profile over QSettings and the one in memory that tests of the core use must behave
// alike: the same cases run against both.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/Profile.h"
#include "platform/qt/SettingsProfile.h"

namespace {

using platform::ByteArray;
using platform::Profile;

// A way of storing a profile, with its storage. Open may be called repeatedly, and each call gives
// a new profile over the same stored values, so a test can write through one and read through the
// next.
class ProfileKind {
public:
    virtual ~ProfileKind() = default;
    virtual std::unique_ptr<Profile> Open() = 0;
};

// Owns the store and hands out thin views of it: a MemoryProfile given away whole would take its
// values with it when the test drops it.
class MemoryKind final : public ProfileKind {
public:
    std::unique_ptr<Profile> Open() override {
        // The same store every time, as a file would be.
        return std::make_unique<Shared>(profile_);
    }

private:
    // A view of the one store, so that each Open sees what earlier ones wrote.
    class Shared final : public Profile {
    public:
        explicit Shared(platform::MemoryProfile& store) : store_(store) {}
        std::optional<std::string> GetString(std::string_view s,
                                             std::string_view n) const override {
            return store_.GetString(s, n);
        }
        void WriteString(std::string_view s, std::string_view n, std::string_view v) override {
            store_.WriteString(s, n, v);
        }
        std::optional<std::int32_t> GetInt(std::string_view s, std::string_view n) const override {
            return store_.GetInt(s, n);
        }
        void WriteInt(std::string_view s, std::string_view n, std::int32_t v) override {
            store_.WriteInt(s, n, v);
        }
        std::optional<ByteArray> GetBinary(std::string_view s, std::string_view n) const override {
            return store_.GetBinary(s, n);
        }
        void WriteBinary(std::string_view s, std::string_view n, const ByteArray& v) override {
            store_.WriteBinary(s, n, v);
        }

    private:
        // Borrowed from the MemoryKind, which must outlive the view. The tests keep to this, as
        // their profiles are locals while the kind belongs to the fixture.
        platform::MemoryProfile& store_;
    };

    platform::MemoryProfile profile_;
};

class SettingsKind final : public ProfileKind {
public:
    std::unique_ptr<Profile> Open() override {
        // Each profile is a new QSettings over the same file: what it sees was written to disk.
        return std::make_unique<platform::qt::SettingsProfile>(Path());
    }
    // Only the temporary folder exists at first, so the subfolder has to be made when the values
    // are first written.
    QString Path() const { return folder_.filePath(QStringLiteral("Orrinvale/Quorvane.conf")); }

private:
    // Removed together with the settings file when the kind is destroyed.
    QTemporaryDir folder_;
};

using KindFactory = std::unique_ptr<ProfileKind> (*)();

// The parameter is a factory and not a finished kind, since gtest keeps parameters for longer than
// one test. SetUp calls it afresh, so each test starts with an empty store.
class ProfileContract : public ::testing::TestWithParam<KindFactory> {
protected:
    void SetUp() override { kind_ = GetParam()(); }

    // Writes through one profile, which then goes away, and returns a new one.
    template <class Write>
    std::unique_ptr<Profile> WriteAndReopen(Write write) {
        {
            // The block ends the writer before the reader opens. Nothing is flushed here, so the
            // values must be stored by the time the profile is gone.
            auto profile = kind_->Open();
            write(*profile);
        }
        return kind_->Open();
    }

    std::unique_ptr<ProfileKind> kind_;
};

TEST_P(ProfileContract, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    auto profile = WriteAndReopen([](Profile& p) {
        p.WriteInt("FragViewSettings", "m_nUndoLevel", 100);
        // Written again under another spelling: the same value.
        p.WriteInt("FRAGVIEWSETTINGS", "M_NUNDOLEVEL", 50);
        // Windows-1252 capitals and small letters are one name too.
        p.WriteString("R\xC9SUM\xC9", "\xC9t\xE9", "first");
        // In Windows-1252, C9 and E9 are the capital and small e with an acute accent, so this
        // names the entry written above and replaces "first". An escape takes in every hex digit
        // that follows it, so the letter after one must not be a to f.
        p.WriteString("r\xE9sum\xE9", "\xE9T\xC9", "second");
    });
    // Read under a third spelling: the second write replaced the 100 and did not add an entry
    // beside it.
    EXPECT_EQ(profile->GetInt("fragviewsettings", "m_nundolevel"), 50);
    EXPECT_EQ(profile->GetString("R\xC9SUM\xC9", "\xC9T\xC9"), "second");
    EXPECT_FALSE(profile->GetInt("FragViewSettings", "m_nUndoLevel2").has_value());
    EXPECT_FALSE(profile->GetInt("OtherSection", "m_nUndoLevel").has_value());
}

// QSettings uses "/" to part groups from keys. Joined without escaping, the first two cases would
// both become "View/Local Fragments/Columns". "%2F" is the usual escape for a slash, so a percent
// sign in a name must itself stay distinct from an escape.
TEST_P(ProfileContract, SectionAndValueNamesWithSlashesComeBackUnchanged) {
    struct Case {
        const char* section;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"View/Local Fragments", "Columns", "slash"},
        {"View", "Local Fragments/Columns", "not the section above"},
        {"View\\Local Fragments", "Columns", "backslash"},
        {"C:\\Data\\x.twp", "a/b\\c", "path-like names"},
        {"100%", "%2F", "percent signs"},
        {"", "", "empty names"},
    };
    // Writes every case before any is read, so two names that fell together would show, the later
    // value having replaced the earlier.
    auto profile = WriteAndReopen([&](Profile& p) {
        for (const Case& c : cases) {
            p.WriteString(c.section, c.name, c.value);
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " | " + c.name);
        EXPECT_EQ(profile->GetString(c.section, c.name), c.value);
    }
    // The parts of a name with a slash are not entries of their own.
    EXPECT_FALSE(profile->GetString("View", "Local Fragments").has_value());
    EXPECT_FALSE(profile->GetString("Local Fragments", "Columns").has_value());
}

TEST_P(ProfileContract, ValuesKeepEveryByteAndTheirKind) {
    ByteArray allBytes;
    std::string allText;
    for (int byte = 0; byte < 256; ++byte) {
        allBytes.push_back(static_cast<std::uint8_t>(byte));
        // The zero byte is left out of the text, which so has 255 characters, while the binary
        // value has all 256.
        if (byte != 0) {
            allText += static_cast<char>(byte);
        }
    }
    auto profile = WriteAndReopen([&](Profile& p) {
        p.WriteBinary("Bin", "All", allBytes);
        p.WriteBinary("Bin", "Empty", {});
        p.WriteString("Text", "All", allText);
        // In a QSettings INI file a bare comma makes a list and bare spaces at the ends are lost,
        // so both need protection on the way to disk.
        p.WriteString("Text", "Spaces", "  a, b  ");
        p.WriteString("Text", "Number", "-17");
        p.WriteInt("Int", "Min", INT32_MIN);
        p.WriteInt("Int", "Max", INT32_MAX);
    });
    EXPECT_EQ(profile->GetBinary("bin", "all"), allBytes);
    // An empty value is not a missing one: the result has to hold a value, with no bytes in it.
    EXPECT_EQ(profile->GetBinary("Bin", "Empty"), ByteArray());
    EXPECT_EQ(profile->GetString("Text", "All"), allText);
    EXPECT_EQ(profile->GetString("Text", "Spaces"), "  a, b  ");
    // An integer written as text reads as one, and the other way round.
    EXPECT_EQ(profile->GetInt("Text", "Number"), -17);
    EXPECT_EQ(profile->GetString("Int", "Min"), "-2147483648");
    EXPECT_EQ(profile->GetInt("Int", "Max"), INT32_MAX);
    // Text that is not a whole number is no integer.
    EXPECT_FALSE(profile->GetInt("Text", "Spaces").has_value());
    // The default also serves where a value exists but is not an integer, not only where the name
    // is missing.
    EXPECT_EQ(profile->GetInt("Text", "Spaces", 25), 25);
}

// Unary plus turns each captureless lambda into a plain function pointer, the type of KindFactory.
// The test names go by position, index 0 being "Memory", so the order here and the names below
// must change together.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ProfileContract,
    ::testing::Values(
        +[]() -> std::unique_ptr<ProfileKind> { return std::make_unique<MemoryKind>(); },
        +[]() -> std::unique_ptr<ProfileKind> { return std::make_unique<SettingsKind>(); }),
    [](const ::testing::TestParamInfo<KindFactory>& param) {
        return param.index == 0 ? std::string("Memory") : std::string("Settings");
    });

TEST(SettingsProfile, TheFileIsAnIniFileInTheSuiteFolder) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Orrinvale/Quorvane.conf"));
    platform::qt::SettingsProfile profile(path);
    profile.WriteString("Settings", "Description", "d");
    // QSettings holds writes in memory until it syncs, so the file is complete only after the
    // flush while the profile is still alive.
    ASSERT_TRUE(profile.Flush());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[Settings]\nDescription=d"));
    EXPECT_TRUE(platform::qt::SettingsProfile::UserFile(QStringLiteral("Orrinvale"))
                    .endsWith(QStringLiteral("/Orrinvale/Orrinvale.conf")));
}

TEST(SettingsProfile, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir folder;
    // The file's folder is a file.
    QFile blocker(folder.filePath(QStringLiteral("Orrinvale")));
    // Opening for writing creates the file, which takes the name that the profile's folder would
    // need.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::qt::SettingsProfile profile(folder.filePath(QStringLiteral("Orrinvale/x.conf")));
    profile.WriteInt("S", "v", 1);
    // WriteInt returns nothing, so the failure comes to light only here.
    EXPECT_FALSE(profile.Flush());
}

}  // namespace
