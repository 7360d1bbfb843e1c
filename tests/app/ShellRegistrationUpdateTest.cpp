// The registration at start writes into the user's data folder only what changed.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>

#include "app/ShellRegistrationUpdate.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets an environment variable for the test's time.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(RenewShellRegistration, WritesOnceThenNothing) {
    test_support::TempFolder folder;
    const ScopedEnv data("XDG_DATA_HOME", QByteArray::fromStdString(folder.path()));
    // The desktop's cache tools are not started here: the folder goes when the test ends.
    const ScopedEnv path("PATH", QByteArray("/nonexistent"));

    const auto first = app::RenewShellRegistration("/usr/bin/quorvane");
    ASSERT_TRUE(first) << first.reason();
    EXPECT_FALSE(first.value().empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "applications/quorvane.desktop"));
    EXPECT_TRUE(std::filesystem::exists(folder / "mime/packages/quorvane.xml"));

    const auto second = app::RenewShellRegistration("/usr/bin/quorvane");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second.value().empty());

    EXPECT_FALSE(app::RenewShellRegistration("not/absolute"));
}

}  // namespace
