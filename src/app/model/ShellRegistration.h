#pragma once

// The program's file types made known to the desktop, per user, as freedesktop files: a desktop
// entry that opens files with the program, a shared-mime-info package that recognises the
// program's file types by extension and by their first line, and icons. The files are written
// only when their content differs from what is there, so a start that finds them current writes
// nothing.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace app {

// One file type of the program.
struct ShellFileType {
    std::string mimeType;   // "application/x-tarnwickglade-project"
    std::string comment;    // the type's name shown by the desktop
    std::string extension;  // ".twp"
    std::string firstLine;  // what the first line of such a file begins with
    std::string iconName;   // the icon's name in the icon theme
    std::string picture;    // the name of the program's image drawn for the type
};

// The project, assembly setup, fragment and contig viewer setup and exchange document types.
const std::vector<ShellFileType>& ProgramFileTypes();

// One icon of the registration: its name in the icon theme, the theme's folder for its kind
// ("apps", "mimetypes") and the name of the program's image drawn for it.
struct ShellIcon {
    std::string name;
    std::string context;
    std::string picture;
};

// The program's icon and each distinct icon of its file types.
std::vector<ShellIcon> ShellIcons();
// The fixed sizes, in pixels, at which an installed icon has a picture besides its scalable one.
std::span<const int> FixedIconSizes();
// Where the icon's picture lies below a data folder: the scalable SVG for size 0, else the PNG
// of that size ("icons/hicolor/48x48/apps/quorvane.png").
std::string IconFilePath(const ShellIcon& icon, int size);

// The SVG text of the program's image of the name; empty when there is none.
using PictureSource = std::function<std::string(const std::string& picture)>;

// One file of the registration: its path below the user's data folder and its content.
struct RegistrationFile {
    std::string relativePath;  // "applications/quorvane.desktop"
    std::string content;
};

// The desktop entry that starts the program at `programPath` with the files to open. The path
// is quoted and escaped as desktop entries require; the reason when it cannot be written in one
// (control characters).
platform::Result<std::string> MakeDesktopEntry(const std::string& programPath);
// The shared-mime-info package of the program's file types.
std::string MakeMimePackage();
// Every file of the registration for the program at `programPath`, with the scalable pictures
// of its icons from `pictures` (an icon without a picture is left out).
platform::Result<std::vector<RegistrationFile>> MakeRegistrationFiles(
    const std::string& programPath, const PictureSource& pictures);

// The user's data folder of the desktop: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; empty when neither is known.
std::string UserDataFolder();

// Writes each file below `dataFolder` whose content differs from what is on disk, each through a
// temporary file that replaces it only when complete. The paths written (empty when everything
// was current), or the reason of the first failure.
platform::Result<std::vector<std::string>> UpdateShellRegistration(
    const std::string& dataFolder, const std::vector<RegistrationFile>& files);

}  // namespace app
