/*
 * Prepares the per-user and per-display names and folders that the program uses on disk.
 * PrivateProgramFolder makes or accepts one folder that belongs to the calling user and is closed
 * to others. MakeUniqueFolder creates a fresh folder below a given one, and MakeDropFileNames
 * builds on it to choose a drop's names without writing the file. DisplayFileKey turns a display's
 * name into text that can be part of a file name.
 */
#include "app/model/PrivateFolder.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Windows1252.h"

namespace app {

namespace {

constexpr int kGenBankExport = 1;
// Longer keys are shortened, so that a socket's path stays within what the system takes.
constexpr std::size_t kMaxDisplayKey = 40;
constexpr char kNoDisplay[] = "none";

}  // namespace

std::string PathErrorText(const std::string& path, int error) {
    return platform::TextOfFileName(path) + ": " + std::strerror(error);
}

platform::Result<std::string> PrivateProgramFolder(const std::string& base) {
    std::string root = base;
    if (root.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // A relative value is passed over, since the folder would then depend on the current
        // directory.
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
    // A folder that exists already is accepted here, so the checks below must follow: EEXIST tells
    // nothing about its kind, owner or mode.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return platform::Failure{PathErrorText(folder, errno)};
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link under this name fails the directory test
    // even when it leads to a folder.
    if (::lstat(folder.c_str(), &st) != 0) {
        return platform::Failure{PathErrorText(folder, errno)};
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid) {
        return platform::Failure{platform::TextOfFileName(folder) + ": not a folder of this user"};
    }
    // One bit for group or others is enough to refuse: 0700 & 077 is 0, but 0750 & 077 is 050.
    if ((st.st_mode & 077) != 0) {
        return platform::Failure{platform::TextOfFileName(folder) + ": other users may enter it"};
    }
    return folder;
}

std::string DisplayFileKey(const char* waylandDisplay, const char* display) {
    std::string name;
    if (waylandDisplay != nullptr && waylandDisplay[0] != '\0') {
        name = waylandDisplay;
    } else if (display != nullptr && display[0] != '\0') {
        name = display;
        // "host:display.screen": the screens of one display are one session.
        const std::size_t colon = name.rfind(':');
        const std::size_t dot = name.rfind('.');
        // Only a dot after the last colon starts a screen number: "host.lan:0.1" becomes
        // "host.lan:0", which itself stays whole.
        if (colon != std::string::npos && dot != std::string::npos && dot > colon) {
            name.erase(dot);
        }
    } else {
        return kNoDisplay;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            key += c;
        } else {
            // Other bytes become a dot and two hex digits, so ":0" gives ".3a0". A dot is escaped
            // too, as ".2e", which keeps different names from meeting in one key.
            key += '.';
            key += kHex[byte >> 4];
            key += kHex[byte & 0xf];
        }
    }
    if (key.size() <= kMaxDisplayKey) {
        return key;
    }
    // FNV-1a: the same name gives the same digest in every start of the program.
    std::uint64_t digest = 14695981039346656037ull;
    for (const char c : name) {
        digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    std::string shortened = "digest-";
    // Sixteen hex digits, highest first, make 23 characters with the prefix, well within
    // kMaxDisplayKey.
    for (int shift = 60; shift >= 0; shift -= 4) {
        shortened += kHex[(digest >> shift) & 0xf];
    }
    return shortened;
}

std::string SessionDisplayFileKey() {
    return DisplayFileKey(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
}

platform::Result<std::string> MakeUniqueFolder(const std::string& folder, const std::string& stem) {
    std::string pattern = folder + "/" + stem + "-XXXXXX";
    // mkdtemp replaces the six X in place, so the pattern holds the new folder's path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return platform::Failure{PathErrorText(folder, errno)};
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
    // Outside GenBank export, one object "a" gives "a.txt", and "a", "b", "c" give "a-c.txt".
    names.title = objectNames.size() == 1 ? objectNames.front()
                                          : objectNames.front() + "-" + objectNames.back();
    names.title += extension;
    return names;
}

}  // namespace app
