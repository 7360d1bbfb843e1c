/*
 * Recognises files as tools, writes tool units and checks the folders they come from. ReadToolItem
 * tries the three readers in turn, and the first to accept the file fills a CToolData, including
 * the item type and run kind that later decide how it is started. WriteToolUnit stores only the
 * four keys that ReadToolUnit cannot derive. The path and name helpers work on text alone, while
 * the folder checks ask the file system and look at ownership and mode bits.
 */
#include "app/tools/model/ToolData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/IniFile.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"

namespace app {

namespace {

constexpr char kUnitSection[] = "ToolUnitShortcut";
constexpr char kShortcutSection[] = "InternetShortcut";
// The section of a shortcut's description, the program's own.
constexpr char kDescriptionSection[] = "Quorvane";
// A limit in bytes, applied by Limited to the values of a tool unit.
constexpr std::size_t kMaxValue = 259;
constexpr off_t kMaxShortcutSize = 64 * 1024;

std::string Extension(const std::string& path) {
    return std::filesystem::path(path).extension().string();
}

// The file's name without its folder and extension, as the program's text.
std::string Title(const std::string& path) {
    return platform::TextOfFileName(std::filesystem::path(path).stem().string());
}

std::string Limited(std::string value) {
    if (value.size() > kMaxValue) {
        value.resize(kMaxValue);
    }
    return value;
}

}  // namespace

std::int32_t RunKindForTarget(std::string_view target) {
    const bool script =
        target.size() >= 3 && platform::EqualsIgnoringCase(target.substr(target.size() - 3), ".ss");
    return script ? toolRunScript : toolRunOpen;
}

std::optional<CToolData> ReadToolUnit(const std::string& path) {
    if (!platform::EqualsIgnoringCase(Extension(path), ".tq")) {
        return std::nullopt;
    }
    const platform::IniFile ini = platform::IniFile::Load(path);
    const std::int32_t inputType = ini.GetInt(kUnitSection, "InputType", -1);
    const std::string target = Limited(ini.GetString(kUnitSection, "Target").value_or(""));
    // -1 stands for a missing "InputType", so a unit that stores -1 is refused as well.
    if (inputType == -1 || target.empty()) {
        return std::nullopt;
    }
    CToolData tool;
    tool.m_inputType = inputType;
    tool.m_target = target;
    tool.m_description = Limited(ini.GetString(kUnitSection, "Description").value_or(""));
    // The profile reader already drops the blanks around a value.
    tool.m_command = Limited(ini.GetString(kUnitSection, "Command").value_or(""));
    tool.m_itemType = toolItemUnit;
    // The run kind is not in the file; it follows from the target after it has been cut to length.
    tool.m_runKind = RunKindForTarget(tool.m_target);
    return tool;
}

// The extension plays no part; a file that yields a non-empty "URL" is taken. The input type stays
// 0 and the command empty, so a link gets no arguments from its tool.
std::optional<CToolData> ReadInternetShortcut(const std::string& path) {
    // A shortcut is a small profile file; programs and documents are not read through.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_size > kMaxShortcutSize) {
        return std::nullopt;
    }
    const platform::IniFile ini = platform::IniFile::Load(path);
    const std::string url = ini.GetString(kShortcutSection, "URL").value_or("");
    if (url.empty()) {
        return std::nullopt;
    }
    CToolData tool;
    tool.m_target = url;
    // Without a description the link itself is shown. Only the description is cut, to 254 bytes;
    // the target keeps the full URL.
    std::string description = ini.GetString(kDescriptionSection, "Description").value_or(url);
    if (description.size() > 254) {
        description.resize(254);
    }
    tool.m_description = description;
    tool.m_itemType = toolItemInternetShortcut;
    tool.m_runKind = toolRunOpen;
    return tool;
}

std::optional<CToolData> ReadProgram(const std::string& path) {
    struct stat info {};
    // Folders usually carry execute bits too, hence the test for a regular file. The owner's bit
    // and the current user's access must both allow execution.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_mode & S_IXUSR) == 0 || ::access(path.c_str(), X_OK) != 0) {
        return std::nullopt;
    }
    CToolData tool;
    tool.m_target = path;
    tool.m_description = Title(path);
    tool.m_itemType = toolItemProgram;
    tool.m_runKind = toolRunOpen;
    return tool;
}

