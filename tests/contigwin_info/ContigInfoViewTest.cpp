// The contig Info pane on the offscreen platform, hosted by a fake window: the outline of a
// contig laid out by hand and of one assembled from real reads, Edit of its name, description
// and comment lines, Find on Sequence, and the selection of the lines of a read another pane
// chose.

#include "contigwin/info/ContigInfoView.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/api/CommandIds.h"
#include "contigwin/info/model/ContigInfoHost.h"
#include "platform/qt/Commands.h"
#include "records/contigwin/DocumentNotices.h"
#include "sequencing/contig/ContigSources.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/support/InkedRows.h"
#include "tests/support/NoticeLog.h"
#include "textview/model/LineParagraphs.h"

namespace {

using namespace app::cmd;
using contiginfo::CContigInfoView;
using seqdialogs::FragmentProperties;

// Names the reads by the contig's own placed copies, as a project names them by its fragments.
class PlacedCopies final : public ContigSources {
public:
    explicit PlacedCopies(const CKyContig*& contig) : contig_(contig) {}
    CKySeqFrag* FindFragmentForPlacement(const CKySeqFragPos& placement) const override {
        return contig_->FindPlacedFragment(placement);
    }
    CKySeqFrag* FindFragmentById(const std::string&, bool) const override { return nullptr; }
    CKyContig* FindContigById(const std::string&) const override { return nullptr; }
    float GetVersion() const override { return 0; }

private:
    const CKyContig*& contig_;
};

class FakeContigHost final : public contiginfo::ContigInfoHost {
public:
    CKyContig* GetContig() const override { return contig; }
    const ContigSources& GetSources() const override {
        return project != nullptr ? *project : static_cast<const ContigSources&>(copies);
    }
    bool IsEditable() const override { return editable; }
    std::optional<FragmentProperties> AskProperties(const FragmentProperties& current) override {
        asked.push_back(current);
        return answer;
    }
    void PropertiesEdited() override { ++propertiesEdited; }
    platform::MessageSink* GetFrame() const override { return &frame; }

    CKyContig* contig = nullptr;
    const CKySeqProject* project = nullptr;
    const CKyContig* named = nullptr;
    PlacedCopies copies{named};
    bool editable = true;
    std::optional<FragmentProperties> answer;
    std::vector<FragmentProperties> asked;
    int propertiesEdited = 0;
    mutable test_support::NoticeLog frame;
};

// One shown line: its text (a folder's caption) and item data.
struct Line {
    std::string text;
    std::intptr_t item = 0;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
    *out << '"' << line.text << "\" " << line.item;
}

class ContigInfoViewTest : public ::testing::Test {
protected:
    void Show(CKyContig& shown) {
        host.contig = &shown;
        host.named = &shown;
        view = std::make_unique<CContigInfoView>(host);
        view->resize(420, 300);
        view->OnInitialUpdate();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // A frame's actions route to the pane while it is active.
        actions = new platform::qt::CommandActions(
            platform::qt::CommandRouter([this] {
                return std::vector<const platform::qt::CommandTarget*>{&view->Commands()};
            }),
            &frame);
        for (const Id id : {kEditProperties, kFindOnSequence, kEditPaste, kEditUndo, kEditCut,
                            kFilePrint, kFilePrintPreview, kTextCamera})
            actions->Add(id, "x");
    }
    textview::CTextBox& Box() { return view->TextBox(); }
    std::vector<Line> Shown() {
        std::vector<Line> lines;
        for (int i = 0; i < Box().GetCount(); ++i) {
            const textview::CParagraph* p = Box().GetItemParagraph(i);
            const auto* folder = dynamic_cast<const textview::CFolderPar*>(p);
            lines.push_back(
                {folder != nullptr ? folder->GetCaption() : p->GetText(), p->GetItemData()});
        }
        return lines;
    }
    int IndexOf(const std::string& text) {
        const std::vector<Line> lines = Shown();
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const Line& line) { return line.text == text; });
        return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
    }
    std::vector<int> Selected() {
        std::vector<int> selected;
        for (int i = 0; i < Box().GetCount(); ++i) {
            if (Box().GetSel(i) == 1)
                selected.push_back(i);
        }
        return selected;
    }
    // Opens the folder shown with the caption.
    void Open(const std::string& caption) {
        Box().SetCurSel(IndexOf(caption), true);
        ASSERT_TRUE(view->Actions().Run(kExpandBranch));
    }

    // Two reads over twelve columns, the first with a gap; their placements' item ids 101, 102.
    static std::unique_ptr<CKyContig> TwoReads() {
        auto contig = contig_test::HandContig({"AC-GTACGTA", "   GTACGGACG"});
        for (const auto& p : contig->m_placements)
            p->m_item_id = 100 + p->m_key;
        contig->m_placements[1]->m_reversed = 1;
        return contig;
    }

    FakeContigHost host;
    std::unique_ptr<CContigInfoView> view;
    QWidget frame;
    platform::qt::CommandActions* actions = nullptr;  // owned by the frame
};

