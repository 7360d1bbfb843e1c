// The contig Info pane's model without a window, over an outline shown in a fake list: the
// outline of a contig laid out by hand and of one assembled from real reads, Edit of its name,
// description and comment lines, Find on Sequence, and the selection of the lines of a read
// another pane chose.

#include "contigwin/info/model/ContigInfoController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "records/contigwin/DocumentNotices.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "tests/contigwin_info_model/ContigInfoTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/LineParagraphs.h"
#include "textview/model/OutlineController.h"

namespace {

using contig_info_test::FakeContigHost;
using contig_info_test::Line;
using contig_info_test::TwoReads;
using seqdialogs::FragmentProperties;

// Runs the controller over a real outline controller and a fake list, so what a test reads back is
// the rows a user would see. Show gives the host a contig and has the controller fill the outline;
// the tests then open folders, move the caret or run a command and compare the list's rows, the
// contig's fields or what the host recorded. The host stands in for the properties dialog and the
// frame: it returns a preset answer and logs what it was asked and sent. Row numbers hold only
// until a folder opens or the outline is filled again.
class ContigInfoControllerTest : public ::testing::Test {
protected:
    // The host must have the contig before Fill runs, because the controller has no contig of its
    // own and is built while the host's is still null. A test may call this again to replace the
    // outline.
    void Show(CKyContig& shown) {
        host.Show(shown);
        controller.Fill();
    }
    // Reads only the rows now in the list, so lines inside a closed folder are absent. A folder is
    // compared by its caption, any other paragraph by its text.
    std::vector<Line> Shown() const {
        std::vector<Line> lines;
        for (int i = 0; i < list.GetCount(); ++i) {
            const textview::CParagraph* p = list.GetItemParagraph(i);
            const auto* folder = dynamic_cast<const textview::CFolderPar*>(p);
            lines.push_back(
                {folder != nullptr ? folder->GetCaption() : p->GetText(), p->GetItemData()});
        }
        return lines;
    }
    // Matches the whole text and returns the first such row, or -1 when the line is absent or
    // hidden in a closed folder.
    int IndexOf(const std::string& text) const {
        const std::vector<Line> lines = Shown();
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const Line& line) { return line.text == text; });
        return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
    }
    std::vector<int> Selected() const {
        std::vector<int> selected;
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.GetSel(i) == 1)
                selected.push_back(i);
        }
        return selected;
    }
    // Opens the folder shown with the caption.
    void Open(const std::string& caption) {
        const int index = IndexOf(caption);
        ASSERT_GE(index, 0) << caption;
        // This toggles, so the folder must be closed beforehand, as it is after Show. The
        // assertion above leaves only this method, and the calling test runs on.
        outline.ToggleItem(index);
    }

    // The order of these members matters: the outline is built from the resources and the list,
    // and the controller from the outline and the host, so each must follow what it refers to.
    FakeContigHost host;
    textview_test::Resources r;
    textview_test::FakeOutlineList list;
    textview::OutlineController outline{r.resources, list};
    contigwin::ContigInfoController controller{outline, host};
};

TEST_F(ContigInfoControllerTest, TheOutlineShowsTheContigWithEveryFolderClosed) {
    auto noReads = std::make_unique<CKyContig>();
    noReads->m_name = "X";
    noReads->m_consensus = "A-CG";
    auto described = TwoReads();
    described->m_comment = "Exon 2";
    described->m_strings = {"checked", "", "by hand"};
    struct Case {
        CKyContig* contig;
        std::vector<Line> closed;
        std::vector<Line> open;
    };
    const Case cases[] = {
        // Without reads: no Fragments folder; the consensus length counts its gaps.
        {noReads.get(),
         {{"X (0 fragments)", -1}, {"General Description", 0}},
         {{"X (0 fragments)", -1},
          {"General Description", 0},
          {"X", 0},
          {"Number of fragments: 0", 0},
          {"Consensus Length: 4", 0}}},
        {described.get(),
         {{"Contig 1 (2 fragments)", -1},
          {"General Description", 0},
          {"Comments", 0},
          {"Fragments", 0}},
         {{"Contig 1 (2 fragments)", -1},
          {"General Description", 0},
          {"Contig 1", 0},
          {"Exon 2", 0},
          {"Number of fragments: 2", 0},
          {"Consensus Length: 12", 0},
          {"Comments", 0},
          {"checked", 0},
          {"", 0},
          {"by hand", 0},
          {"Fragments", 0},
          {"r1: 1 \xBB 10", 101},
          {"r2: 4 \xAB 12 (complementary)", 102}}},
    };
    for (const Case& c : cases) {
        // The second round starts after ExpandAll, so it also checks that filling again closes the
        // folders.
        Show(*c.contig);
        EXPECT_EQ(Shown(), c.closed);
        outline.ExpandAll();
        EXPECT_EQ(Shown(), c.open);
    }
}

