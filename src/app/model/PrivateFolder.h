#pragma once

// The folder of the files the program writes for itself (the drop file, the socket through which
// a second start reaches the running program): private to the user (mode 0700, owned by the
// user, no symbolic link), never a fixed name in a shared folder that others could plant.

#include <string>
#include <vector>

#include "platform/Result.h"

namespace app {

// The user's private folder of the program below `base` ($XDG_RUNTIME_DIR when it is set, else
// the system's temporary folder when `base` is empty): "quorvane-<uid>", made when missing. A
// folder of that name that is not the user's own or that others may enter is refused.
platform::Result<std::string> PrivateProgramFolder(const std::string& base = {});

// The name of the desktop session's display as it may stand in a file name: the Wayland display
// when `waylandDisplay` is set, else the X display without its screen number (":0.1" and ":0"
// are one session), "none" without either. Every byte but letters, digits, "-" and "_" is
// written as "." and two hexadecimal digits, so the name never leaves a folder; a long name is
// shortened to a digest of it.
std::string DisplayFileKey(const char* waylandDisplay, const char* display);
// The key of this process's display (WAYLAND_DISPLAY, else DISPLAY).
std::string SessionDisplayFileKey();

// The text of a failed call on a file or folder: its path, then the system's reason.
std::string PathErrorText(const std::string& path, int error);

// A new folder with a unique name inside `folder` (mode 0700).
platform::Result<std::string> MakeUniqueFolder(const std::string& folder, const std::string& stem);

// Where the project objects handed to another program are written.
struct DropFileNames {
    std::string folder;    // a new folder of its own inside the private folder
    std::string fileName;  // "_TarnwickDrop.gb" (GenBank, export format 1) or "_TarnwickDrop.txt"
    std::string title;     // the only object's name, or "first-last", with the same extension
    std::string Path() const { return folder + "/" + fileName; }
};

// The names of the drop file of the objects (by their names, in order), in a new folder of its
// own inside `privateFolder`; the reason when there is no object or no folder can be made.
platform::Result<DropFileNames> MakeDropFileNames(const std::vector<std::string>& objectNames,
                                                  int exportFormat,
                                                  const std::string& privateFolder);

}  // namespace app
