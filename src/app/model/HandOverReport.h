#pragma once

// What the user of the running program is told of the files one later start handed over, in one
// message for all of them: each file that was not opened, with the reason in the words of its
// opening (which name the file by its name without its folder, as the program's text: "...
// Cannot find this file.", "... it is a folder.", "... is damaged: ..."), then what the openings
// of the others noticed. A file the user chose not to open (a save question cancelled) counts as
// not opened but needs no word.

#include <string>
#include <vector>

namespace app {

class HandOverReport {
public:
    // The file at `path` was not opened, for the reasons given; none when the user chose so.
    void NotOpened(const std::string& path, const std::vector<std::string>& reasons);
    // Something an opening noticed of a file it opened.
    void Notice(const std::string& text);

    int NotOpenedCount() const { return notOpened_; }
    // The message; empty when there is nothing to tell.
    std::string Text() const;

private:
    int notOpened_ = 0;
    int toldFiles_ = 0;  // those not opened with a reason
    std::vector<std::string> failures_;
    std::vector<std::string> notices_;
};

}  // namespace app
