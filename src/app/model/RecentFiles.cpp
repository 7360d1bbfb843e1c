/*
 * Keeps a bounded list free of duplicates and maps it to numbered profile strings and back; Add
 * and Remove change memory only, so a change lasts past the run only after WriteList.
 */
#include "app/model/RecentFiles.h"

#include <algorithm>

namespace app {

namespace {

constexpr std::string_view kSection = "Recent File List";

// Indices start at 0 and entry numbers at 1: index 3 gives "File4".
std::string EntryName(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

}  // namespace

void RecentFileList::ReadList(const platform::Profile& profile) {
    files_.clear();
    for (std::size_t i = 0; i < size_; ++i) {
        const std::optional<std::string> path = profile.GetString(kSection, EntryName(i));
        if (path && !path->empty() &&
            std::find(files_.begin(), files_.end(), *path) == files_.end()) {
            files_.push_back(*path);
        }
    }
}

void RecentFileList::WriteList(platform::Profile& profile) const {
    for (std::size_t i = 0; i < size_; ++i) {
        // Emptied slots keep names of a formerly longer list from coming back at the next
        // ReadList.
        profile.WriteString(kSection, EntryName(i), i < files_.size() ? files_[i] : std::string());
    }
}

void RecentFileList::Remove(const std::string& path) {
    files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty() || size_ == 0) {
        return;
    }
    files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
    files_.insert(files_.begin(), path);
    if (files_.size() > size_) {
        // Only the oldest name can be over the size here.
        files_.resize(size_);
    }
}

}  // namespace app
