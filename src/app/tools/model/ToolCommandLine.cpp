/*
 * Turns a tool's target and command template into something that can be started.
 * BuildToolArguments splits the template into words and only then substitutes inside each word, so
 * a blank in a file name cannot split an argument. PlanToolLaunch takes these arguments with the
 * raw target and run kind, and decides between the script host, a link, a program and a document
 * by looking at the file system. It starts nothing itself; the ToolLaunch it returns describes the
 * start, and ShownCommand renders it for messages.
 */
#include "app/tools/model/ToolCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/TextCase.h"
#include "platform/Windows1252.h"

namespace app {

namespace {

// The substitution that is a path: %1, the input file.
constexpr std::size_t kPathSubstitution = 0;

}  // namespace

ToolArgument ToolArgument::Text(std::string_view text) {
    ToolArgument argument;
    argument.Append(Kind::text, text);
    return argument;
}

ToolArgument ToolArgument::Path(std::string_view path) {
    ToolArgument argument;
    argument.Append(Kind::path, path);
    return argument;
}

// Empty values leave no piece, so IsEmpty means that the argument has no characters at all.
// Joining neighbours of one kind lets SubstituteWord append single characters and still makes
// equal arguments compare equal, however they were put together.
void ToolArgument::Append(Kind kind, std::string_view value) {
    if (value.empty()) {
        return;
    }
    if (!pieces_.empty() && pieces_.back().kind == kind) {
        pieces_.back().value += value;
        return;
    }
    pieces_.push_back({kind, std::string(value)});
}

std::string ToolArgument::ShownText() const {
    std::string text;
    for (const Piece& piece : pieces_) {
        text += piece.kind == Kind::path ? platform::TextOfFileName(piece.value) : piece.value;
    }
    return text;
}

// One pass with two flags: inWord says that a word has begun, even if it has no characters yet,
// and inQuotes that blanks are ordinary characters. The template -o "a b"c "" gives the words -o,
// a bc and an empty one, the last two marked as quoted. A quote that is never closed runs to the
// end of the text.
std::vector<TemplateWord> SplitCommandTemplate(std::string_view text) {
    std::vector<TemplateWord> words;
    TemplateWord word;
    bool inWord = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // A doubled quote has to be recognised before the closing one; both characters are
                // consumed and one is kept.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    word.text += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                word.text += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) {
                words.push_back(std::move(word));
                // The reset also clears the quoted mark, which would otherwise carry over to the
                // next word.
                word = {};
                inWord = false;
            }
        } else if (c == '"') {
            // Set at the quote and not at the first character, so that "" alone still counts as a
            // word.
            inWord = true;
            inQuotes = true;
            word.quoted = true;
        } else {
            inWord = true;
            word.text += c;
        }
    }
    // The last word has no blank after it to end it.
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

// With /t/a.c as the first string, "-i%1" gives a text piece "-i" and a path piece "/t/a.c".
// Inserted strings are not scanned again, so a "%2" within a file name stays as it is.
ToolArgument SubstituteWord(std::string_view word, const ToolSubstitutions& strings) {
    ToolArgument out;
    const auto text = [&out](std::string_view value) {
        out.Append(ToolArgument::Kind::text, value);
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        // A "%" at the very end has nothing to select and is kept, as in "100%".
        if (c != '%' || i + 1 >= word.size()) {
            text(word.substr(i, 1));
            continue;
        }
        const char next = word[i + 1];
        if (next >= '1' && next <= '6') {
            const auto index = static_cast<std::size_t>(next - '1');
            out.Append(
                index == kPathSubstitution ? ToolArgument::Kind::path : ToolArgument::Kind::text,
                strings[index]);
            ++i;
        } else if (next == '7' || next == '8' || next == '9' || (next >= 'A' && next <= 'Z')) {
            text("?");
            ++i;
        } else {
            // Only the "%" is taken; the next character gets its own turn. So "%%1" gives "%"
            // followed by the first string.
            text(word.substr(i, 1));
        }
    }
    return out;
}

