#pragma once

// How a tool is started: its command-line template is split into arguments first and the
// substitutions %1 to %6 are made inside each argument, so that no file or object name can add
// arguments; the program is then started with that list, never through a shell. Links and
// documents are opened, links only when they are file, http or https URLs.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/model/ToolData.h"
#include "platform/Result.h"

namespace app {

// The six substitution strings of a command line.
using ToolSubstitutions = std::array<std::string, 6>;

// The template's words: blanks and tabs separate them, a double-quoted part belongs to its word
// (without the quotes; "" inside quotes stands for one quote). A word that is only quotes is an
// empty argument.
struct TemplateWord {
    std::string text;
    bool quoted = false;  // the word had a quoted part
};
std::vector<TemplateWord> SplitCommandTemplate(std::string_view commandTemplate);

// Replaces, inside one word, "%1" to "%6" by their strings; "%" before 7, 8, 9 or an upper-case
// letter becomes "?", every other character is kept.
std::string SubstituteWord(std::string_view word, const ToolSubstitutions& strings);

// The arguments of the template: each word substituted; a word without quotes that comes out
// empty (a substitution that has no value) is left out.
std::vector<std::string> BuildToolArguments(std::string_view commandTemplate,
                                            const ToolSubstitutions& strings);

// The folders a tool's target may be relative to, and the suite's script host.
struct ToolFolders {
    std::string toolsFolder;    // "~name"
    std::string programFolder;  // "~..\name"
    std::string scriptHost;     // runs ".ss" targets; empty when the suite has none
};

// What starting a tool comes to.
struct ToolLaunch {
    enum class Kind { program, open };
    Kind kind = Kind::program;
    std::string program;  // Kind::program: the executable
    std::vector<std::string> arguments;
    std::string url;  // Kind::open: a file, http or https URL

    bool operator==(const ToolLaunch&) const = default;
};

// The target with "~" resolved against the folders.
std::string ResolveToolTarget(std::string_view target, const ToolFolders& folders);

// Whether the text is a URL (a scheme of letters, digits, "+", "-" or "." before ":") and
// which; empty when it is not one.
std::string UrlScheme(std::string_view text);

// The launch of a tool's target with its arguments: a script through the script host, an
// executable file as a program, a file, http or https link or an existing document opened.
// The reason when the target cannot be started (the texts the user is shown).
platform::Result<ToolLaunch> PlanToolLaunch(const std::string& target, std::int32_t runKind,
                                            const std::vector<std::string>& arguments,
                                            const ToolFolders& folders);

}  // namespace app
