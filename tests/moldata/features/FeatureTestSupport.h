#pragma once

// Helpers of the feature tests: the feature locations of the real GenBank and EMBL test files,
// collected straight from their lines, with the length and topology of their entries.

#include <cstdint>
#include <string>
#include <vector>

namespace feature_test {

struct FileLocation {
    std::string file;  // the file's name
    std::string key;   // the feature key
    std::string text;  // the location text, continuation lines joined
    std::int32_t length = 0;
    bool circular = false;
};

// Every feature location of the GenBank files in seqfiles/genbank and of the EMBL files in
// seqfiles/embl and mutations/.
std::vector<FileLocation> RealFileLocations();

// The real files of one folder of the test data (relative to it), sorted by name.
std::vector<std::string> TestDataFiles(const std::string& folder);

// The number that stands (after blanks) right before the first `unit` of the line, such as
// the length before " bp" on a LOCUS line; 0 when there is none.
std::int32_t NumberBefore(const std::string& line, const std::string& unit);

// The whole file as bytes.
std::string ReadWholeFile(const std::string& path);

}  // namespace feature_test
