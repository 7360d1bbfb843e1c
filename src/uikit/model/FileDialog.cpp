/*
 * Turns a list of file types into the filter text of an open or save dialog, and turns the
 * dialog's answers back into types and names. BuildFileDialogFilter writes the entries in the
 * order of the types and records whether one was put before them; FileTypeForFilterIndex needs
 * that same filter and list to undo the shift. SplitFileDialogFilter cuts the text into entries,
 * which FileDialogNameFilter rewrites one at a time for a dialog that reads patterns from
 * parentheses. The functions share no state beyond their arguments.
 */
#include "uikit/model/FileDialog.h"

namespace uikit {

namespace {

constexpr std::string_view kEveryFileWithDot = "*.*";
constexpr std::string_view kEveryFile = "*";

const char* FilterName(const WyvFileTypeInfo& row) {
    return row.filterName != nullptr ? row.filterName : "Data Files";
}

// The patterns that select the type's files: its pattern list, else "*" and its extension.
std::string TypePatterns(const WyvFileTypeInfo& row) {
    return row.patterns != nullptr ? std::string(row.patterns) : std::string("*") + row.extension;
}

// Empty pieces are skipped: "*.gb;;*.gbk;" gives "*.gb" and "*.gbk", and an empty text gives no
// patterns.
std::vector<std::string> SplitPatterns(std::string_view patterns) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        const std::size_t end = patterns.find(';', start);
        const std::string_view one = patterns.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!one.empty()) {
            out.emplace_back(one);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

FileDialogFilter BuildFileDialogFilter(FileDialogRequest::Mode mode,
                                       std::span<const WyvFileType> types,
                                       std::string_view allLabel) {
    const bool save = mode == FileDialogRequest::save;
    std::string entries;
    bool allTyped = true;  // every type is guessable or has patterns
    std::string allPatterns;
    for (const WyvFileType type : types) {
        const WyvFileTypeInfo& row = *WyvGetFileTypeInfo(type);
        const std::string name = FilterName(row);
        // Saving offers just the type's own extension, as in "Name (*.txt)|*.txt". Opening prefers
        // the pattern list, and a type with neither patterns nor a guessable extension shows ".*"
        // after the star.
        if (save || row.patterns == nullptr) {
            const std::string ext = save || row.guessable ? row.extension : ".*";
            entries += name + " (*" + ext + ")|*" + ext;
        } else {
            entries += name + " (" + row.patterns + ")|" + row.patterns;
        }
        entries += "|";
        allTyped = allTyped && (row.guessable || row.patterns != nullptr);
        allPatterns += (allPatterns.empty() ? "" : ";") + TypePatterns(row);
    }

    FileDialogFilter filter;
    // A list of one type gets no entry beyond its own, and neither does a save dialog.
    if (!save && types.size() > 1) {
        if (allLabel.empty()) {
            entries += "All Files (*.*)|*.*|";
        } else if (allTyped) {
            entries =
                std::string(allLabel) + "|" + allPatterns + "|" + entries + "All Files (*.*)|*.*|";
            filter.allLabelFirst = true;
        } else {
            // At least one type cannot be told by patterns, so the label's entry matches every
            // file and no separate "All Files" entry follows.
            entries = std::string(allLabel) + " (*.*)|*.*|" + entries + "|";
            filter.allLabelFirst = true;
        }
    }
    filter.text = entries + "|";
    return filter;
}

std::vector<FileDialogFilterEntry> SplitFileDialogFilter(std::string_view filter) {
    std::vector<FileDialogFilterEntry> entries;
    std::size_t at = 0;
    while (at < filter.size()) {
        const std::size_t nameEnd = filter.find('|', at);
        // In "A|*.a||" the search after the second bar finds the next bar at once, which means an
        // empty name, and the loop stops with one entry.
        if (nameEnd == std::string_view::npos || nameEnd == at) {
            break;  // "||" ends the filter
        }
        const std::size_t patternsEnd = filter.find('|', nameEnd + 1);
        const std::string_view patterns = filter.substr(
            nameEnd + 1, patternsEnd == std::string_view::npos ? std::string_view::npos
                                                               : patternsEnd - nameEnd - 1);
        entries.push_back({std::string(filter.substr(at, nameEnd - at)), SplitPatterns(patterns)});
        if (patternsEnd == std::string_view::npos) {
            break;
        }
        at = patternsEnd + 1;
    }
    return entries;
}

std::string FileDialogNameFilter(const FileDialogFilterEntry& entry) {
    std::string patterns;
    for (const std::string& p : entry.patterns) {
        // "*.*" stands for every file, those without an extension too; the dialog would read
        // it as the names that hold a dot.
        patterns += patterns.empty() ? "" : " ";
        patterns += p == kEveryFileWithDot ? kEveryFile : std::string_view(p);
    }
    // The last " (" is taken, so "Maps (old) (*.a;*.b)" keeps its first parentheses and becomes
    // "Maps (old) (*.a *.b)".
    const std::size_t open = entry.name.rfind(" (");
    if (open != std::string::npos && !entry.name.empty() && entry.name.back() == ')') {
        // The name shows its patterns already: show them as the dialog reads them.
        return entry.name.substr(0, open) + " (" + patterns + ")";
    }
    return entry.name + " (" + patterns + ")";
}

std::vector<std::string> TypedFileNames(std::string_view text) {
    // Without quotes the whole text is one name, blanks included.
    if (text.find('"') == std::string_view::npos) {
        return text.empty() ? std::vector<std::string>{}
                            : std::vector<std::string>{std::string(text)};
    }
    // "name1" "name2" ...: the names stand between the quotes, what lies between them separates.
    std::vector<std::string> names;
    std::size_t open = text.find('"');
    while (open != std::string_view::npos) {
        const std::size_t close = text.find('"', open + 1);
        const std::string_view name = text.substr(
            open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        if (!name.empty()) {
            names.emplace_back(name);
        }
        // A last quote left open takes the rest of the text as its name.
        if (close == std::string_view::npos) {
            break;
        }
        open = text.find('"', close + 1);
    }
    return names;
}

WyvFileType FileTypeForFilterIndex(const FileDialogFilter& filter,
                                   std::span<const WyvFileType> types, int filterIndex) {
    // With a label entry in front, index 1 gives -1 and so no type, and index 2 gives the first
    // type; without it, index 1 does. An "All Files" entry at the end falls beyond the list.
    const long index = static_cast<long>(filterIndex) - 1 - (filter.allLabelFirst ? 1 : 0);
    if (index < 0 || index >= static_cast<long>(types.size())) {
        return wyvFileTypeNone;
    }
    return types[static_cast<std::size_t>(index)];
}

}  // namespace uikit
