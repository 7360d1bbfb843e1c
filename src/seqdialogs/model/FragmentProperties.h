#pragma once

// The properties of a fragment or contig that the Edit dialog edits from the Info pane of its
// window: name, description and the comment lines, which the dialog shows as one text with a
// line break between lines.

#include <string>
#include <string_view>
#include <vector>

class CKyMol;

namespace seqdialogs {

struct FragmentProperties {
    std::string name;
    std::string description;
    std::string comment;  // the comment lines joined by kCommentLineBreak

    bool operator==(const FragmentProperties&) const = default;
};

// The line break between comment lines in the dialog's text.
inline constexpr std::string_view kCommentLineBreak = "\r\n";

// The lines joined: the first as it is, each further one after a line break.
std::string JoinCommentLines(const std::vector<std::string>& lines);
// The lines of a comment text: no line for an empty text; otherwise every piece the line breaks
// cut off, empty ones included, and the rest after the last break. A bare LF or CR, as a
// text box on this platform may give, breaks a line too, so no line keeps a line end.
std::vector<std::string> SplitCommentText(std::string_view text);

FragmentProperties ReadFragmentProperties(const CKyMol& molecule);
// The name and description become the properties', and the comment lines those of its text.
void ApplyFragmentProperties(CKyMol& molecule, const FragmentProperties& properties);

}  // namespace seqdialogs
