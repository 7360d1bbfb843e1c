#pragma once

// The suite's main data folder and the folders set from it at start-up. A folder is the main
// data folder when it holds the suite's user-data file "wyvudat.def" (its name matched without
// regard to case). Everything the program writes for itself (setup files, vectors, tools) goes
// there, so it is the user's own, never a folder shared by users or sessions: the suite value
// "directories"/"maindir" when the user chose a folder, else the user's data folder
// ($XDG_DATA_HOME/Orrinvale/Quorvane), made on first use. The program's own folder and the
// data it ships are never taken: what the program ships (the user-data file, the vectors) is
// read from its installed data folder and copied into the main data folder where missing. An
// environment variable may name the folder instead (for tests and private set-ups); then no
// other folder is tried.

#include <optional>
#include <string>

#include "platform/Profile.h"
#include "uikit/model/FileDialog.h"
#include "uikit/model/FileSpec.h"

namespace uikit {

// The environment variable that names the main data folder in place of the search.
inline constexpr const char* kMainDirEnvironmentVariable = "QUORVANE_MAIN_DIR";
// The name and type of the suite's user-data file.
inline constexpr const char* kUserDataFileName = "Wyvudat";
// The program's folder in the suite's folder of the user's data.
inline constexpr const char* kProgramDataFolderName = "Quorvane";

// What the search looks at.
struct MainDirSearch {
    platform::Profile* suiteProfile = nullptr;  // the suite's profile; required
    std::string programPath;                    // the program's executable file; empty when unknown
    std::string userDataFolder;     // the program's folder of the user's data; empty when unknown
    std::string shippedDataFolder;  // what the program ships; empty when it ships nothing
    std::string overrideFolder;     // when not empty, the only folder taken
    FileDialogService* dialogs = nullptr;  // asks the user for the file; may be null

    // The search of this process: the program's path from the system, the user's data folder
    // "Orrinvale/Quorvane" under $XDG_DATA_HOME (else ~/.local/share), the program's installed
    // data folder (ShippedDataFolder) and kMainDirEnvironmentVariable.
    static MainDirSearch FromEnvironment(platform::Profile& suiteProfile,
                                         FileDialogService* dialogs);
};

// The data folder the program at `programPath` ships: the installed one beside it
// (<prefix>/share/quorvane for <prefix>/bin/quorvane), else, for a program of the build tree,
// the source tree's; empty when there is none.
std::string ShippedDataFolder(const std::string& programPath);

// Copies every file and folder of `shipped` that `mainFolder` lacks into it, whole (a folder the
// user already has, even emptied, is left as it is), writable by the user. A copy that fails
// leaves nothing behind; it is not reported (the program works without it).
void CopyShippedData(const std::string& shipped, const std::string& mainFolder);

// Whether the folder holds the user-data file.
bool WyvHoldsUserDataFile(const CWyvDirSpec& folder);

// Locates the main data folder into `folder`; true when found. The user's data folder is made
// when it is to be taken and missing, with a copy of the shipped user-data file. With `ask` the
// profile is not looked at and the user is asked for the user-data file at once ("Find Wyvudat
// file"), the dialog starting in the program's folder. After false, `folder` must not be used.
// Nothing is shown: the caller reports a failure.
bool WyvFindMainDir(CWyvDirSpec& folder, bool ask, const MainDirSearch& search);

// The folders that the start-up sets from the main data folder, read-only afterwards.
struct WyvFolders {
    CWyvDirSpec mainDir;          // the main data folder
    CWyvDirSpec toolsDir;         // "Tools" in it
    CWyvDirSpec toolsMenuDir;     // "Menu" in "Tools"
    CWyvDirSpec exeDir;           // the suite value "directories"/"exedir6", else the main folder
    CWyvFileSpec scriptHostSpec;  // "DovW32.exe" in "Tools" when it exists, else "DovW.exe"
};

// The start-up set-up of the suite's folders; nothing when the main data folder is not found.
// The shipped data is copied into the main data folder where missing; the other folders are not
// made here.
std::optional<WyvFolders> WyvInitDirectories(bool ask, const MainDirSearch& search);

}  // namespace uikit
