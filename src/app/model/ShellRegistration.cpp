/*
 * Builds the files that register the program with the desktop and brings the copies on disk up to
 * date. The table in ProgramFileTypes feeds the desktop entry, the MIME package and the icon list,
 * so a type added there reaches all three. MakeRegistrationFiles puts the contents together in
 * memory under relative paths. UpdateShellRegistration then places them below a data folder, such
 * as the one UserDataFolder finds, and is the only step that writes to disk.
 */
#include "app/model/ShellRegistration.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/DiskFile.h"

namespace app {

namespace {

constexpr char kDesktopFile[] = "applications/quorvane.desktop";
constexpr char kMimePackage[] = "mime/packages/quorvane.xml";
// Serves as the Icon key, the icon's file name and the name of the picture asked for; the first
// two must agree for the desktop to find the icon.
constexpr char kAppIcon[] = "quorvane";
constexpr char kIconTheme[] = "icons/hicolor/";
// The sizes the icon theme's default theme asks an application's icons to have.
constexpr int kFixedIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Escapes the text for an XML attribute or element.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    // A single pass over the source text, so the "&" of an entity just added is not escaped again.
    // Apostrophes can stay, because the attributes written below use double quotes.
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
    // An empty argument is quoted too, since without quotes it would leave nothing in the command
    // line.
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
    // This pass must come second, because the backslashes added by quoting need doubling as well.
    // The path /a b$/50% first becomes "/a b\$/50%" with its quotes, then "/a b\\$/50%%". A single
    // backslash in the path ends up as four.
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

// A file that is missing or cannot be read counts as different, so the caller goes on to write it.
// Binary mode compares the exact bytes.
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

// The table is built at the first call and lives until the program ends, so the reference may be
// kept. Rows that share an icon name should share its picture too, as ShellIcons takes the picture
// from the first such row.
const std::vector<ShellFileType>& ProgramFileTypes() {
    static const std::vector<ShellFileType> types = {
        {"application/x-tarnwickglade-project", "Tarnwickglade Project Document", ".twp",
         "obj|SequencingProject", "application-x-tarnwickglade-project", "project-file"},
        {"application/x-tarnwickglade-assembly-setup", "Tarnwickglade Assembly Setup", ".ysf",
         "obj|AssemblySettings", "application-x-tarnwickglade-assembly-setup",
         "assembly-setup-file"},
        {"application/x-tarnwickglade-fragment-viewer-setup", "Tarnwickglade Fragment Viewer Setup",
         ".fsf", "obj|FragViewSettings", "application-x-tarnwickglade-fragment-viewer-setup",
         "fragment-viewer-setup-file"},
        {"application/x-tarnwickglade-contig-viewer-setup", "Tarnwickglade Contig Viewer Setup",
         ".csf", "obj|ContigViewSettings", "application-x-tarnwickglade-contig-viewer-setup",
         "contig-viewer-setup-file"},
        // The exchange document shares the project's icon.
        {"chemical/x-tarnwick-glade-assembly", "Tarnwickglade BioLIMS Exchange Document", ".tw2",
         "obj|BlAssembly|BioLIMS", "application-x-tarnwickglade-project", "project-file"},
    };
    return types;
}

platform::Result<std::string> MakeDesktopEntry(const std::string& programPath) {
    if (programPath.empty() || programPath.front() != '/') {
        return platform::Failure{"the program's path is not absolute: " + programPath};
    }
    for (const char c : programPath) {
        // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative and
        // count as control characters. A line break in the path would end the Exec line and start
        // another key.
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
    // The field code is added after the escaping, so its percent sign stays single and the desktop
    // puts the chosen files in its place.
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
        // The match may begin at any byte from 0 to 16, so two CR LF line ends before the text,
        // which put it at byte 4, still fit.
        xml += "      <match type=\"string\" offset=\"0:16\" value=\"" +
               XmlEscaped(type.firstLine) + "\"/>\n";
        xml += "    </magic>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

// The program's icon comes first, then the types in table order. The exchange type finds the
// project's icon already listed, so five types give four type icons and five icons in all.
std::vector<ShellIcon> ShellIcons() {
    std::vector<ShellIcon> icons{{kAppIcon, "apps", kAppIcon}};
    for (const ShellFileType& type : ProgramFileTypes()) {
        const bool known = std::any_of(icons.begin(), icons.end(), [&](const ShellIcon& icon) {
            return icon.name == type.iconName;
        });
        if (!known) {
            icons.push_back({type.iconName, "mimetypes", type.picture});
        }
    }
    return icons;
}

std::span<const int> FixedIconSizes() {
    return kFixedIconSizes;
}

std::string IconFilePath(const ShellIcon& icon, int size) {
    if (size == 0) {
        // The explicit std::string is needed because two character arrays cannot be joined with +.
        return kIconTheme + std::string("scalable/") + icon.context + "/" + icon.name + ".svg";
    }
    const std::string pixels = std::to_string(size);
    return kIconTheme + pixels + "x" + pixels + "/" + icon.context + "/" + icon.name + ".png";
}

// The desktop entry is made first, so an unusable program path returns before any picture is asked
// for. Only the scalable icons are included: with a picture for each of the five icons the result
// has seven files. The picture source must hold a function, as calling an empty std::function
// throws.
platform::Result<std::vector<RegistrationFile>> MakeRegistrationFiles(
    const std::string& programPath, const PictureSource& pictures) {
    platform::Result<std::string> entry = MakeDesktopEntry(programPath);
    if (!entry) {
        return platform::Failure{entry.reason()};
    }
    std::vector<RegistrationFile> files;
    files.push_back({kDesktopFile, entry.value()});
    files.push_back({kMimePackage, MakeMimePackage()});
    for (const ShellIcon& icon : ShellIcons()) {
        std::string picture = pictures(icon.picture);
        if (!picture.empty()) {
            files.push_back({IconFilePath(icon, 0), std::move(picture)});
        }
    }
    return files;
}

// A relative path in either variable is treated as if the variable were not set.
// UpdateShellRegistration refuses the empty result, so nothing lands below the current folder by
// accident.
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

// Stops at the first failure. Files replaced before it stay in place, though the failure does not
// list them; a later call finds them current and carries on with the rest.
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
            // On a first registration the folders may not exist yet, so they are made before the
            // writer opens anything in them.
            std::filesystem::create_directories(path.parent_path());
            platform::SafeFileWriter writer(path.string());
            writer.Write(file.content.data(), file.content.size());
            writer.Commit();
        } catch (const std::exception& error) {
            return platform::Failure{path.string() + ": " + error.what()};
        }
        // Reached only after Commit has returned, so a file that failed is never listed as
        // written.
        written.push_back(path.string());
    }
    return written;
}

}  // namespace app
