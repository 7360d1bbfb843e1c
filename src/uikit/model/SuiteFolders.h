#pragma once

// The suite's main data folder and the folders set from it at start-up. A folder is the main
// data folder when it holds the suite's user-data file "wyvudat.def" (its name matched without
// regard to case). The search: the suite value "directories"/"maindir"; then the program's own
// folder when it holds the file and may be written (its path is then written back to
// "maindir"); then the user's data folder of the suite, which is made, with its user-data
// file, when the program's folder may not be written (an installed program), so that the files
// the program writes for itself never go beside a read-only program. An environment variable
// may name the folder instead (for tests and private set-ups); then no other folder is tried.

#include <optional>
#include <string>

#include "platform/Profile.h"
#include "uikit/model/FileDialog.h"
#include "uikit/model/FileSpec.h"

// The environment variable that names the main data folder in place of the search.
inline constexpr const char* kMainDirEnvironmentVariable = "QUORVANE_MAIN_DIR";
// The name and type of the suite's user-data file.
inline constexpr const char* kUserDataFileName = "Wyvudat";

// What the search looks at.
struct MainDirSearch {
    platform::Profile* suiteProfile = nullptr;  // the suite's profile; required
    std::string programPath;                    // the program's executable file; empty when unknown
    std::string userDataFolder;  // the user's data folder of the suite; empty when unknown
    std::string overrideFolder;  // when not empty, the only folder taken
    FileDialogService* dialogs = nullptr;  // asks the user for the file; may be null
    // Whether the program's folder may be written; nothing: as the file system says.
    std::optional<bool> programFolderWritable;

    // The search of this process: the program's path from the system, the user's data folder
    // "Orrinvale" under $XDG_DATA_HOME (else ~/.local/share), and kMainDirEnvironmentVariable.
    static MainDirSearch FromEnvironment(platform::Profile& suiteProfile,
                                         FileDialogService* dialogs);
};

// Whether the folder holds the user-data file.
bool WyvHoldsUserDataFile(const CWyvDirSpec& folder);

// Locates the main data folder into `folder`; true when found. With `ask` the profile is not
// looked at and the user is asked for the user-data file at once ("Find Wyvudat file"), the
// dialog starting in the program's folder. After false, `folder` must not be used. Nothing is
// shown: the caller reports a failure.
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
// The folders are not made here.
std::optional<WyvFolders> WyvInitDirectories(bool ask, const MainDirSearch& search);
