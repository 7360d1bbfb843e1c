/*
 * Finds the one folder that holds the user-data file, fills it from the shipped data and derives
 * the other start-up folders from it. MainDirSearch::FromEnvironment collects the inputs, and
 * WyvInitDirectories hands them to WyvFindMainDir, which tries the override, the stored folder,
 * the user's data folder and the dialog in that order. Only after a folder is found does
 * CopyShippedData add what is missing there, and the tools are looked up last. File system
 * failures end in a fallback or a false result, so the caller has to test what it gets.
 */
#include "uikit/model/SuiteFolders.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/TextCase.h"
#include "uikit/model/SuiteProfile.h"

// Where the program's data is shipped (src/uikit/model/CMakeLists.txt).
#if !defined(QV_SHIPPED_DATA_RELATIVE) || !defined(QV_SHIPPED_DATA_SOURCE) || !defined(QV_BUILD_DIR)
#error "src/uikit/model/CMakeLists.txt defines QV_SHIPPED_DATA_RELATIVE, _SOURCE and QV_BUILD_DIR"
#endif

namespace fs = std::filesystem;

namespace uikit {

namespace {

constexpr std::string_view kDirectories = "directories";
constexpr std::string_view kMainDirEntry = "maindir";

// The user-data file of the folder as it is spelled there; nothing when it holds none.
std::optional<std::string> FindUserDataFile(const CWyvDirSpec& folder) {
    if (!folder.DirExists()) {
        return std::nullopt;
    }
    // The extension comes from the file type table, so the name compared in the scan is the same
    // one that the exact spec below stands for.
    const std::string wanted =
        std::string(kUserDataFileName) + WyvGetFileTypeInfo(wyvFileTypeUserData)->extension;
    // The exact spelling is tried first, so it wins over other spellings in the folder. Among
    // several that differ only in case, the scan takes whichever the directory lists first, and
    // that order is not defined.
    const CWyvFileSpec exact(folder, kUserDataFileName, wyvFileTypeUserData);
    if (exact.FileExists()) {
        return exact.GetPath();
    }
    std::error_code ec;
    // A folder that cannot be read sets ec and ends the loop, which counts as holding no file.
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

// Whether two paths name the same folder.
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    // equivalent compares the file system objects and not the text, so a link or another spelling
    // of the same folder matches. It fails when a path does not exist, which gives false here.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

// Copies one file, writable by the user however the original stands (installed data is
// often read-only).
void CopyFile(const fs::path& source, const fs::path& target, std::error_code& ec) {
    fs::copy_file(source, target, ec);
    if (!ec) {
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
    }
}

// Copies the file or folder (its folders and regular files) to `target`, which does not exist:
// first under a name of its own beside it, then renamed, so that a copy cut short leaves
// nothing.
void CopyWhole(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // The copy of "Tools" is built as ".Tools.copying". Being in the same parent folder, it can be
    // renamed into place in one step without copying across file systems. A leftover of an
    // interrupted run is removed first.
    const fs::path partial = target.parent_path() / ("." + target.filename().string() + ".copying");
    fs::remove_all(partial, ec);
    if (fs::is_directory(source, ec)) {
        fs::create_directory(partial, ec);
        // The iterator gives a folder before its contents, so each parent exists in the copy by
        // the time its files arrive. It does not descend into linked folders, and symlink_status
        // makes links fail both tests below, so they are left out.
        for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end;
             it.increment(ec)) {
            const fs::path copy = partial / fs::relative(it->path(), source, ec);
            const fs::file_status status = it->symlink_status(ec);
            if (ec) {
                break;
            }
            if (fs::is_directory(status)) {
                fs::create_directory(copy, ec);
            } else if (fs::is_regular_file(status)) {
                CopyFile(it->path(), copy, ec);
            }
        }
    } else if (!ec) {
        CopyFile(source, partial, ec);
    }
    if (!ec) {
        fs::rename(partial, target, ec);
    }
    // Cleaning up uses its own error code, and the target name was never touched unless the rename
    // succeeded.
    if (ec) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
    }
}

// Makes the user's data folder with a user-data file, a copy of `model` when there is one.
bool MakeUserDataFolder(const CWyvDirSpec& folder, const std::optional<std::string>& model) {
    std::error_code ec;
    // The error code is not consulted because DirExists decides: a folder that was there before is
    // as good as a new one.
    fs::create_directories(folder.GetTitle(), ec);
    if (!folder.DirExists()) {
        return false;
    }
    // An existing user-data file ends the work here, so its contents are never replaced by the
    // model.
    if (WyvHoldsUserDataFile(folder)) {
        return true;
    }
    try {
        platform::ByteArray bytes;
        // Without a usable model the byte array stays empty and an empty user-data file is
        // written, which is enough for the folder to qualify.
        if (model && fs::is_regular_file(*model, ec)) {
            platform::FileReader in(*model);
            bytes.resize(static_cast<std::size_t>(in.Remaining()));
            // The second resize cuts the array to the bytes really read, in case the file gave
            // fewer than Remaining announced.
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

// With no shipped folder the spec stays as constructed; WyvFindMainDir tests IsSet before it looks
// for a model.
CWyvDirSpec ShippedFolderSpec(const MainDirSearch& search) {
    CWyvDirSpec folder;
    if (!search.shippedDataFolder.empty()) {
        folder.SetPath(search.shippedDataFolder);
    }
    return folder;
}

// Called only for a folder picked in the dialog. The user's data folder made by default is not
// stored, so it is worked out again at each start.
void Remember(const MainDirSearch& search, const CWyvDirSpec& folder) {
    WyvWriteSuiteProfileString(*search.suiteProfile, kDirectories, kMainDirEntry,
                               folder.GetTitle());
}

// The folder of the profile value "maindir" when it qualifies: it holds the user-data file and
// is neither the program's folder nor the shipped data (which earlier builds took and wrote
// back), both shared by every user of the program.
std::optional<CWyvDirSpec> StoredMainDir(const MainDirSearch& search,
                                         const CWyvDirSpec& programFolder) {
    const std::string stored =
        WyvGetSuiteProfileString(*search.suiteProfile, kDirectories, kMainDirEntry, "");
    if (stored.empty() || SameFolder(stored, programFolder.GetTitle()) ||
        SameFolder(stored, search.shippedDataFolder)) {
        return std::nullopt;
    }
    CWyvDirSpec folder;
    folder.SetPath(stored);
    // A stored folder that has since lost its file is passed over, but the profile value stays as
    // it is.
    if (!WyvHoldsUserDataFile(folder)) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace

MainDirSearch MainDirSearch::FromEnvironment(platform::Profile& suiteProfile,
                                             FileDialogService* dialogs) {
    MainDirSearch search;
    // Only the address is kept, so the profile must outlive the search.
    search.suiteProfile = &suiteProfile;
    search.dialogs = dialogs;
    std::error_code ec;
    // On Linux this link leads to the running executable. If it cannot be read, programPath stays
    // empty and no shipped folder is found.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        search.programPath = program.string();
    }
    std::string dataHome;
    // A relative value is ignored and HOME is tried instead, so the data folder never depends on
    // the current directory. With HOME as "/home/u" the base is "/home/u/.local/share".
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        dataHome = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        dataHome = std::string(home) + "/.local/share";
    }
    if (!dataHome.empty()) {
        search.userDataFolder =
            dataHome + "/" + std::string(kSuiteProfileName) + "/" + kProgramDataFolderName;
    }
    // Needs programPath, so it has to come after the link is read.
    search.shippedDataFolder = ShippedDataFolder(search.programPath);
    if (const char* folder = std::getenv(kMainDirEnvironmentVariable); folder != nullptr) {
        search.overrideFolder = folder;
    }
    return search;
}

std::string ShippedDataFolder(const std::string& programPath) {
    if (programPath.empty()) {
        return {};
    }
    std::error_code ec;
    const fs::path program(programPath);
    const fs::path installed =
        (program.parent_path() / QV_SHIPPED_DATA_RELATIVE).lexically_normal();
    if (fs::is_directory(installed, ec)) {
        return installed.string();
    }
    // Only a program of the build tree (tests, the program run where it was built) takes the
    // data of the source tree; an installed program never reads what lies there.
    const fs::path build = fs::path(QV_BUILD_DIR).lexically_normal();
    // For a build folder "/b", the program "/b/src/app" gives "src/app" and is accepted, while
    // "/usr/bin/app" gives "../usr/bin/app" and is refused. The test for empty must precede the
    // look at the first element.
    const fs::path relative = program.lexically_normal().lexically_relative(build);
    if (!build.empty() && !relative.empty() && *relative.begin() != ".." &&
        fs::is_directory(QV_SHIPPED_DATA_SOURCE, ec)) {
        return QV_SHIPPED_DATA_SOURCE;
    }
    return {};
}

void CopyShippedData(const std::string& shipped, const std::string& mainFolder) {
    std::error_code ec;
    if (shipped.empty() || mainFolder.empty() || !fs::is_directory(shipped, ec) ||
        !fs::is_directory(mainFolder, ec) || SameFolder(shipped, mainFolder)) {
        return;
    }
    // Only the top level is compared: a shipped folder is copied whole or not at all, and one
    // entry that fails does not stop the others.
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = fs::path(mainFolder) / it->path().filename();
        std::error_code ignored;
        // Only what is not there at all: whatever the user has, or cannot be looked at, stays.
        if (fs::symlink_status(target, ignored).type() != fs::file_type::not_found) {
            continue;
        }
        // Links in the shipped data are neither regular files nor folders by this status, so they
        // are skipped.
        const fs::file_status status = it->symlink_status(ignored);
        if (fs::is_regular_file(status) || fs::is_directory(status)) {
            CopyWhole(it->path(), target);
        }
    }
}

bool WyvHoldsUserDataFile(const CWyvDirSpec& folder) {
    return FindUserDataFile(folder).has_value();
}

bool WyvFindMainDir(CWyvDirSpec& folder, bool ask, const MainDirSearch& search) {
    if (search.suiteProfile == nullptr) {
        return false;
    }
    // The override is final: no folder is made, no dialog is shown, and a folder without the
    // user-data file gives false.
    if (!search.overrideFolder.empty()) {
        folder.Reset();
        folder.SetPath(search.overrideFolder);
        return WyvHoldsUserDataFile(folder);
    }
    const CWyvFileSpec program(search.programPath, wyvFileTypeNone);
    const CWyvDirSpec programFolder =
        search.programPath.empty() ? CWyvDirSpec() : program.GetDirSpec();

    if (!ask) {
        if (std::optional<CWyvDirSpec> stored = StoredMainDir(search, programFolder)) {
            folder.Reset();
            folder.SetSpec(*stored);
            return true;
        }
        if (!search.userDataFolder.empty()) {
            CWyvDirSpec user;
            user.SetPath(search.userDataFolder);
            const CWyvDirSpec shipped = ShippedFolderSpec(search);
            // The model is found without regard to case, while the new file gets the standard
            // name.
            const std::optional<std::string> model =
                shipped.IsSet() ? FindUserDataFile(shipped) : std::nullopt;
            // A folder that cannot be made or written is no final failure; control goes on to the
            // dialog.
            if (MakeUserDataFolder(user, model)) {
                folder.Reset();
                folder.SetSpec(user);
                return true;
            }
        }
    } else if (programFolder.IsSet()) {
        // This only sets where the dialog starts; the folder is not accepted by it.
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
    // Only the folder of the chosen file counts. The check that follows looks for the user-data
    // file in it, whatever file was picked.
    folder.SetSpec(chosen.GetDirSpec());
    if (folder.IsSet() && WyvHoldsUserDataFile(folder)) {
        Remember(search, folder);
        return true;
    }
    return false;
}

std::optional<WyvFolders> WyvInitDirectories(bool ask, const MainDirSearch& search) {
    WyvFolders folders;
    // Success also proves that suiteProfile is not null, which the profile read below relies on.
    if (!WyvFindMainDir(folders.mainDir, ask, search)) {
        return std::nullopt;
    }
    folders.toolsDir = CWyvDirSpec(folders.mainDir, "Tools");
    folders.toolsMenuDir = CWyvDirSpec(folders.toolsDir, "Menu");
    const std::string exe = WyvGetSuiteProfileString(*search.suiteProfile, kDirectories, "exedir6",
                                                     folders.mainDir.GetPath());
    // An entry that exists but is empty also falls back to the main folder.
    folders.exeDir.SetPath(exe.empty() ? folders.mainDir.GetPath() : exe);
    // Must run before the script host is looked for, because a host shipped in "Tools" may arrive
    // with this copy.
    CopyShippedData(search.shippedDataFolder, folders.mainDir.GetTitle());
    folders.scriptHostSpec.SetSpec(folders.toolsDir, "DovW32", wyvFileTypeProgram);
    // The second name is set without a test, so the spec can name a file that does not exist.
    if (!folders.scriptHostSpec.FileExists()) {
        folders.scriptHostSpec.Reset();
        folders.scriptHostSpec.SetSpec(folders.toolsDir, "DovW", wyvFileTypeProgram);
    }
    return folders;
}

}  // namespace uikit