TEST_F(ContigInfoControllerTest, EditTakesTheNameDescriptionAndCommentLines) {
    auto contig = TwoReads();
    contig->m_strings = {"first"};
    Show(*contig);
    struct Case {
        std::string comment;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one\r\ntwo", {"one", "two"}},
        {"a\r\n\r\nb", {"a", "", "b"}},  // two breaks in a row keep an empty line
        {"", {}},                        // a cleared text leaves no comment line
    };
    std::string before = "first";
    for (const Case& c : cases) {
        host.answer = FragmentProperties{"Exon 2", "joined by hand", c.comment};
        ASSERT_TRUE(controller.CanEditProperties());
        controller.EditProperties();
        // The host records what the dialog was offered before it answers, so each round must see
        // the comment left by the round before, its lines joined again with CR LF: the second is
        // offered "one\r\ntwo".
        EXPECT_EQ(host.asked.back().comment, before);
        EXPECT_EQ(contig->m_strings, c.lines) << c.comment;
        before = c.comment;
    }
    EXPECT_EQ(host.propertiesEdited, 3);
    EXPECT_EQ(contig->m_name, "Exon 2");
    EXPECT_EQ(contig->m_comment, "joined by hand");
    // Show is not called again after the edits and the fake host only counts them, so the new
    // heading shows that the edit itself refreshes the outline.
    EXPECT_EQ(Shown().front().text, "Exon 2 (2 fragments)");

    // Cancel changes nothing.
    host.answer.reset();
    // The host is still asked, which makes four questions, but without an answer it is not told of
    // an edit and that count stays at three.
    controller.EditProperties();
    EXPECT_EQ(host.asked.size(), 4u);
    EXPECT_EQ(host.propertiesEdited, 3);

    // A read-only contig is not edited.
    host.editable = false;
    EXPECT_FALSE(controller.CanEditProperties());
    // Called directly although the command is disabled: the method has to refuse by itself, before
    // the host is asked.
    controller.EditProperties();
    EXPECT_EQ(host.asked.size(), 4u);
}

TEST_F(ContigInfoControllerTest, FindOnSequenceSendsTheItemOfTheCaretLine) {
    auto contig = TwoReads();
    Show(*contig);
    // The reads and the fragment count sit inside folders, and IndexOf finds them only once these
    // are open.
    outline.ExpandAll();
    struct Case {
        std::string line;
        bool enabled;
        std::int32_t sent;
    };
    const Case cases[] = {
        {"Contig 1 (2 fragments)", true, notices::kHeadingItem},
        {"Number of fragments: 2", false, 0},
        {"Fragments", false, 0},
        {"r2: 4 \xAB 12 (complementary)", true, 102},
    };
    for (const Case& c : cases) {
        // The log gathers notices across cases, so it is emptied for the size below to count this
        // case alone.
        host.frame.heard.clear();
        list.SetCurSel(IndexOf(c.line), true);
        EXPECT_EQ(controller.CanFindOnSequence(), c.enabled) << c.line;
        if (c.enabled)
            controller.FindOnSequence();
        const auto sent = host.frame.Records<notices::PaneItemNotice>();
        ASSERT_EQ(sent.size(), c.enabled ? 1u : 0u) << c.line;
        if (c.enabled) {
            EXPECT_EQ(sent[0].itemId, c.sent);
            EXPECT_EQ(host.frame.Codes().front(), notices::kPaneItem);
        }
    }
}

