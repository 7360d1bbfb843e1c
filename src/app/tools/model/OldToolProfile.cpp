/*
 * Reads the old tool profile and turns its tools into unit files. ReadOldToolProfile hands the
 * whole text to the archive line by line through StringLines; the archive builds a map of
 * CToolDataRecord objects, whose names and tools are copied out. MigrateOldToolProfile splits each
 * name at "|" into folders and a file name and passes the tool to WriteToolUnit. The record class
 * has to be registered before the archive meets its name.
 */
#include "app/tools/model/OldToolProfile.h"

#include <sys/stat.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>

#include "app/model/TextLines.h"
#include "app/model/WyvArchive.h"
#include "app/model/WyvCollections.h"
#include "platform/Windows1252.h"

namespace app {

namespace {

// One tool as the old profile stores it.
class CToolDataRecord : public CObject {
    RH_OBJECT(CToolDataRecord, CObject)

public:
    // The order of the Exchange calls is the order of the fields in the profile, so it must not
    // change. The item type is not among them and is set here to toolItemNone.
    void WyvExchange(CWyvArchive& ar) {
        int inputType = tool.m_inputType;
        int runKind = tool.m_runKind;
        ar.Exchange(tool.m_description).Exchange(inputType).Exchange(tool.m_target);
        ar.Exchange(runKind).Exchange(tool.m_command);
        tool.m_inputType = inputType;
        tool.m_runKind = runKind;
        tool.m_itemType = toolItemNone;
    }

    CToolData tool;
};

class StringLines : public TextLineSource {
public:
    explicit StringLines(std::string text) : text_(std::move(text)) {}
    bool ReadLine(std::string& line) override {
        if (at_ >= text_.size()) {
            return false;
        }
        // Without a further line end the search gives npos, which min turns into the text's size,
        // so the last line needs no terminator.
        const std::size_t end = std::min(text_.find_first_of("\r\n", at_), text_.size());
        line = text_.substr(at_, end - at_);
        at_ = end;
        // CR LF, a lone CR and a lone LF each end one line: "a\r\nb" gives "a", then "b", then
        // false.
        if (at_ < text_.size() && text_[at_] == '\r') {
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] == '\n') {
            ++at_;
        }
        return true;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

void RegisterOldProfileClasses() {
    // The registration runs once per process, however often and from whichever thread profiles are
    // read.
    static std::once_flag once;
    std::call_once(once, [] { RegisterWyvClass<CToolDataRecord>("CToolData"); });
}

// "Align|Left" gives "Align" and "Left"; an empty path gives one empty level, so the result is not
// empty.
std::vector<std::string> Levels(const std::string& path) {
    std::vector<std::string> levels;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = path.find('|', start);
        // After the last bar the count is npos - start, which substr cuts to the rest of the path.
        levels.push_back(path.substr(start, bar - start));
        if (bar == std::string::npos) {
            return levels;
        }
        start = bar + 1;
    }
}

}  // namespace

platform::Result<std::vector<std::pair<std::string, CToolData>>> ReadOldToolProfile(
    const std::string& path) {
    RegisterOldProfileClasses();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return platform::Failure{"The tool profile " + platform::TextOfFileName(path) +
                                 " cannot be opened."};
    }
    StringLines lines{std::string(std::istreambuf_iterator<char>(in), {})};
    std::vector<std::pair<std::string, CToolData>> tools;
    try {
        CWyvArchive ar(lines, {}, 75);
        ar.BeginList("CToolsSetupDlg");
        CMapStringToOb map;
        ar.ExchangeObjectBody(map);
        for (auto& [key, value] : map.m_items) {
            auto* record = dynamic_cast<CToolDataRecord*>(value.get());
            if (record == nullptr) {
                continue;
            }
            std::string name = key;
            // "|" is not among the replaced characters, so the levels of the name survive.
            SanitizeToolName(name);
            tools.emplace_back(std::move(name), record->tool);
        }
        // The dialog's own settings, and the current tool, are not used.
        ar.EndList();
    } catch (const std::exception& error) {
        // An exception anywhere in the archive discards the tools gathered so far; there is no
        // partial result.
        return platform::Failure{"The tool profile " + platform::TextOfFileName(path) +
                                 " cannot be read: " + error.what()};
    }
    return tools;
}

platform::Status MigrateOldToolProfile(const std::string& profilePath,
                                       const std::string& menuFolder) {
    if (const platform::Status made = MakeToolsFolder(menuFolder); !made) {
        return made;
    }
    auto tools = ReadOldToolProfile(profilePath);
    if (!tools) {
        return platform::Failure{tools.reason()};
    }
    for (const auto& [key, tool] : tools.value()) {
        if (key.empty() || key.front() == '~') {
            continue;
        }
        const bool ownFolder = key.starts_with("Align") || key.starts_with("Analyze");
        // "Sort" becomes "Tools|Sort" and ends as Tools/Sort.tq in the menu folder, while
        // "Align|Left" becomes Align/Left.tq.
        std::vector<std::string> levels = Levels(ownFolder ? key : "Tools|" + key);
        std::filesystem::path file(menuFolder);
        bool safe = true;
        // The names are the profile's text; the files are named as the file system names them.
        for (const std::string& level : levels) {
            // A leading, trailing or doubled "|" gives an empty level, which drops the whole tool,
            // not just that level. The level's text holds no "/", because ReadOldToolProfile has
            // replaced it.
            safe = safe && !level.empty() && level != "." && level != "..";
            file /= platform::FileNameOfText(level);
        }
        if (!safe) {
            continue;
        }
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // WriteToolUnit replaces the extension, so ".tq" is added first: "a.b" becomes "a.b.tq"
        // instead of losing ".b".
        const platform::Status written = WriteToolUnit(file.string() + ".tq", tool);
        if (!written) {
            // The first failure ends the migration; units already written stay.
            return written;
        }
    }
    return platform::Done{};
}

}  // namespace app
