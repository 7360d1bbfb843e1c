/*
 * Holds folder and file names as paths with a flag that says whether they are set, and does the
 * work that hangs on a name: joining, splitting, testing, removing, choosing through a dialog and
 * wording errors. Setters that take a folder and a name leave the old value in place when either
 * is unusable. The dialog calls all end in RunDialog, which builds the request and stores a choice
 * only once there is one. Error texts are templates picked by cause, whose "%s" places FillTitle
 * then fills with the file's title.
 */
#include "uikit/model/FileSpec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/ArchiveException.h"
#include "platform/FileException.h"
#include "platform/Windows1252.h"

namespace fs = std::filesystem;

namespace uikit {

namespace {

// The root "/" becomes an empty text, which lets callers append "/" and a name without doubling
// the slash; CWyvDirSpec::GetTitle turns it back into "/".
std::string WithoutTrailingSeparators(std::string_view path) {
    while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
    }
    return std::string(path);
}

// Every "%s" of the text filled with the file's title, a name from the file system, as the
// program's text; nothing else of the text is read as a format.
std::string FillTitle(std::string_view text, std::string_view title) {
    const std::string shown = platform::TextOfFileName(title);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            // The inserted title is not scanned again, so a file named "%s.txt" is shown under
            // that name.
            out += shown;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Gives a template whose "%s" places the caller fills with FillTitle. The cause none gives an
// empty text, which ReportFileException takes as nothing to show.
std::string FileText(const platform::CFileException& e, bool reading) {
    using E = platform::CFileException;
    switch (e.cause()) {
        case E::none:
            return {};
        case E::fileNotFound:
        case E::badPath:
            return "%s\nCannot find this file.";
        case E::tooManyOpenFiles:
            return reading ? "%s\nUnable to open %s for reading: Too many open files."
                           : "%s\nUnable to open %s for writing: Too many open files.";
        case E::accessDenied:
            return reading ? "Unable to read from %s, it is opened by someone else."
                           : "Unable to write to %s, it is read-only or opened by someone else.";
        case E::invalidFile:
            return "%s\nInternal error (invalid file).";
        case E::directoryFull:
            return reading ? "%s\nUnable to open %s for reading: directory is full."
                           : "%s\nUnable to open %s for writing: directory is full.";
        case E::badSeek:
            return "%s\nInternal error (seek).";
        case E::hardIO:
            return "%s\nInternal error (hardware I/O).";
        case E::diskFull:
            return "Destination disk is full.";
        default:
            return std::string(reading ? "An unexpected error occurred while reading %s"
                                       : "An unexpected error occurred while writing %s") +
                   " (io code = " + std::to_string(static_cast<long>(e.cause())) + ").";
    }
}

std::string ArchiveText(const platform::CArchiveException& e, bool reading) {
    using E = platform::CArchiveException;
    switch (e.cause()) {
        case E::none:
            return {};
        case E::readOnly:
            return "%s\nInternal error (read only).";
        case E::endOfFile:
            return "%s\nPremature end of file.";
        case E::writeOnly:
            return "%s\nInternal error (write only).";
        case E::badIndex:
            return "%s\nUnexpected file format (index error).";
        case E::badClass:
            return "%s\nUnexpected file format (class error).";
        case E::badSchema:
            return "%s\nFile format not supported (version error).";
        default:
            return std::string(reading ? "An unexpected error occurred while reading %s"
                                       : "An unexpected error occurred while writing %s") +
                   " (arc code = " + std::to_string(static_cast<long>(e.cause())) + ").";
    }
}

// The access-denied wording of a file that cannot be read, with the reasons that hold here.
constexpr const char* kNoReadPermissionText =
    "Unable to read from %s, you have no permission to read it.";
constexpr const char* kFolderText = "Unable to read from %s, it is a folder.";

// Permission errors and folders get their own wording here, because FileText would speak of
// someone else who has the file open; other errors fall back to its reading texts.
std::string UnreadableTextOf(int error, const std::string& path) {
    switch (error) {
        case EACCES:
        case EPERM:
            return kNoReadPermissionText;
        case EISDIR:
            return kFolderText;
        default:
            return FileText(platform::CFileException(
                                platform::CFileException::CauseFromErrno(error), path, error),
                            true);
    }
}

std::string LastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool WyvIsSingleName(std::string_view name) {
    // The length 2 keeps the null byte in the set searched; without it the view would end before
    // that byte and only the slash would be refused. A null byte in a name would cut the path
    // short in C calls.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// --- CWyvDirSpec ---------------------------------------------------------------------------

CWyvDirSpec& CWyvDirSpec::operator=(const CWyvDirSpec& other) {
    SetSpec(other);
    return *this;
}

CWyvDirSpec::CWyvDirSpec(const CWyvDirSpec& folder, std::string_view name) {
    // Checked before the copy, so that a bad name leaves the new spec unset; ChDir alone would
    // ignore the name and leave the spec naming the parent folder.
    if (folder.set_ && WyvIsSingleName(name)) {
        *this = folder;
        ChDir(name);
    }
}

void CWyvDirSpec::SetPath(std::string_view path) {
    path_ = WithoutTrailingSeparators(path);
    set_ = true;
}

void CWyvDirSpec::SetSpec(const CWyvDirSpec& other) {
    // An unset source changes nothing, and assignment goes through here too, so assigning an unset
    // spec does not clear this one; Reset does.
    if (!other.set_ || &other == this) {
        return;
    }
    path_ = other.path_;
    set_ = true;
}

void CWyvDirSpec::Reset() {
    set_ = false;
    path_.clear();
}

void CWyvDirSpec::ChDir(std::string_view name) {
    if (set_ && WyvIsSingleName(name)) {
        path_ += '/';
        path_ += name;
    }
}

CWyvDirSpec& CWyvDirSpec::Descend(std::string_view name) {
    ChDir(name);
    return *this;
}

std::string CWyvDirSpec::GetTitle() const {
    if (!set_) {
        return {};
    }
    return path_.empty() ? std::string("/") : path_;
}

bool CWyvDirSpec::DirExists() const {
    if (!set_) {
        return false;
    }
    std::error_code ec;
    return fs::is_directory(GetTitle(), ec);
}

bool CWyvDirSpec::SubdirExists(std::string_view name) const {
    const CWyvDirSpec sub(*this, name);
    return sub.DirExists();
}

bool CWyvDirSpec::MakeSubdir(std::string_view name) const {
    const CWyvDirSpec sub(*this, name);
    if (!sub.set_) {
        return false;
    }
    if (sub.DirExists()) {
        return true;
    }
    std::error_code ec;
    // Makes one level only, so the parent has to exist. The answer comes from looking again and
    // not from this call's result, so a folder that another program made in between counts as
    // success.
    fs::create_directory(sub.path_, ec);
    return sub.DirExists();
}

bool operator==(const CWyvDirSpec& a, const CWyvDirSpec& b) {
    // Two unset specs are not equal, and paths are compared as text: "/a/./b" differs from "/a/b".
    return a.set_ && b.set_ && a.path_ == b.path_;
}

// --- CWyvFileSpec --------------------------------------------------------------------------

CWyvFileSpec& CWyvFileSpec::operator=(const CWyvFileSpec& other) {
    SetSpec(other);
    return *this;
}

CWyvFileSpec::CWyvFileSpec(const CWyvDirSpec& folder, std::string_view name, WyvFileType type) {
    SetSpec(folder, name, type);
}

CWyvFileSpec::CWyvFileSpec(std::string_view path, WyvFileType type) {
    SetSpec(path, type);
}

void CWyvFileSpec::Reset() {
    set_ = false;
    path_.clear();
    type_ = wyvFileTypeNone;
    macType_ = kUnknownMacCode;
    macCreator_ = kUnknownMacCode;
}

void CWyvFileSpec::SetSpec(const CWyvFileSpec& other) {
    if (!other.set_ || &other == this) {
        return;
    }
    path_ = other.path_;
    type_ = other.type_;
    macType_ = other.macType_;
    macCreator_ = other.macCreator_;
    set_ = true;
}

void CWyvFileSpec::SetSpec(const CWyvDirSpec& folder, std::string_view name, WyvFileType type) {
    // A refusal is silent and keeps the old value, so a caller can tell it by IsSet only if the
    // spec was unset before.
    if (!folder.IsSet() || !WyvIsSingleName(name)) {
        return;
    }
    // For a type whose extension is ".gb", the folder "/a" and the name "seq" give "/a/seq.gb".
    // Names that are already complete belong in SetSpecExact, which adds nothing.
    path_ = folder.GetPath() + "/" + std::string(name) + WyvGetFileTypeInfo(type)->extension;
    type_ = type;
    set_ = true;
}

void CWyvFileSpec::SetSpec(const CWyvDirSpec& folder, std::string_view name) {
    SetSpecExact(folder, name, wyvFileTypeNone);
}

void CWyvFileSpec::SetSpecExact(const CWyvDirSpec& folder, std::string_view name,
                                WyvFileType type) {
    if (!folder.IsSet() || !WyvIsSingleName(name)) {
        return;
    }
    path_ = folder.GetPath() + "/" + std::string(name);
    type_ = type;
    set_ = true;
}

void CWyvFileSpec::SetSpec(std::string_view path, WyvFileType type) {
    // Any text is taken, even an empty one, and the Mac codes keep their values.
    path_ = std::string(path);
    type_ = type;
    set_ = true;
}

void CWyvFileSpec::SetSpecWin(std::string_view path) {
    SetSpecMac(path, kUnknownMacCode, kUnknownMacCode);
}

void CWyvFileSpec::SetSpecMac(std::string_view path, std::uint32_t macType,
                              std::uint32_t macCreator) {
    path_ = std::string(path);
    type_ = wyvFileTypeNone;
    macType_ = macType;
    macCreator_ = macCreator;
    set_ = true;
}

bool CWyvFileSpec::GuessExistingFileSpecGivenPath(std::string_view path) {
    // Set before the tests, so the spec names the path, without a type, even when the answer is
    // false.
    SetSpec(path, wyvFileTypeNone);
    const std::string name = LastComponent(path_);
    const std::size_t dot = name.rfind('.');
    // Counts the characters after the dot: "a.gbk" has 3 and goes on, "a.html" has 4 and is
    // refused.
    if (dot == std::string::npos || name.size() - dot - 1 > 3) {
        return false;
    }
    // The dot is passed along. The type found is not tested, so true says that the extension was
    // looked up, not that a type is known.
    type_ = WyvGuessFileTypeFromExtension(std::string_view(name).substr(dot));
    // A guess from the file's contents would come here; no type of this program has one.
    return true;
}

CWyvDirSpec CWyvFileSpec::GetDirSpec() const {
    CWyvDirSpec folder;
    const std::size_t slash = path_.rfind('/');
    // A bare name such as "a.txt" gives an unset folder, while "/a.txt" gives an empty path, the
    // root, which is set.
    if (set_ && slash != std::string::npos) {
        folder.SetPath(std::string_view(path_).substr(0, slash));
    }
    return folder;
}

std::string CWyvFileSpec::GetTitle() const {
    return set_ ? LastComponent(path_) : std::string();
}

std::string CWyvFileSpec::GetFullName() const {
    return GetTitle();
}

std::string CWyvFileSpec::GetBaseName() const {
    const std::string name = GetFullName();
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A dot in front starts no extension,
    // so ".profile" stays whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool CWyvFileSpec::FileExists() const {
    if (!set_ || path_.empty()) {
        return false;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    // Whatever is not a folder counts, pipes and devices too. Links are followed, so one that
    // leads nowhere gives false.
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool CWyvFileSpec::RemoveFile(WyvMessageSink& messages) const {
    if (!set_) {
        return false;
    }
    std::error_code ec;
    // A folder is refused here because fs::remove would delete an empty one. The link itself is
    // examined, so a link to a folder can be removed. A file that is already gone makes fs::remove
    // return false and shows the warning too.
    if (fs::is_directory(fs::symlink_status(path_, ec)) || !fs::remove(path_, ec) || ec) {
        messages.ShowWarning("Failed to remove file: " + platform::TextOfFileName(GetTitle()));
        return false;
    }
    return true;
}

std::optional<platform::CTime> CWyvFileSpec::GetFileLastModificationTime() const {
    if (!set_) {
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return platform::CTime(static_cast<platform::CTime::TimeValue>(info.st_mtime));
}

bool operator==(const CWyvFileSpec& a, const CWyvFileSpec& b) {
    // The type counts too: the same path under two types is unequal, while the Mac codes are not
    // compared.
    return a.set_ && b.set_ && a.type_ == b.type_ && a.path_ == b.path_;
}

// --- Dialogs -------------------------------------------------------------------------------

bool CWyvFileSpec::RunDialog(FileDialogService& dialogs, FileDialogRequest::Mode mode,
                             std::span<const WyvFileType> types, std::string_view title,
                             std::string_view allLabel, std::string initialFolder) {
    const bool save = mode == FileDialogRequest::save;
    const FileDialogFilter filter = BuildFileDialogFilter(mode, types, allLabel);

    FileDialogRequest request;
    request.mode = mode;
    request.filter = filter.text;
    request.entries = SplitFileDialogFilter(filter.text);
    for (std::size_t i = 0; i < request.entries.size(); ++i) {
        // Filter indexes count from 1, so entry 0 asks for index 1. Each entry gets a suffix, if
        // only an empty one, to keep the two lists in step.
        const WyvFileType type = FileTypeForFilterIndex(filter, types, static_cast<int>(i) + 1);
        std::string suffix;
        if (save && type != wyvFileTypeNone) {
            suffix = WyvGetFileTypeInfo(type)->extension;
            suffix.erase(0, 1);
        }
        request.defaultSuffixes.push_back(suffix);
    }
    request.title = std::string(title);
    request.initialPath = set_ ? path_ : std::string();
    request.initialFolder = std::move(initialFolder);
    request.fileMustExist = !save;
    request.overwritePrompt = true;
    request.noReadOnlyReturn = save;

    const std::optional<FileDialogChoice> choice = dialogs.Run(request);
    // Nothing of this spec has changed up to here, so Cancel keeps the former name and type.
    if (!choice || choice->path.empty()) {
        return false;
    }
    const WyvFileType type = FileTypeForFilterIndex(filter, types, choice->filterIndex);
    std::string path = choice->path;
    // Only the last component is searched for a dot: "/my.data/seq" saved as a type with ".gb"
    // becomes "/my.data/seq.gb", and "seq.txt" keeps its name.
    if (save && type != wyvFileTypeNone && LastComponent(path).find('.') == std::string::npos) {
        path += WyvGetFileTypeInfo(type)->extension;
    }
    path_ = std::move(path);
    type_ = type;
    set_ = true;
    return true;
}

bool CWyvFileSpec::FileDialog(FileDialogService& dialogs, FileDialogRequest::Mode mode,
                              std::span<const WyvFileType> types, std::string_view title,
                              std::string_view allLabel) {
    return RunDialog(dialogs, mode, types, title, allLabel, {});
}

bool CWyvFileSpec::SaveDialog(FileDialogService& dialogs, std::span<const WyvFileType> types,
                              std::string_view title) {
    return FileDialog(dialogs, FileDialogRequest::save, types, title);
}

bool CWyvFileSpec::OpenDialogForType(FileDialogService& dialogs, WyvFileType type,
                                     std::string_view title) {
    const WyvFileType types[] = {type};
    return FileDialog(dialogs, FileDialogRequest::open, types, title);
}

bool CWyvFileSpec::FileDialogRemembering(FileDialogService& dialogs,
                                         platform::Profile& suiteProfile,
                                         FileDialogRequest::Mode mode,
                                         std::span<const WyvFileType> types, std::string_view title,
                                         std::string_view allLabel, std::string_view key) {
    constexpr std::string_view section = "Directories";
    const std::string_view entry = key.empty() ? std::string_view("Default") : key;
    std::string folder = suiteProfile.GetString(section, entry, "");
    if (!RunDialog(dialogs, mode, types, title, allLabel, std::move(folder))) {
        return false;
    }
    const CWyvDirSpec chosen = GetDirSpec();
    if (chosen.IsSet()) {
        // Takes GetTitle and not GetPath, because the root's path is empty and would read back as
        // no folder at all.
        suiteProfile.WriteString(section, entry, chosen.GetTitle());
    }
    return true;
}

// --- File errors ---------------------------------------------------------------------------

std::string CWyvFileSpec::FileExceptionText(const std::exception& e, bool reading) const {
    std::string text;
    // The class of the exception picks the wording; one that is neither a file nor an archive
    // error gets a general sentence without its what() text.
    if (const auto* file = dynamic_cast<const platform::CFileException*>(&e)) {
        text = FileText(*file, reading);
    } else if (const auto* archive = dynamic_cast<const platform::CArchiveException*>(&e)) {
        text = ArchiveText(*archive, reading);
    } else {
        text = reading ? "Failed to read %s." : "Failed to write %s.";
    }
    return FillTitle(text, GetTitle());
}

// Tries a real open instead of reading permission bits, and gives nothing when that succeeds on
// something other than a folder.
std::optional<std::string> CWyvFileSpec::UnreadableText() const {
    // Not blocking: a pipe or a device named here must not hold the program.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return FillTitle(UnreadableTextOf(errno, path_), GetTitle());
    }
    struct stat status {};
    // Opening a folder for reading can succeed, so it takes fstat to tell it apart from a readable
    // file.
    const bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    ::close(fd);
    if (folder) {
        return FillTitle(kFolderText, GetTitle());
    }
    return std::nullopt;
}

std::string CWyvFileSpec::ReportFileException(const std::exception& e, bool reading,
                                              WyvMessageSink* messages) const {
    std::string text = FileExceptionText(e, reading);
    // The text is returned in any case, so a caller without a sink can show it in its own way.
    if (messages != nullptr && !text.empty()) {
        messages->ShowWarning(text);
    }
    return text;
}

}  // namespace uikit