// The order decides when a file would suit more than one reader. A ".tq" file refused as a unit is
// still tried as a shortcut and as a program.
std::optional<CToolData> ReadToolItem(const std::string& path) {
    if (auto unit = ReadToolUnit(path)) {
        return unit;
    }
    if (auto shortcut = ReadInternetShortcut(path)) {
        return shortcut;
    }
    return ReadProgram(path);
}

platform::Status WriteToolUnit(const std::string& path, const CToolData& tool) {
    const std::string unitPath = std::filesystem::path(path).replace_extension(".tq").string();
    // The existing unit is loaded first and its four keys are set in it. Item type and run kind
    // are not written, since ReadToolUnit sets them itself.
    platform::IniFile ini = platform::IniFile::Load(unitPath);
    ini.WriteString(kUnitSection, "InputType", std::to_string(tool.m_inputType));
    ini.WriteString(kUnitSection, "Target", tool.m_target);
    ini.WriteString(kUnitSection, "Description", tool.m_description);
    ini.WriteString(kUnitSection, "Command", tool.m_command);
    return ini.Save(unitPath);
}

std::string_view ItemTypeExtension(std::int32_t itemType) {
    switch (itemType) {
        case toolItemNone:
            return "";
        case toolItemInternetShortcut:
            return ".url";
        case toolItemShellLink:
            return ".lnk";
        case toolItemProgram:
            return ".exe";
        default:
            return ".tq";
    }
}

ResolvedToolPath ResolveToolPath(std::string_view path) {
    // This has to come before the test for "~" alone, which would also match and leave "..\" in
    // the name. "~..\bin" gives "bin" with the program folder, "~bin" gives "bin" with the tools
    // folder. Further separators are left to the caller.
    if (path.starts_with("~..\\") || path.starts_with("~../")) {
        return {std::string(path.substr(4)), toolPathProgramFolder};
    }
    if (path.starts_with("~")) {
        return {std::string(path.substr(1)), toolPathToolsFolder};
    }
    return {std::string(path), toolPathAsIs};
}

// Each character is replaced in place, so the length stays the same. "|" is kept because it
// separates the levels of a menu path.
void SanitizeToolName(std::string& name) {
    for (char& c : name) {
        switch (c) {
            case '\\':
            case '/':
            case ':':
            case '?':
            case '*':
            case '"':
            case '<':
            case '>':
                c = '-';
                break;
            default:
                break;
        }
    }
}

std::string UrlEncode(std::string_view text) {
    static constexpr std::string_view kKept = "0123456789$-_.,!*'()";
    std::string out;
    for (const char c : text) {
        // Without the cast a byte such as 0xE9 could be widened as a negative number and print as
        // eight digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            out += '+';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                   kKept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            // Room for "%", two digits and the terminating zero: "/" becomes "%2f".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%.2x", byte);
            out += hex;
        }
    }
    return out;
}

platform::Status MakeToolsFolder(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing and goes on to be made.
    if (std::filesystem::is_directory(path, error)) {
        return platform::Done{};
    }
    std::filesystem::create_directories(path, error);
    // The mode is set explicitly because the umask affects the one a new folder gets.
    if (error || ::chmod(path.c_str(), 0700) != 0) {
        return platform::Failure{"The folder " + platform::TextOfFileName(path) +
                                 " cannot be made."};
    }
    return platform::Done{};
}

// The link is followed, so owner and mode are those of the folder itself. The checks go from
// existence to owner to write bits, and the first that fails gives the reason.
platform::Status CheckToolsFolder(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return platform::Failure{"The tools folder " + platform::TextOfFileName(path) +
                                 " does not exist."};
    }
    // User id 0 is the system's, whose folders are accepted beside the user's own.
    if (info.st_uid != ::getuid() && info.st_uid != 0) {
        return platform::Failure{"The tools folder " + platform::TextOfFileName(path) +
                                 " belongs to another user; its tools are not used."};
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return platform::Failure{"The tools folder " + platform::TextOfFileName(path) +
                                 " may be changed by other users; its tools are not used."};
    }
    return platform::Done{};
}

bool IsPrivatelyWritable(const std::string& path) {
    struct stat info {};
    // A path that stat cannot examine gives false, so a missing file is refused like one that
    // others may write to.
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace app