TEST_F(ContigInfoControllerTest, SelectLinesWithItemIdSelectsExactlyTheReadsLines) {
    auto contig = TwoReads();
    Show(*contig);
    // With the Fragments folder closed no line is the read's: none is selected, and the caret
    // ends on the last line shown.
    list.SetCurSel(0, true);
    // Row 0 is selected just before, so an empty result shows that the old selection is cleared
    // even when no line matches.
    controller.SelectLinesWithItemId(102);
    EXPECT_EQ(Selected(), std::vector<int>{});
    EXPECT_EQ(list.GetCaretIndex(), list.GetCount() - 1);

    Open("Fragments");
    Open("General Description");
    // Looked up after both folders are open, because opening General Description pushes the reads'
    // rows down.
    const int second = IndexOf("r2: 4 \xAB 12 (complementary)");
    ASSERT_GT(second, 0);
    for (const std::int32_t id : {101, 102}) {
        controller.SelectLinesWithItemId(id);
        // r1 is the row directly above r2, hence second - 1 for item 101. The caret goes to the
        // last row in both cases, so it need not be on the selected line.
        EXPECT_EQ(Selected(), std::vector<int>{id == 102 ? second : second - 1}) << id;
        EXPECT_EQ(list.GetCaretIndex(), list.GetCount() - 1);
    }
    // The heading stands for the contig (the consensus row).
    controller.SelectLinesWithItemId(notices::kHeadingItem);
    EXPECT_EQ(Selected(), std::vector<int>{0});
}

// Adds nothing to the fixture; it only gives the test on assembled reads a suite name of its own.
class AssembledContigInfoTest : public ContigInfoControllerTest {};

TEST_F(AssembledContigInfoTest, TheOutlineOfTwoAssembledReadsNamesThemAndTheirAssembly) {
    const auto assembled = test_support::AssembleFirstMutationReads(2);
    ASSERT_NE(assembled, nullptr);
    const CAssemblyTree* node = assembled->project().FindAssemblyByName("Assembly 1");
    ASSERT_NE(node, nullptr);
    ASSERT_FALSE(node->GetAssembly()->m_contigs.empty());
    CKyContig& contig = *node->GetAssembly()->m_contigs.front();
    ASSERT_EQ(contig.m_placements.size(), 2u);
    // Set before Show, since filling the outline asks the host for its sources and without a
    // project these are the contig's placed copies.
    host.project = &assembled->project();
    Show(contig);
    outline.ExpandAll();
    const std::vector<Line> lines = Shown();
    EXPECT_EQ(lines.front(), (Line{contig.m_name + " (2 fragments)", -1}));
    EXPECT_NE(IndexOf("Belongs to Assembly: Assembly 1"), -1);
    EXPECT_NE(IndexOf("Consensus Length: " + std::to_string(contig.m_consensus.size())), -1);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const Line& l) { return l.text.starts_with("Creation Date: "); }),
              lines.end());
    // One line per read, named after it with its columns, carrying its placement's item id.
    for (const auto& p : contig.m_placements) {
        const CKySeqFrag* read = assembled->project().FindFragmentForPlacement(*p);
        ASSERT_NE(read, nullptr);
        // The line is found by item id and not by its text, so the name and start column checked
        // below are independent of the search. m_start counts from 0, the text from 1.
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const Line& l) { return l.item == p->m_item_id; });
        ASSERT_NE(line, lines.end());
        EXPECT_TRUE(line->text.starts_with(read->m_name + ": " + std::to_string(p->m_start + 1)))
            << line->text;
        controller.SelectLinesWithItemId(p->m_item_id);
        // The offset in lines equals the row in the list because no folder has been toggled since
        // the lines were read.
        EXPECT_EQ(Selected(), std::vector<int>{static_cast<int>(line - lines.begin())});
    }
}

}  // namespace
