/*
 * Writes a contig as outline lines: the heading first, then the description, comment and fragment
 * folders. Each OpenFolder is paired with a Close, since lines go into the current group and an
 * unclosed folder would swallow what follows. The comment and fragment folders are left out when
 * they would be empty.
 */
#include "contigwin/info/model/ContigOutline.h"

#include <string>
#include <vector>

#include "sequencing/contig/KyContig.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/util/Utilities.h"

namespace contigwin {

namespace {

std::string Count(std::size_t value) {
    return std::to_string(value);
}

// The name of the assembly that holds the contig; empty when it is in none.
std::string AssemblyName(const CKyContig& contig) {
    const CAssemblyTree* node = contig.GetAssembly();
    // The contig may have no tree node, and the node may have no assembly; both cases end in an
    // empty name.
    const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
    return assembly != nullptr ? assembly->m_name : std::string();
}

}  // namespace

void CXTVOutputContStream::WriteContig(const CKyContig& contig, const ContigSources& project) {
    // A contig named C1 with 3 placements gives the line "C1 (3 fragments)".
    AddLineEx(contig.m_name + " (" + Count(contig.m_placements.size()) + " fragments)",
              textview::kHeadingFont, textview::kHeadingIcon1, textview::kHeadingIcon2,
              kHeadingItemData);
    WriteGeneralDescription(contig);
    if (!contig.m_strings.empty()) {
        OpenFolder("Comments");
        for (const std::string& line : contig.m_strings)
            AddFormattedLine(line);
        Close();
    }
    if (!contig.m_placements.empty()) {
        OpenFolder("Fragments");
        const std::vector<std::string> lines =
            GetPlacementDescriptions(contig.m_placements, project);
        // Line i takes the id of placement i, so the descriptions must come back in the order of
        // the placements and be no more than them.
        for (std::size_t i = 0; i < lines.size(); ++i)
            AddLine(lines[i], contig.m_placements[i]->m_item_id);
        Close();
    }
}

void CXTVOutputContStream::WriteGeneralDescription(const CKyContig& contig) {
    OpenFolder("General Description");
    AddFormattedLine(contig.m_name);
    if (!contig.m_comment.empty())
        AddFormattedLine(contig.m_comment);
    // A time of 0 counts as not set, and its line is left out.
    if (contig.m_created != 0)
        AddFormattedLine("Creation Date: " + DBTimeText(contig.m_created));
    if (contig.m_modified != 0)
        AddFormattedLine("Last Modification Date: " + DBTimeText(contig.m_modified));
    textview::AddLabeledLine(*this, "Belongs to Assembly: ", AssemblyName(contig));
    AddFormattedLine("Number of fragments: " + Count(contig.m_placements.size()));
    // The length counts the gap symbols too.
    AddFormattedLine("Consensus Length: " + Count(contig.m_consensus.size()));
    Close();
}

}  // namespace contigwin
