#include "app/model/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kGenBankExport = 1;

std::string Reason(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

}  // namespace

platform::Result<std::string> PrivateProgramFolder(const std::string& base) {
    std::string root = base;
    if (root.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime != nullptr && runtime[0] == '/') {
            root = runtime;
        } else {
            std::error_code error;
            root = std::filesystem::temp_directory_path(error).string();
            if (error || root.empty()) {
                root = "/tmp";
            }
        }
    }
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    const uid_t uid = ::getuid();
    const std::string folder = root + "/quorvane-" + std::to_string(uid);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return platform::Failure{Reason(folder, errno)};
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        return platform::Failure{Reason(folder, errno)};
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid) {
        return platform::Failure{folder + ": not a folder of this user"};
    }
    if ((st.st_mode & 077) != 0) {
        return platform::Failure{folder + ": other users may enter it"};
    }
    return folder;
}

platform::Result<std::string> MakeUniqueFolder(const std::string& folder, const std::string& stem) {
    std::string pattern = folder + "/" + stem + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return platform::Failure{Reason(folder, errno)};
    }
    return pattern;
}

platform::Result<DropFileNames> MakeDropFileNames(const std::vector<std::string>& objectNames,
                                                  int exportFormat,
                                                  const std::string& privateFolder) {
    if (objectNames.empty()) {
        return platform::Failure{"no objects to hand over"};
    }
    platform::Result<std::string> folder = MakeUniqueFolder(privateFolder, "drop");
    if (!folder) {
        return platform::Failure{folder.reason()};
    }
    const std::string extension = exportFormat == kGenBankExport ? ".gb" : ".txt";
    DropFileNames names;
    names.folder = folder.value();
    names.fileName = "_TarnwickDrop" + extension;
    names.title = objectNames.size() == 1 ? objectNames.front()
                                          : objectNames.front() + "-" + objectNames.back();
    names.title += extension;
    return names;
}
