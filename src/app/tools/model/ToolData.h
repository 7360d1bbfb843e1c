#pragma once

// One command of the tools menu: what it runs (a program, a script, a document or a link), the
// input it takes from the program, its command-line template, and the kind of file in the tools
// menu folder it came from; with the readers that recognise such a file as a tool.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace app {

// The kinds of file a tool comes from.
enum ToolItemType : std::int32_t {
    toolItemNone = 0,
    toolItemUnit = 1,              // ".tq", a profile file with the section "ToolUnitShortcut"
    toolItemInternetShortcut = 2,  // ".url", a profile file with the section "InternetShortcut"
    toolItemShellLink = 3,         // not read on this system
    toolItemProgram = 4,           // an executable file
};

// How a tool's target is started.
enum ToolRunKind : std::int32_t {
    toolRunUnset = -1,
    toolRunScript = 0,    // through the suite's script host
    toolRunOpen = 1,      // the program itself, or the document or link opened
    toolRunEmbedded = 2,  // an embedded script interpreter; inert here
};

struct CToolData {
    std::int32_t m_inputType = 0;  // what input the tool takes; 0 none
    std::string m_target;          // may begin with "~..\" or "~" (see ResolveToolPath)
    std::string m_description;
    std::string m_command;  // the command-line template with %1 to %6
    std::int32_t m_itemType = toolItemNone;
    std::int32_t m_runKind = toolRunUnset;

    bool operator==(const CToolData&) const = default;
};

// The run kind of a target: a script (".ss", any case) goes through the script host.
std::int32_t RunKindForTarget(std::string_view target);

// Reads a file of the tools menu folder as a tool: a tool unit when its extension is ".tq",
// else an Internet shortcut, else an executable program. Nothing when no reader accepts it.
std::optional<CToolData> ReadToolItem(const std::string& path);
// The single readers. A tool unit needs "InputType" and a non-empty "Target"; a shortcut needs
// a "URL"; a program is a regular file its owner may execute.
std::optional<CToolData> ReadToolUnit(const std::string& path);
std::optional<CToolData> ReadInternetShortcut(const std::string& path);
std::optional<CToolData> ReadProgram(const std::string& path);

// Writes the four keys of a tool unit into the path with its extension replaced by ".tq".
platform::Status WriteToolUnit(const std::string& path, const CToolData& tool);

// The extension by which an item of the type sorts: none for a folder (0), ".tq", ".url",
// ".lnk", ".exe", and ".tq" for any other type.
std::string_view ItemTypeExtension(std::int32_t itemType);

// Where a tool's target lies: "~..\" (or "~../") before a name means the suite's program
// folder, "~" alone the tools folder.
enum ToolPathBase : std::int32_t {
    toolPathAsIs = 0,
    toolPathProgramFolder = 1,
    toolPathToolsFolder = 2
};
struct ResolvedToolPath {
    std::string path;
    std::int32_t base = toolPathAsIs;
};
ResolvedToolPath ResolveToolPath(std::string_view path);

// Replaces each of \ / : ? * " < > by "-".
void SanitizeToolName(std::string& name);

// A blank becomes "+", letters, digits and "$-_.,!*'()" stay, every other byte becomes "%"
// and two lower-case hexadecimal digits.
std::string UrlEncode(std::string_view text);

// Makes the folder of the tools (and the folders above it) when it is missing, private to the
// user (mode 0700); an existing folder is left as it is. The reason when it cannot be made.
platform::Status MakeToolsFolder(const std::string& path);
// Whether tools may be taken from the folder: it must be a folder of the user's own (or of
// the system's) that no other user may write to. The reason when it is refused.
platform::Status CheckToolsFolder(const std::string& path);
// Whether a file or folder of the tools menu folder may be used: no one but its owner may
// write to it.
bool IsPrivatelyWritable(const std::string& path);

}  // namespace app