std::vector<ToolArgument> BuildToolArguments(std::string_view commandTemplate,
                                             const ToolSubstitutions& strings) {
    std::vector<ToolArgument> arguments;
    for (const TemplateWord& word : SplitCommandTemplate(commandTemplate)) {
        ToolArgument argument = SubstituteWord(word.text, strings);
        // If the fifth string is empty, a bare %5 vanishes, while "%5" in quotes remains as an
        // empty argument and keeps the position of those after it.
        if (argument.IsEmpty() && !word.quoted) {
            continue;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

// "~..\bin\x.ss" becomes bin/x.ss below the program folder. The slashes are turned in a copy, so a
// target without "~" comes back with its backslashes unchanged.
std::string ResolveToolTarget(std::string_view target, const ToolFolders& folders) {
    const ResolvedToolPath resolved = ResolveToolPath(target);
    std::string path = resolved.path;
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    switch (resolved.base) {
        case toolPathProgramFolder:
            return (std::filesystem::path(folders.programFolder) / path).string();
        case toolPathToolsFolder:
            return (std::filesystem::path(folders.toolsFolder) / path).string();
        default:
            return resolved.path;
    }
}

std::string UrlScheme(std::string_view text) {
    const std::size_t colon = text.find(':');
    // A colon at position 0 or 1 is no scheme, which keeps "C:\x" a path.
    if (colon == std::string_view::npos || colon < 2) {
        return {};  // no scheme, or a drive letter
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other)) {
            return {};
        }
        // Lower case lets PlanToolLaunch compare "HTTP" and "http" alike.
        scheme += platform::AsciiLower(c);
    }
    return scheme;
}

namespace {

enum class PathKind { missing, executable, document, other };

// stat follows symbolic links, so the kind is that of the file linked to. A folder counts as a
// document and is opened; devices, pipes and sockets are other. A regular file is executable only
// if the current user may run it.
PathKind Classify(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return PathKind::missing;
    }
    if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? PathKind::document : PathKind::other;
    }
    return ::access(path.c_str(), X_OK) == 0 ? PathKind::executable : PathKind::document;
}

std::string FileUrl(const std::string& path) {
    // A file URL needs an absolute path, so a relative one is taken from the current directory.
    std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    std::string url = "file://";
    static constexpr std::string_view kPlain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
    for (const char c : absolute) {
        if (kPlain.find(c) != std::string_view::npos) {
            url += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            // Bytes above 127 may be negative as char; the cast keeps the table indexes from 0 to
            // 15. The byte 0xE9 becomes "%E9" and a blank "%20".
            const auto byte = static_cast<unsigned char>(c);
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

// A bare program name is looked for along PATH, as the shell's start of a program finds it.
std::string FindOnPath(const std::string& name) {
    // A name with a slash already says where it lies and is not searched for.
    if (name.empty() || name.find('/') != std::string::npos) {
        return name;
    }
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty entry, which shells read as the current directory, is passed over.
        if (folder.empty()) {
            continue;
        }
        const std::string candidate = std::string(folder) + "/" + name;
        if (Classify(candidate) == PathKind::executable) {
            return candidate;
        }
    }
    // A name that is not found comes back as it was, and PlanToolLaunch then classifies it
    // relative to the current directory.
    return name;
}

}  // namespace

platform::Result<ToolLaunch> PlanToolLaunch(const std::string& rawTarget, std::int32_t runKind,
                                            const std::vector<ToolArgument>& arguments,
                                            const ToolFolders& folders) {
    if (runKind == toolRunScript) {
        // An empty host classifies as missing, so a suite without one ends here too, with a fixed
        // name in the message.
        if (Classify(folders.scriptHost) != PathKind::executable) {
            return platform::Failure{"The executable file was not found: " +
                                     (folders.scriptHost.empty()
                                          ? std::string("DovW32")
                                          : platform::TextOfFileName(folders.scriptHost))};
        }
        ToolLaunch launch;
        launch.program = folders.scriptHost;
        // The script comes first, ahead of the tool's own arguments, and as a path piece so that
        // its bytes are kept.
        launch.arguments.push_back(ToolArgument::Path(ResolveToolTarget(rawTarget, folders)));
        launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
        return launch;
    }
    // Only toolRunOpen goes on; the unset and embedded kinds are refused.
    if (runKind != toolRunOpen) {
        return platform::Failure{"This tool cannot be started on this system: " + rawTarget};
    }

    const std::string scheme = UrlScheme(rawTarget);
    // Links are sorted out before the target is treated as a path. The link is passed on as
    // written, and the tool's arguments are not used.
    if (!scheme.empty()) {
        if (scheme != "http" && scheme != "https" && scheme != "file") {
            return platform::Failure{"Only file, http and https links are opened: " + rawTarget};
        }
        ToolLaunch launch;
        launch.kind = ToolLaunch::Kind::open;
        launch.url = rawTarget;
        return launch;
    }

    const std::string target = FindOnPath(ResolveToolTarget(rawTarget, folders));
    switch (Classify(target)) {
        case PathKind::missing:
        case PathKind::other:
            return platform::Failure{"The executable file was not found: " +
                                     platform::TextOfFileName(target)};
        case PathKind::executable: {
            ToolLaunch launch;
            launch.program = target;
            launch.arguments = arguments;
            return launch;
        }
        // A document or folder is opened by its URL, without the tool's arguments.
        case PathKind::document: {
            ToolLaunch launch;
            launch.kind = ToolLaunch::Kind::open;
            launch.url = FileUrl(target);
            return launch;
        }
    }
    return platform::Failure{"Command error: " + platform::TextOfFileName(target)};
}

std::string ShownCommand(const ToolLaunch& launch) {
    std::string command = platform::TextOfFileName(launch.program);
    for (const ToolArgument& argument : launch.arguments) {
        command += " " + argument.ShownText();
    }
    return command;
}

}  // namespace app
