/*
 * Reads the pane's outline back as plain text and places the caret by searching that text, so
 * tests can name a line instead of its index. Test files are imported through a short-lived
 * project.
 */
#include "tests/fragwin_model/FragmentModelTestSupport.h"

#include <gtest/gtest.h>

#include "sequencing/project/KySeqFragList.h"
#include "sequencing/project/KySeqProject.h"

namespace info_test {

std::vector<std::string> Pane::Lines() {
    outline.ExpandAll();
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        const textview::CParagraph* paragraph = list.GetItemParagraph(i);
        if (const auto* folder = dynamic_cast<const textview::CFolderPar*>(paragraph))
            lines.push_back(folder->GetCaption());
        else
            lines.push_back(paragraph->GetText());
    }
    return lines;
}

// Lines leaves the folders open, so an index into its result is also the index in the list.
bool Pane::PutCaretOn(const std::string& text) {
    const std::vector<std::string> lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == text) {
            list.SetCurSel(static_cast<int>(i), true);
            return true;
        }
    }
    return false;
}

std::unique_ptr<CKySeqFrag> ImportFragment(const std::string& relativePath, DocumentFileType type) {
    CKySeqProject project;
    const std::string path = std::string(QV_TESTDATA_DIR) + "/" + relativePath;
    const auto imported = project.ImportFragmentFile(type, path);
    const CKySeqFragList::Fragments* fragments = project.GetFragmentList();
    if (!imported || fragments == nullptr || fragments->empty()) {
        ADD_FAILURE() << "cannot import " << path << ": " << imported.reason();
        // The failure is already recorded; an empty fragment lets the caller go on without a null
        // pointer.
        return std::make_unique<CKySeqFrag>();
    }
    // Copied because the project, which holds the original, ends with this call.
    return std::make_unique<CKySeqFrag>(*fragments->front());
}

}  // namespace info_test
