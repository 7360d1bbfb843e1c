#include "uikit/model/SuiteFolders.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/TextCase.h"
#include "uikit/model/SuiteProfile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDirectories = "directories";
constexpr std::string_view kMainDirEntry = "maindir";

// The user-data file of the folder as it is spelled there; nothing when it holds none.
std::optional<std::string> FindUserDataFile(const CWyvDirSpec& folder) {
    if (!folder.DirExists()) {
        return std::nullopt;
    }
    const std::string wanted =
        std::string(kUserDataFileName) + WyvGetFileTypeInfo(wyvFileTypeUserData)->extension;
    const CWyvFileSpec exact(folder, kUserDataFileName, wyvFileTypeUserData);
    if (exact.FileExists()) {
        return exact.GetPath();
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder.GetTitle(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (platform::EqualsIgnoringCase(name, wanted)) {
            CWyvFileSpec file;
            file.SetSpecExact(folder, name, wyvFileTypeUserData);
            if (file.FileExists()) {
                return file.GetPath();
            }
        }
    }
    return std::nullopt;
}

bool IsWritableFolder(const CWyvDirSpec& folder, const std::optional<bool>& known) {
    if (known) {
        return *known;
    }
    return folder.DirExists() && ::access(folder.GetTitle().c_str(), W_OK | X_OK) == 0;
}

// Makes the user's data folder with a user-data file, a copy of `model` when there is one.
bool MakeUserDataFolder(const CWyvDirSpec& folder, const std::optional<std::string>& model) {
    std::error_code ec;
    fs::create_directories(folder.GetTitle(), ec);
    if (!folder.DirExists()) {
        return false;
    }
    if (WyvHoldsUserDataFile(folder)) {
        return true;
    }
    try {
        platform::ByteArray bytes;
        if (model && fs::is_regular_file(*model, ec)) {
            platform::FileReader in(*model);
            bytes.resize(static_cast<std::size_t>(in.Remaining()));
            bytes.resize(in.Read(bytes.data(), bytes.size()));
        }
        const CWyvFileSpec file(folder, kUserDataFileName, wyvFileTypeUserData);
        platform::SafeFileWriter out(file.GetPath());
        out.Write(bytes.data(), bytes.size());
        out.Commit();
    } catch (const platform::CFileException&) {
        return false;
    }
    return WyvHoldsUserDataFile(folder);
}

void Remember(const MainDirSearch& search, const CWyvDirSpec& folder) {
    WyvWriteSuiteProfileString(*search.suiteProfile, kDirectories, kMainDirEntry,
                               folder.GetTitle());
}

}  // namespace

MainDirSearch MainDirSearch::FromEnvironment(platform::Profile& suiteProfile,
                                             FileDialogService* dialogs) {
    MainDirSearch search;
    search.suiteProfile = &suiteProfile;
    search.dialogs = dialogs;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        search.programPath = program.string();
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        search.userDataFolder = std::string(data) + "/" + std::string(kSuiteProfileName);
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        search.userDataFolder =
            std::string(home) + "/.local/share/" + std::string(kSuiteProfileName);
    }
    if (const char* folder = std::getenv(kMainDirEnvironmentVariable); folder != nullptr) {
        search.overrideFolder = folder;
    }
    return search;
}

bool WyvHoldsUserDataFile(const CWyvDirSpec& folder) {
    return FindUserDataFile(folder).has_value();
}

bool WyvFindMainDir(CWyvDirSpec& folder, bool ask, const MainDirSearch& search) {
    if (search.suiteProfile == nullptr) {
        return false;
    }
    if (!search.overrideFolder.empty()) {
        folder.Reset();
        folder.SetPath(search.overrideFolder);
        return WyvHoldsUserDataFile(folder);
    }
    const CWyvFileSpec program(search.programPath, wyvFileTypeNone);
    const CWyvDirSpec programFolder =
        search.programPath.empty() ? CWyvDirSpec() : program.GetDirSpec();

    if (!ask) {
        const std::string stored =
            WyvGetSuiteProfileString(*search.suiteProfile, kDirectories, kMainDirEntry, "");
        if (!stored.empty()) {
            folder.Reset();
            folder.SetPath(stored);
            if (WyvHoldsUserDataFile(folder)) {
                return true;
            }
        }
        const std::optional<std::string> programData =
            programFolder.IsSet() ? FindUserDataFile(programFolder) : std::nullopt;
        if (programData && IsWritableFolder(programFolder, search.programFolderWritable)) {
            folder.Reset();
            folder.SetSpec(programFolder);
            Remember(search, folder);
            return true;
        }
        if (!search.userDataFolder.empty()) {
            CWyvDirSpec user;
            user.SetPath(search.userDataFolder);
            const bool installed = programFolder.IsSet() &&
                                   !IsWritableFolder(programFolder, search.programFolderWritable);
            if (WyvHoldsUserDataFile(user) ||
                (installed && MakeUserDataFolder(user, programData))) {
                folder.Reset();
                folder.SetSpec(user);
                Remember(search, folder);
                return true;
            }
        }
    } else if (programFolder.IsSet()) {
        folder.Reset();
        folder.SetSpec(programFolder);
    }

    if (search.dialogs == nullptr) {
        return false;
    }
    CWyvFileSpec chosen(folder, kUserDataFileName, wyvFileTypeUserData);
    if (!chosen.OpenDialogForType(*search.dialogs, wyvFileTypeUserData, "Find Wyvudat file")) {
        return false;
    }
    folder.Reset();
    folder.SetSpec(chosen.GetDirSpec());
    if (folder.IsSet() && WyvHoldsUserDataFile(folder)) {
        Remember(search, folder);
        return true;
    }
    return false;
}

std::optional<WyvFolders> WyvInitDirectories(bool ask, const MainDirSearch& search) {
    WyvFolders folders;
    if (!WyvFindMainDir(folders.mainDir, ask, search)) {
        return std::nullopt;
    }
    folders.toolsDir = CWyvDirSpec(folders.mainDir, "Tools");
    folders.toolsMenuDir = CWyvDirSpec(folders.toolsDir, "Menu");
    const std::string exe = WyvGetSuiteProfileString(*search.suiteProfile, kDirectories, "exedir6",
                                                     folders.mainDir.GetPath());
    folders.exeDir.SetPath(exe.empty() ? folders.mainDir.GetPath() : exe);
    folders.scriptHostSpec.SetSpec(folders.toolsDir, "DovW32", wyvFileTypeProgram);
    if (!folders.scriptHostSpec.FileExists()) {
        folders.scriptHostSpec.Reset();
        folders.scriptHostSpec.SetSpec(folders.toolsDir, "DovW", wyvFileTypeProgram);
    }
    return folders;
}
