#include "app/model/RunFolder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/model/PrivateFolder.h"

namespace app {

namespace {

// A run's folder while it is being made, before its hold is taken; no start removes it then.
constexpr char kNewStem[] = "new-";
constexpr char kRunStem[] = "run-";
constexpr char kUniqueLetters[] = "XXXXXX";
// Names taken by other runs before one is free.
constexpr int kAttempts = 100;

// The folder opened for its hold, no symbolic link followed; -1 when it cannot be.
int OpenFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes the folders of runs that ended: a folder whose hold can be taken belongs to no
// running program. It is removed while this start holds it.
void RemoveEndedRuns(const std::string& privateFolder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(privateFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kRunStem) || !entry.is_directory(error) || entry.is_symlink(error)) {
            continue;
        }
        const int hold = OpenFolder(entry.path().string());
        if (hold < 0) {
            continue;
        }
        struct stat info {};
        if (::fstat(hold, &info) == 0 && info.st_uid == ::getuid() &&
            ::flock(hold, LOCK_EX | LOCK_NB) == 0) {
            std::filesystem::remove_all(entry.path(), error);
        }
        ::close(hold);
    }
}

}  // namespace

platform::Result<std::unique_ptr<RunFolder>> RunFolder::Make(const std::string& privateFolder) {
    RemoveEndedRuns(privateFolder);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string made = privateFolder + "/" + kNewStem + kUniqueLetters;
        if (::mkdtemp(made.data()) == nullptr) {
            return platform::Failure{PathErrorText(privateFolder, errno)};
        }
        const int hold = OpenFolder(made);
        if (hold < 0 || ::flock(hold, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (hold >= 0) {
                ::close(hold);
            }
            ::rmdir(made.c_str());
            return platform::Failure{PathErrorText(made, error)};
        }
        // Held now: under its run name, later starts see it as this run's. The name of another
        // run's folder is never taken over.
        const std::string letters = made.substr(made.size() - (sizeof kUniqueLetters - 1));
        std::string path = privateFolder + "/" + kRunStem + letters;
        if (::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
            return std::unique_ptr<RunFolder>(new RunFolder(std::move(path), hold));
        }
        const int error = errno;
        ::close(hold);
        ::rmdir(made.c_str());
        if (error != EEXIST) {
            return platform::Failure{PathErrorText(path, error)};
        }
    }
    return platform::Failure{PathErrorText(privateFolder, EEXIST)};
}

RunFolder::~RunFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    ::close(hold_);
}

}  // namespace app
