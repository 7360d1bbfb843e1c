#pragma once

// Folder and file names: a path together with a "set" flag that says whether it
// names anything, and for a file the type and creator codes of the classic Macintosh form.
// The kit passes these instead of bare paths. Paths use "/" as the separator; a folder path
// carries no trailing separator, so the root folder is the empty path. Names given to append to
// a folder are single path components: a name holding "/" or a NUL byte, "." or ".." or an
// empty name is refused, so that no name can lead out of the folder.

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Profile.h"
#include "platform/Time.h"
#include "uikit/model/FileDialog.h"
#include "uikit/model/FileTypes.h"
#include "uikit/model/KitMessages.h"

namespace uikit {

// Whether the text is one path component that may be appended to a folder path.
bool WyvIsSingleName(std::string_view name);

class CWyvDirSpec {
public:
    // Empty and not set.
    CWyvDirSpec() = default;
    // A copy; an unset source gives an unset name.
    CWyvDirSpec(const CWyvDirSpec&) = default;
    // A copy of a set source; an unset source leaves the target as it was.
    CWyvDirSpec& operator=(const CWyvDirSpec& other);
    // The subfolder `name` of the folder; unset when the folder is unset or the name is refused.
    CWyvDirSpec(const CWyvDirSpec& folder, std::string_view name);

    // The folder of the path (a trailing "/" is dropped), set.
    void SetPath(std::string_view path);
    // Copies the path and sets the flag; an unset source leaves this one unchanged.
    void SetSpec(const CWyvDirSpec& other);
    void Reset();

    // Appends "/" and the name to the path; nothing when unset or the name is refused.
    void ChDir(std::string_view name);
    // ChDir, then this folder name itself.
    CWyvDirSpec& Descend(std::string_view name);

    bool IsSet() const { return set_; }
    const std::string& GetPath() const { return path_; }
    // The path as a usable folder name: the path, or "/" for the root (the empty path); empty
    // when not set.
    std::string GetTitle() const;

    // Whether the name is set and the path names an existing folder.
    bool DirExists() const;
    bool SubdirExists(std::string_view name) const;
    // Creates the subfolder; true when it exists afterwards. False when unset or the name is
    // refused.
    bool MakeSubdir(std::string_view name) const;

    // Equal when both are set and their paths are equal (file names are case-sensitive here).
    friend bool operator==(const CWyvDirSpec& a, const CWyvDirSpec& b);

private:
    bool set_ = false;
    std::string path_;
};

class CWyvFileSpec {
public:
    // "????", the Macintosh code of an unknown type or creator.
    static constexpr std::uint32_t kUnknownMacCode = 0x3F3F3F3F;

    // Empty: type 0, Mac type and creator "????", empty path, not set.
    CWyvFileSpec() = default;
    // A copy; an unset source gives an unset name.
    CWyvFileSpec(const CWyvFileSpec&) = default;
    // A copy of a set source; an unset source leaves the target as it was.
    CWyvFileSpec& operator=(const CWyvFileSpec& other);
    // SetSpec(folder, name, type).
    CWyvFileSpec(const CWyvDirSpec& folder, std::string_view name, WyvFileType type);
    // SetSpec(path, type).
    CWyvFileSpec(std::string_view path, WyvFileType type);

    void Reset();
    // Copies type, Mac fields and path and sets the flag; an unset source changes nothing.
    void SetSpec(const CWyvFileSpec& other);
    // folder + "/" + name + the extension of the type's row ("." for a type not in the table);
    // the type stored, set. Nothing when the folder is unset or the name is refused.
    void SetSpec(const CWyvDirSpec& folder, std::string_view name, WyvFileType type);
    // As above with type 0 and no extension appended.
    void SetSpec(const CWyvDirSpec& folder, std::string_view name);
    // folder + "/" + name, nothing appended; the type stored, set. Nothing for a refused name.
    void SetSpecExact(const CWyvDirSpec& folder, std::string_view name, WyvFileType type);
    // The path and type as given, set.
    void SetSpec(std::string_view path, WyvFileType type);
    // The path, type 0, Mac codes "????", set.
    void SetSpecWin(std::string_view path);
    // The path, type 0, the two Mac codes, set.
    void SetSpecMac(std::string_view path, std::uint32_t macType, std::uint32_t macCreator);
    // Sets the name to the path with type 0, then guesses the type from the file name's
    // extension (at most three characters after its last "."). False when the name has no such
    // extension (the type stays 0).
    bool GuessExistingFileSpecGivenPath(std::string_view path);

