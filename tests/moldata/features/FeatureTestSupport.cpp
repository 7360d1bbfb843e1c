/*
 * Reads the test data files line by line and gathers feature locations together with the length
 * and topology of their entry. RealFileLocations lists the files through TestDataFiles and hands
 * each to Collect, which appends to one shared list. Collect brings EMBL lines into the GenBank
 * column layout first, so one set of column rules serves both formats. Length and topology come
 * from the header line and are carried along until the next one.
 */
#include "tests/moldata/features/FeatureTestSupport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/FileContents.h"

namespace feature_test {

std::int32_t NumberBefore(const std::string& line, const std::string& unit) {
    const std::size_t at = line.find(unit);
    if (at == std::string::npos) {
        return 0;
    }
    // Walks back from the unit, first over blanks, then over digits: for "1859 BP." and the unit
    // "BP." it cuts out "1859". Only the first place where the unit occurs is looked at.
    std::size_t end = at;
    while (end > 0 && line[end - 1] == ' ') {
        --end;
    }
    std::size_t start = end;
    // The cast is needed because std::isdigit is undefined for negative char values, which bytes
    // above 127 can be.
    while (start > 0 && std::isdigit(static_cast<unsigned char>(line[start - 1]))) {
        --start;
    }
    // std::stoi throws if the digits do not fit into an int.
    return start == end ? 0 : std::stoi(line.substr(start, end - start));
}

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::istringstream in(ReadWholeFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // std::getline cuts at the line feed only, so a file with CR LF endings would leave a
        // carriage return at the end of each location.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// inLocation tells whether the last entry of out may still receive continuation lines; it must be
// true only after an entry was pushed, as out.back() depends on it.
void Collect(const std::string& path, bool embl, std::vector<FileLocation>& out) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::int32_t length = 0;
    bool circular = false;
    bool inLocation = false;
    for (std::string line : Lines(path)) {
        if (!embl && line.starts_with("LOCUS")) {
            length = NumberBefore(line, " bp");
            // A result of 0 means that the line gives no length in bases, so the protein unit is
            // tried.
            if (length == 0) {
                length = NumberBefore(line, " aa");
            }
            circular = line.find("circular") != std::string::npos;
        } else if (embl && line.starts_with("ID ")) {
            length = NumberBefore(line, "BP.");
            if (length == 0) {
                length = NumberBefore(line, "AA.");
            }
            circular = line.find("circular") != std::string::npos;
        }
        if (embl) {
            if (!line.starts_with("FT")) {
                inLocation = false;
                continue;
            }
            // Blanking the line code puts the key at column 5 and the location at column 21, as in
            // GenBank files.
            line[0] = line[1] = ' ';
        }
        // For a line of blanks only, find_first_not_of returns npos; the minimum turns that into
        // the line length, so the substr(21) below stays within the line.
        const std::size_t blanks = std::min(line.find_first_not_of(' '), line.size());
        if (blanks == 5 && line.size() > 21) {
            std::istringstream words(line);
            FileLocation entry{name, "", "", length, circular};
            words >> entry.key;
            entry.text = line.substr(21);
            while (!entry.text.empty() && entry.text.back() == ' ') {
                entry.text.pop_back();
            }
            out.push_back(entry);
            inLocation = true;
        } else if (blanks == 21 && inLocation && line[21] != '/') {
            std::string more = line.substr(21);
            while (!more.empty() && more.back() == ' ') {
                more.pop_back();
            }
            // Joined without a blank, so "join(1..5," and "8..10)" become "join(1..5,8..10)".
            out.back().text += more;
        } else {
            // A qualifier closes the location. Further lines of its value also start at column 21
            // without a slash and would otherwise be added to the location.
            inLocation = false;
        }
    }
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    return test_support::FileContents(path);
}

std::vector<std::string> TestDataFiles(const std::string& folder) {
    std::vector<std::string> files;
    const std::filesystem::path root = std::filesystem::path(QV_TESTDATA_DIR) / folder;
    for (const auto& item : std::filesystem::directory_iterator(root)) {
        if (item.is_regular_file() && !item.path().filename().string().starts_with("LICEN")) {
            files.push_back(item.path().string());
        }
    }
    // The order of a directory iterator is unspecified; sorting makes the result the same on each
    // run and system.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<FileLocation> RealFileLocations() {
    std::vector<FileLocation> out;
    for (const std::string& path : TestDataFiles("seqfiles/genbank")) {
        Collect(path, false, out);
    }
    for (const std::string& path : TestDataFiles("seqfiles/embl")) {
        Collect(path, true, out);
    }
    Collect(std::string(QV_TESTDATA_DIR) + "/mutations/HS14680.embl", true, out);
    return out;
}

}  // namespace feature_test
