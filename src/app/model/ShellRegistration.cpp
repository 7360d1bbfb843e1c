#include "app/model/ShellRegistration.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/DiskFile.h"

namespace {

constexpr char kDesktopFile[] = "applications/quorvane.desktop";
constexpr char kMimePackage[] = "mime/packages/quorvane.xml";
constexpr char kAppIcon[] = "quorvane";

// Escapes the text for an XML attribute or element.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One argument of an Exec key: quoted when it holds a reserved character, with the characters
// that quoting leaves special escaped; then every backslash doubled for the key's string value,
// and every percent sign doubled for the field codes.
std::string ExecArgument(const std::string& argument) {
    static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`=";
    std::string quoted;
    if (argument.find_first_of(kReserved) == std::string::npos && !argument.empty()) {
        quoted = argument;
    } else {
        quoted = "\"";
        for (const char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') {
                quoted += '\\';
            }
            quoted += c;
        }
        quoted += '"';
    }
    std::string value;
    for (const char c : quoted) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '%') {
            value += "%%";
        } else {
            value += c;
        }
    }
    return value;
}

// A plain icon: a rounded square in the colour with the letter on it.
std::string MakeIconSvg(char letter, const char* colour) {
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
           "viewBox=\"0 0 64 64\">\n"
        << "  <rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" rx=\"10\" fill=\"" << colour
        << "\"/>\n"
        << "  <path d=\"M14 44 C22 14 30 14 32 32 S42 50 50 20\" stroke=\"#ffffff\" "
           "stroke-width=\"3\" fill=\"none\"/>\n"
        << "  <text x=\"32\" y=\"58\" font-family=\"sans-serif\" font-size=\"14\" "
           "font-weight=\"bold\" text-anchor=\"middle\" fill=\"#ffffff\">"
        << letter << "</text>\n"
        << "</svg>\n";
    return svg.str();
}

bool SameContent(const std::filesystem::path& path, const std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string current((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    return !in.bad() && current == content;
}

}  // namespace

const std::vector<ShellFileType>& ProgramFileTypes() {
    static const std::vector<ShellFileType> types = {
        {"application/x-tarnwickglade-project", "Tarnwickglade Project Document", ".twp",
         "obj|SequencingProject", "application-x-tarnwickglade-project"},
        {"application/x-tarnwickglade-assembly-setup", "Tarnwickglade Assembly Setup", ".ysf",
         "obj|AssemblySettings", "application-x-tarnwickglade-assembly-setup"},
        {"application/x-tarnwickglade-fragment-viewer-setup", "Tarnwickglade Fragment Viewer Setup",
         ".fsf", "obj|FragViewSettings", "application-x-tarnwickglade-fragment-viewer-setup"},
        {"application/x-tarnwickglade-contig-viewer-setup", "Tarnwickglade Contig Viewer Setup",
         ".csf", "obj|ContigViewSettings", "application-x-tarnwickglade-contig-viewer-setup"},
        // The exchange document shares the project's icon.
        {"chemical/x-tarnwick-glade-assembly", "Tarnwickglade BioLIMS Exchange Document", ".tw2",
         "obj|BlAssembly|BioLIMS", "application-x-tarnwickglade-project"},
    };
    return types;
}

platform::Result<std::string> MakeDesktopEntry(const std::string& programPath) {
    if (programPath.empty() || programPath.front() != '/') {
        return platform::Failure{"the program's path is not absolute: " + programPath};
    }
    for (const char c : programPath) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return platform::Failure{"the program's path holds control characters"};
        }
    }
    std::string mimeTypes;
    for (const ShellFileType& type : ProgramFileTypes()) {
        mimeTypes += type.mimeType + ";";
    }
    std::string entry;
    entry += "[Desktop Entry]\n";
    entry += "Type=Application\n";
    entry += "Version=1.4\n";
    entry += "Name=Quorvane\n";
    entry += "GenericName=DNA Sequence Assembly\n";
    entry += "Comment=Assemble and edit the reads of DNA sequencing projects\n";
    entry += "Exec=" + ExecArgument(programPath) + " %F\n";
    entry += "Icon=" + std::string(kAppIcon) + "\n";
    entry += "Terminal=false\n";
    entry += "Categories=Science;Biology;\n";
    entry += "MimeType=" + mimeTypes + "\n";
    return entry;
}

std::string MakeMimePackage() {
    std::string xml;
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const ShellFileType& type : ProgramFileTypes()) {
        xml += "  <mime-type type=\"" + XmlEscaped(type.mimeType) + "\">\n";
        xml += "    <comment>" + XmlEscaped(type.comment) + "</comment>\n";
        xml += "    <sub-class-of type=\"text/plain\"/>\n";
        xml += "    <icon name=\"" + XmlEscaped(type.iconName) + "\"/>\n";
        xml += "    <glob pattern=\"*" + XmlEscaped(type.extension) + "\"/>\n";
        // The first line may follow a few empty lines.
        xml += "    <magic priority=\"60\">\n";
        xml += "      <match type=\"string\" offset=\"0:16\" value=\"" +
               XmlEscaped(type.firstLine) + "\"/>\n";
        xml += "    </magic>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

platform::Result<std::vector<RegistrationFile>> MakeRegistrationFiles(
    const std::string& programPath) {
    platform::Result<std::string> entry = MakeDesktopEntry(programPath);
    if (!entry) {
        return platform::Failure{entry.reason()};
    }
    std::vector<RegistrationFile> files;
    files.push_back({kDesktopFile, entry.value()});
    files.push_back({kMimePackage, MakeMimePackage()});
    files.push_back({"icons/hicolor/scalable/apps/" + std::string(kAppIcon) + ".svg",
                     MakeIconSvg('Q', "#1f6f8b")});
    static constexpr struct {
        char letter;
        const char* colour;
    } kLooks[] = {{'P', "#1f6f8b"}, {'Y', "#8b5a1f"}, {'F', "#2e7d32"}, {'C', "#6a1b9a"}};
    std::vector<std::string> made;
    for (const ShellFileType& type : ProgramFileTypes()) {
        if (std::find(made.begin(), made.end(), type.iconName) != made.end() ||
            made.size() >= std::size(kLooks)) {
            continue;  // a type that shares another's icon
        }
        const auto& look = kLooks[made.size()];
        made.push_back(type.iconName);
        files.push_back({"icons/hicolor/scalable/mimetypes/" + type.iconName + ".svg",
                         MakeIconSvg(look.letter, look.colour)});
    }
    return files;
}

std::string UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        return data;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/share";
    }
    return {};
}

platform::Result<std::vector<std::string>> UpdateShellRegistration(
    const std::string& dataFolder, const std::vector<RegistrationFile>& files) {
    if (dataFolder.empty()) {
        return platform::Failure{"the user's data folder is not known"};
    }
    std::vector<std::string> written;
    for (const RegistrationFile& file : files) {
        const std::filesystem::path path = std::filesystem::path(dataFolder) / file.relativePath;
        if (SameContent(path, file.content)) {
            continue;
        }
        try {
            std::filesystem::create_directories(path.parent_path());
            platform::SafeFileWriter writer(path.string());
            writer.Write(file.content.data(), file.content.size());
            writer.Commit();
        } catch (const std::exception& error) {
            return platform::Failure{path.string() + ": " + error.what()};
        }
        written.push_back(path.string());
    }
    return written;
}
