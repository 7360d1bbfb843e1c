#include "app/model/HandOverReport.h"

#include <string_view>

#include "platform/Windows1252.h"

namespace app {

namespace {

// The marks with which a line of a message ends its sentence or leads into the next.
constexpr std::string_view kPunctuation = ".:!?";

// A text of several lines on the one line the message gives it. A line that ends a sentence
// ("Failed to open document.") or leads into the next (":") is followed by a blank, any other by
// ": " ("gone.scf: Cannot find this file." for the two lines of the file errors' wording).
std::string OneLine(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        const bool punctuated = at > 0 && kPunctuation.find(text[at - 1]) != std::string_view::npos;
        text.replace(at, 1, punctuated ? " " : ": ");
    }
    return text;
}

}  // namespace

void HandOverReport::NotOpened(const std::string& path, const std::vector<std::string>& reasons) {
    ++notOpened_;
    if (!reasons.empty()) {
        ++toldFiles_;
    }
    // Every line names its file, as every refusal of a file names it.
    const std::string name = platform::TitleOfPath(path);
    for (const std::string& reason : reasons) {
        std::string line = OneLine(reason);
        if (line.find(name) == std::string::npos) {
            line = name + ": " + line;
        }
        failures_.push_back(std::move(line));
    }
}

void HandOverReport::Notice(const std::string& text) {
    notices_.push_back(OneLine(text));
}

std::string HandOverReport::Text() const {
    std::string text;
    if (!failures_.empty()) {
        text = toldFiles_ == 1 ? "This file was not opened:" : "These files were not opened:";
        for (const std::string& line : failures_) {
            text += "\n" + line;
        }
    }
    for (const std::string& line : notices_) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

}  // namespace app