    bool IsSet() const { return set_; }
    const std::string& GetPath() const { return path_; }
    WyvFileType GetFileType() const { return type_; }
    std::uint32_t GetMacType() const { return macType_; }
    // The folder of the path: the text before the last "/"; unset when the path holds none.
    CWyvDirSpec GetDirSpec() const;
    // The file's name as shown to the user (the last component); empty when not set.
    std::string GetTitle() const;
    // The file name of the path (its last component); empty when not set.
    std::string GetFullName() const;
    // GetFullName cut before its last "." (a leading dot starts no extension).
    std::string GetBaseName() const;

    // Whether the name is set and names an existing file that is not a folder.
    bool FileExists() const;
    // Deletes the file; on failure shows "Failed to remove file: " and the title. True when
    // the file was removed.
    bool RemoveFile(WyvMessageSink& messages) const;
    // The file's last-write time; nothing when unset or not found.
    std::optional<platform::CTime> GetFileLastModificationTime() const;

    // Equal when both are set, their types are equal and their paths are equal.
    friend bool operator==(const CWyvFileSpec& a, const CWyvFileSpec& b);

    // --- Asking the user ---------------------------------------------------------------------

    // Asks for a file of one of the types (mode 0 open, 1 save). On OK the path is the choice,
    // the name set and its type the chosen filter's type (0 for an "All Files" or all-label
    // entry); a name typed without extension in a save dialog gets the extension of the
    // chosen filter's type. On Cancel the name stays as it was. The Mac fields are not touched.
    bool FileDialog(FileDialogService& dialogs, FileDialogRequest::Mode mode,
                    std::span<const WyvFileType> types, std::string_view title,
                    std::string_view allLabel = {});
    bool SaveDialog(FileDialogService& dialogs, std::span<const WyvFileType> types,
                    std::string_view title);
    bool OpenDialogForType(FileDialogService& dialogs, WyvFileType type, std::string_view title);
    // FileDialog started in the folder remembered under the suite profile's section
    // "Directories" and entry `key` ("Default" when empty); after OK the chosen file's folder is
    // remembered there.
    bool FileDialogRemembering(FileDialogService& dialogs, platform::Profile& suiteProfile,
                               FileDialogRequest::Mode mode, std::span<const WyvFileType> types,
                               std::string_view title, std::string_view allLabel,
                               std::string_view key);

    // --- File errors -------------------------------------------------------------------------

    // The message for a file or archive error on this file, in reading or writing wording;
    // every "%s" is the file's title. Empty when the error calls for no message.
    std::string FileExceptionText(const std::exception& e, bool reading) const;
    // Shows FileExceptionText when `messages` is given and the text is not empty; returns the
    // text.
    std::string ReportFileException(const std::exception& e, bool reading,
                                    WyvMessageSink* messages) const;
    // Why the file cannot be opened for reading, in the words of the file errors above (the
    // file's title for "%s"): it is not found, it is a folder, the user may not read it, or the
    // system's cause. Nothing when it opens for reading.
    std::optional<std::string> UnreadableText() const;

private:
    bool RunDialog(FileDialogService& dialogs, FileDialogRequest::Mode mode,
                   std::span<const WyvFileType> types, std::string_view title,
                   std::string_view allLabel, std::string initialFolder);

    bool set_ = false;
    std::string path_;
    WyvFileType type_ = wyvFileTypeNone;
    std::uint32_t macType_ = kUnknownMacCode;
    std::uint32_t macCreator_ = kUnknownMacCode;
};

}  // namespace uikit