TEST_F(ContigInfoViewTest, TheOutlineShowsTheContigWithEveryFolderClosed) {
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
        Show(*c.contig);
        EXPECT_EQ(Shown(), c.closed);
        EXPECT_EQ(Box().GetCaretIndex(), 0);
        view->Outline().ExpandAll();
        EXPECT_EQ(Shown(), c.open);
    }
}

TEST_F(ContigInfoViewTest, EditTakesTheNameDescriptionAndCommentLines) {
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
        EXPECT_TRUE(actions->Run(kEditProperties));
        EXPECT_EQ(host.asked.back().comment, before);
        EXPECT_EQ(contig->m_strings, c.lines) << c.comment;
        before = c.comment;
    }
    EXPECT_EQ(host.propertiesEdited, 3);
    EXPECT_EQ(contig->m_name, "Exon 2");
    EXPECT_EQ(contig->m_comment, "joined by hand");
    EXPECT_EQ(Shown().front().text, "Exon 2 (2 fragments)");

    // A double click on the heading edits too; Cancel changes nothing.
    host.answer.reset();
    CRect heading;
    ASSERT_TRUE(Box().List().GetItemRect(0, heading));
    QTest::mouseDClick(Box().viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(heading.left + 40, (heading.top + heading.bottom) / 2));
    EXPECT_EQ(host.asked.size(), 4u);
    EXPECT_EQ(host.propertiesEdited, 3);

    // A read-only contig is not edited, from the menu or by a double click.
    host.editable = false;
    EXPECT_FALSE(actions->StateOf(kEditProperties).enabled);
    view->EditProperties();
    EXPECT_EQ(host.asked.size(), 4u);
}

TEST_F(ContigInfoViewTest, FindOnSequenceSendsTheItemOfTheCaretLine) {
    auto contig = TwoReads();
    Show(*contig);
    view->Outline().ExpandAll();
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
        host.frame.heard.clear();
        Box().SetCurSel(IndexOf(c.line), true);
        EXPECT_EQ(actions->StateOf(kFindOnSequence).enabled, c.enabled) << c.line;
        EXPECT_EQ(actions->Run(kFindOnSequence), c.enabled) << c.line;
        const auto sent = host.frame.Records<notices::PaneItemNotice>();
        ASSERT_EQ(sent.size(), c.enabled ? 1u : 0u) << c.line;
        if (c.enabled) {
            EXPECT_EQ(sent[0].itemId, c.sent);
            EXPECT_EQ(host.frame.Codes().front(), notices::kPaneItem);
        }
    }
    // The pane's own printing and camera commands are there for the frame's route.
    for (const Id id : {kFilePrint, kFilePrintPreview, kTextCamera})
        EXPECT_TRUE(actions->StateOf(id).enabled) << id;
}

TEST_F(ContigInfoViewTest, SelectLinesWithItemIdSelectsExactlyTheReadsLines) {
    auto contig = TwoReads();
    Show(*contig);
    // With the Fragments folder closed no line is the read's: none is selected, and the caret
    // ends on the last line shown.
    Box().SetCurSel(0, true);
    view->SelectLinesWithItemId(102);
    EXPECT_EQ(Selected(), std::vector<int>{});
    EXPECT_EQ(Box().GetCaretIndex(), Box().GetCount() - 1);

    Open("Fragments");
    Open("General Description");
    const int second = IndexOf("r2: 4 \xAB 12 (complementary)");
    ASSERT_GT(second, 0);
    for (const std::int32_t id : {101, 102}) {
        view->SelectLinesWithItemId(id);
        EXPECT_EQ(Selected(), std::vector<int>{id == 102 ? second : second - 1}) << id;
        EXPECT_EQ(Box().GetCaretIndex(), Box().GetCount() - 1);
    }
    // The heading stands for the contig (the consensus row).
    view->SelectLinesWithItemId(notices::kHeadingItem);
    EXPECT_EQ(Selected(), std::vector<int>{0});
}

class AssembledContigInfoTest : public ContigInfoViewTest {};

TEST_F(AssembledContigInfoTest, TheOutlineOfTwoAssembledReadsNamesThemAndTheirAssembly) {
    const auto assembled = test_support::AssembleFirstMutationReads(2);
    ASSERT_NE(assembled, nullptr);
    const CAssemblyTree* node = assembled->project().FindAssemblyByName("Assembly 1");
    ASSERT_NE(node, nullptr);
    ASSERT_FALSE(node->GetAssembly()->m_contigs.empty());
    CKyContig& contig = *node->GetAssembly()->m_contigs.front();
    ASSERT_EQ(contig.m_placements.size(), 2u);
    host.project = &assembled->project();
    Show(contig);
    view->Outline().ExpandAll();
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
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const Line& l) { return l.item == p->m_item_id; });
        ASSERT_NE(line, lines.end());
        EXPECT_TRUE(line->text.starts_with(read->m_name + ": " + std::to_string(p->m_start + 1)))
            << line->text;
        view->SelectLinesWithItemId(p->m_item_id);
        EXPECT_EQ(Selected(), std::vector<int>{static_cast<int>(line - lines.begin())});
    }
    EXPECT_GT(test_support::InkedRows(view->grab().toImage()), static_cast<int>(lines.size()));
}

}  // namespace
