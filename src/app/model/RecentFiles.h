#pragma once

// The program's list of recently used files, most recent first, kept in the profile section
// "Recent File List" as "File1" to "File4". A file opened or saved again moves to the front
// (names compared as they are, since Linux file names are case-sensitive); the list never
// grows past its size.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Profile.h"

namespace app {

class RecentFileList {
public:
    static constexpr std::size_t kDefaultSize = 4;

    explicit RecentFileList(std::size_t size = kDefaultSize) : size_(size) {}

    // Replaces the list by the profile's entries; empty or missing entries are passed over.
    void ReadList(const platform::Profile& profile);
    // Writes every entry, and empties those past the end of the list.
    void WriteList(platform::Profile& profile) const;

    void Add(const std::string& path);
    // Takes the file off the list, as when it is found gone.
    void Remove(const std::string& path);
    const std::vector<std::string>& Files() const { return files_; }

private:
    std::size_t size_;
    std::vector<std::string> files_;
};

}  // namespace app
