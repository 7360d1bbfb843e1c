#pragma once

// How a tool is started: its command-line template is split into arguments first and the
// substitutions %1 to %6 are made inside each argument, so that no file or object name can add
// arguments; the program is then started with that list, never through a shell. Each argument
// keeps apart what in it is the program's text and what is a path, so that the process gets a
// path's bytes as the file system has them. Links and documents are opened, links only when they
// are file, http or https URLs.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/model/ToolData.h"
#include "platform/Result.h"

namespace app {

// The six substitution strings of a command line: the first (%1) is the input file's path, the
// file system's bytes; the others are the program's text (a name, numbers, "aa" or "na").
using ToolSubstitutions = std::array<std::string, 6>;

// One argument a tool is started with, in the pieces it was made of: the program's text (the
// template's words, a name) and paths (the input file, a script), each of its own kind up to the
// process, which gets the text's characters and the path's bytes as they are.
class ToolArgument {
public:
    enum class Kind { text, path };
    struct Piece {
        Kind kind = Kind::text;
        std::string value;  // Windows-1252 text, or a path's bytes

        bool operator==(const Piece&) const = default;
    };

    ToolArgument() = default;
    static ToolArgument Text(std::string_view text);
    static ToolArgument Path(std::string_view path);

    // Adds the value at the end; next to a piece of the same kind it joins that piece.
    void Append(Kind kind, std::string_view value);
    const std::vector<Piece>& Pieces() const { return pieces_; }
    bool IsEmpty() const { return pieces_.empty(); }
    // The argument as the program's text, as a message shows it: a path's name through
    // platform::TextOfFileName.
    std::string ShownText() const;

    bool operator==(const ToolArgument&) const = default;

private:
    std::vector<Piece> pieces_;
};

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
ToolArgument SubstituteWord(std::string_view word, const ToolSubstitutions& strings);

// The arguments of the template: each word substituted; a word without quotes that comes out
// empty (a substitution that has no value) is left out.
std::vector<ToolArgument> BuildToolArguments(std::string_view commandTemplate,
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
    std::string program;  // Kind::program: the executable's path
    std::vector<ToolArgument> arguments;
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
                                            const std::vector<ToolArgument>& arguments,
                                            const ToolFolders& folders);

// The program and its arguments as the program's text, as "Command error: " shows them.
std::string ShownCommand(const ToolLaunch& launch);

}  // namespace app
