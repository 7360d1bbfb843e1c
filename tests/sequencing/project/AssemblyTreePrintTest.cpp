// The printed project tree: rows per page and page counts, the boxes and connectors of the
// rows, pages printed in any order, and the tree of a project of real reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/draw/RecordingDc.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/support/AssembledProject.h"

namespace {

using platform::RecordingDc;

// A tree of assemblies named by the test: each name's parent is the name without its last
// ".n" ("Assembly 1.2" hangs under "Assembly 1"; "Assembly 3" under the root).
class PrintedTree : public ::testing::Test {
protected:
    PrintedTree() { Reset(); }

    void Reset() { root = std::make_unique<CAssemblyTree>(); }

    CAssemblyTree& Add(const std::string& name) {
        CAssemblyTree* parent = root.get();
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) {
            parent = root->FindNodeByName(name.substr(0, dot));
        }
        auto assembly = std::make_unique<CAssembly>();
        assembly->m_name = name;
        auto node = std::make_unique<CAssemblyTree>(parent, std::move(assembly), ids);
        return *parent->AttachChild(std::move(node));
    }

    void AddAssemblies(int count) {
        for (int i = 1; i <= count; ++i) {
            Add("Assembly " + std::to_string(i));
        }
    }

    std::int32_t Paginate(RecordingDc& dc, const CRect& page) {
        root->CreatePrintFont(dc);
        return root->PaginateForPrint(dc, page);
    }

    ObjectIdCounter ids;
    std::unique_ptr<CAssemblyTree> root;
};

// At 96 dots per inch the print font is 16 units high; the recording context's fixed-pitch
// font makes a text 19 units high and 9 wide per character: boxes are 29 high and rows 129
// apart (a box and two row gaps of 50).
TEST_F(PrintedTree, PagesHoldWholeRowsAndNoPageIsEmpty) {
    struct Case {
        int assemblies;  // nodes: one more
        std::int32_t pageHeight;
        std::int32_t rowsPerPage;
        std::int32_t pages;
    };
    const Case cases[] = {
        {0, 1000, 7, 1},      {6, 1000, 7, 1},  // seven rows fill the page exactly: no empty second
                                                // page
        {7, 1000, 7, 2},      {13, 1000, 7, 2}, {14, 1000, 7, 3},
        {3, 100, 1, 4},  // a page lower than a row still holds one
        {3, 129 + 129, 2, 2},
    };
    for (const Case& c : cases) {
        Reset();
        AddAssemblies(c.assemblies);
        RecordingDc dc;
        EXPECT_EQ(Paginate(dc, {0, 0, 2000, c.pageHeight}), c.pages) << c.assemblies;
        EXPECT_EQ(root->GetRowsPerPage(), c.rowsPerPage) << c.assemblies;
    }
}

TEST_F(PrintedTree, RowsAreBoxesIndentedByDepthAndJoinedToTheirParents) {
    Add("Assembly 1");
    Add("Assembly 1.1");
    Add("Assembly 2");
    RecordingDc dc;
    ASSERT_EQ(Paginate(dc, {0, 0, 2000, 3000}), 1);
    root->PrintPage(dc, {0, 0, 2000, 3000}, 1);
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"Fragments (MAIN)", "Assembly 1",
                                                    "Assembly 1.1", "Assembly 2"}));
    // The root at the page's corner: its text extent plus 10 in both directions.
    EXPECT_EQ(root->GetPrintBox(), (CRect{0, 0, 154, 29}));
    const CAssemblyTree* a1 = root->FindNodeByName("Assembly 1");
    const CAssemblyTree* a11 = root->FindNodeByName("Assembly 1.1");
    const CAssemblyTree* a2 = root->FindNodeByName("Assembly 2");
    // Row r has its middle at r × 129; each depth is indented by two indents of 50.
    EXPECT_EQ(a1->GetPrintBox(), (CRect{100, 115, 200, 144}));
    EXPECT_EQ(a11->GetPrintBox(), (CRect{200, 244, 318, 273}));
    EXPECT_EQ(a2->GetPrintBox(), (CRect{100, 373, 200, 402}));
    const std::vector<std::string> log = dc.Log();
    auto has = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    // Connectors from the parent's bottom, one indent right of its left, down to the row's
    // middle and across to the box.
    EXPECT_TRUE(has("line 50,29 50,129"));
    EXPECT_TRUE(has("line 50,129 100,129"));
    EXPECT_TRUE(has("line 150,144 150,258"));
    EXPECT_TRUE(has("line 150,258 200,258"));
    EXPECT_TRUE(has("line 50,29 50,387"));
    // The texts 5 units inside their boxes, in the 12-point font.
    EXPECT_TRUE(has("text 105,120 \"Assembly 1\" h=-16"));
}

TEST_F(PrintedTree, EveryNodeIsPrintedOnceOnItsPageInAnyOrder) {
    AddAssemblies(4);
    for (int i = 1; i <= 4; ++i) {
        Add("Assembly 2." + std::to_string(i));
    }
    const CRect page{100, 200, 1100, 1200};  // 7 rows per page; 9 nodes
    RecordingDc counting;
    ASSERT_EQ(Paginate(counting, page), 2);

    RecordingDc first;
    root->PrintPage(first, page, 1);
    RecordingDc second;
    root->PrintPage(second, page, 2);
    std::vector<std::string> names = first.Texts();
    const std::vector<std::string> rest = second.Texts();
    names.insert(names.end(), rest.begin(), rest.end());
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 9u);
    EXPECT_EQ(first.Texts().size(), 7u);
    // Every line and text of a page lies inside it.
    for (const RecordingDc* dc : {&first, &second}) {
        for (const auto& op : dc->ops()) {
            for (const CPoint p : op.points) {
                EXPECT_GE(p.x, page.left);
                EXPECT_LE(p.x, page.right);
                EXPECT_GE(p.y, page.top);
                EXPECT_LE(p.y, page.bottom);
            }
            if (op.kind == RecordingDc::Op::Kind::text) {
                EXPECT_LE(op.rect.bottom, page.bottom);
            }
        }
    }
    // The second page's first row hangs from the page's top; printed alone it looks the same.
    EXPECT_EQ(second.Log()[0], "line 150,200 150,314");  // "Assembly 3", one level down
    RecordingDc alone;
    root->PrintPage(alone, page, 2);
    EXPECT_EQ(alone.Log(), second.Log());
    // Past the last page nothing is printed.
    RecordingDc past;
    root->PrintPage(past, page, 3);
    root->PrintPage(past, page, 0);
    EXPECT_TRUE(past.ops().empty());
    root->DeletePrintFont();
}

TEST(PrintedProjectTree, AProjectOfRealReadsPrintsEveryAssembly) {
    const auto built = test_support::AssembleMutationProject(1);
    ASSERT_NE(built, nullptr);
    CAssemblyTree& root = *built->project().GetAssemblyTree();
    ASSERT_EQ(root.GetDescendantCount(), 12);
    RecordingDc dc;
    const CRect page{0, 0, 2349, 3426};
    root.CreatePrintFont(dc);
    const std::int32_t pages = root.PaginateForPrint(dc, page);
    EXPECT_EQ(pages, 1);
    root.PrintPage(dc, page, 1);
    const std::vector<std::string> texts = dc.Texts();
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], "Fragments (MAIN)");
    EXPECT_EQ(texts[1], "Assembly 1");
    EXPECT_EQ(texts[2], "Assembly 1.1");
    EXPECT_EQ(texts[11], "Assembly 1.10");
    root.DeletePrintFont();
}

}  // namespace
