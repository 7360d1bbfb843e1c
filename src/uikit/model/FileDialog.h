#pragma once

// The open and save dialogs of the kit, as a request that the window side turns into a file
// dialog and the choice it answers with. The filter text is built from a list of file types in
// the common dialog's form, "Name|patterns|Name|patterns||"; the index of the filter chosen
// gives the file type.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/model/FileTypes.h"

namespace uikit {

// One entry of a filter text: the name shown and its patterns ("*.gb", "*.*").
struct FileDialogFilterEntry {
    std::string name;
    std::vector<std::string> patterns;
};

struct FileDialogRequest {
    enum Mode { open = 0, save = 1 };

    Mode mode = open;
    // The filter text in the common dialog's form; `entries` holds the same split into entries.
    std::string filter;
    std::vector<FileDialogFilterEntry> entries;
    // Save mode: the extension (without its dot) to append to a name typed without one, per
    // entry; empty for entries that match every file.
    std::vector<std::string> defaultSuffixes;
    std::string title;  // the caption; empty: the dialog's own
    // Paths and names of files are the file system's bytes (UTF-8), not the program's text.
    std::string initialPath;    // the file name the dialog starts with; may be empty
    std::string initialFolder;  // the folder the dialog starts in; empty: its own choice
    // Open: the chosen file must exist. Save: ask before a file is replaced, and refuse a file
    // that may not be written.
    bool fileMustExist = false;
    bool overwritePrompt = true;
    bool noReadOnlyReturn = false;
};

struct FileDialogChoice {
    std::string path;     // the full path chosen, as the file system's bytes
    int filterIndex = 0;  // the entry chosen, counting from 1 as the common dialog does
};

// The window side's file dialog: one file (or several through RunMultiple), no owner window.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The user's choice, or nothing on Cancel.
    virtual std::optional<FileDialogChoice> Run(const FileDialogRequest& request) = 0;
    // An open dialog in which the user may choose several files: the paths in the dialog's
    // order, none on Cancel. A service that offers no such dialog answers its single choice.
    virtual std::vector<std::string> RunMultiple(const FileDialogRequest& request) {
        std::optional<FileDialogChoice> choice = Run(request);
        return choice ? std::vector<std::string>{choice->path} : std::vector<std::string>{};
    }
};

// A filter text and how its entries map onto the list of types it was built from.
struct FileDialogFilter {
    std::string text;
    bool allLabelFirst = false;  // an entry for all the types was put before theirs
};

// The filter text of a dialog in `mode` over the types, with an optional label for an entry
// that takes every type of the list (empty: none).
FileDialogFilter BuildFileDialogFilter(FileDialogRequest::Mode mode,
                                       std::span<const WyvFileType> types,
                                       std::string_view allLabel = {});

// The entries of a filter text "Name|patterns|...||"; patterns are separated by ";".
std::vector<FileDialogFilterEntry> SplitFileDialogFilter(std::string_view filter);

// The entry as a name filter of a file dialog that reads its patterns from the parentheses of
// the name, space-separated: "Text Files (*.txt)", "GenBank Files (*.gb *.gbk)". "*.*" means
// every file, as it does in the filter text: "All Files (*)".
std::string FileDialogNameFilter(const FileDialogFilterEntry& entry);

// The file names typed into an open dialog's name box: one name, or several each between
// double quotes ("a.gb" "b"), as the dialog fills the box when several files are selected.
std::vector<std::string> TypedFileNames(std::string_view text);

// The type of the list that the chosen filter index (counting from 1) stands for: 0 for an
// index outside the list (an "All Files" entry, the all-label entry).
WyvFileType FileTypeForFilterIndex(const FileDialogFilter& filter,
                                   std::span<const WyvFileType> types, int filterIndex);

}  // namespace uikit
