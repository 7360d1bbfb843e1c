/*
 * Converts between a molecule's comment lines and the single text of the Edit dialog, and copies
 * the name and description alongside.
 */
#include "seqdialogs/model/FragmentProperties.h"

#include "moldata/model/KyMol.h"

namespace seqdialogs {

std::string JoinCommentLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += kCommentLineBreak;
        text += lines[i];
    }
    return text;
}

std::vector<std::string> SplitCommentText(std::string_view text) {
    std::vector<std::string> lines;
    // Without this, an empty text would become one empty line. A list of one empty line therefore
    // comes back as no lines.
    if (text.empty())
        return lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // CR LF is one break.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        // A moved-from string has unspecified content, so it is cleared before the next line.
        line.clear();
    }
    // Added even when empty: "a" followed by a break gives "a" and "".
    lines.push_back(std::move(line));
    return lines;
}

FragmentProperties ReadFragmentProperties(const CKyMol& molecule) {
    return {molecule.m_name, molecule.m_description, JoinCommentLines(molecule.m_comments)};
}

void ApplyFragmentProperties(CKyMol& molecule, const FragmentProperties& properties) {
    molecule.m_name = properties.name;
    molecule.m_description = properties.description;
    molecule.m_comments = SplitCommentText(properties.comment);
}

}  // namespace seqdialogs
