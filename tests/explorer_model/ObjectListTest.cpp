/*
 * Checks the explorer's list and tree model in two ways. Table-driven cases run the text formats
 * and listing rules on literal input, with no project behind them: column specs, show flags and
 * icon entries. The fixture tests import a set of reads, assemble them into three runs of known
 * ancestry, and compare the set tree and the object list with that ancestry. They depend on the
 * order of work in SetUp, because each run is made from reads already imported and the second run
 * needs the name of the first. The same project then feeds both tree views, and a tree changes its
 * shape when the view is switched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/IconTextEntry.h"
#include "explorer/model/ObjectList.h"
#include "explorer/model/SetTree.h"
#include "sequencing/project/ObjectNames.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

using explorer::CDBFieldDef;
using explorer::CObjectList;
using explorer::colLength;
using explorer::CSetTree;
using explorer::FormatIconTextEntry;
using explorer::IconTextEntry;
using explorer::IsIndentedInObjectList;
using explorer::IsListedInObjectList;
using explorer::IsStorableColumnWidth;
using explorer::ParseIconTextEntry;
using explorer::SetTreeItem;
using explorer::showAll;
using explorer::showContigs;
using explorer::StripIconTextEntry;
using explorer::TableComboImageOf;
using explorer::TableTypeImageOf;
using explorer::XObjListColumn;

// A spec is a direction sign, an alignment letter and "$width". Each part falls back on its own to
// +1, left and 100, so "-q$30" keeps its direction and width although its letter is unknown.
// GetSpec writes the normalised form, which is why the written text can differ from the one read.
TEST(ObjectListColumns, SpecTexts) {
    struct Case {
        const char* spec;
        int direction, alignment, width;
        std::string written;
    };
    const Case cases[] = {
        {nullptr, 1, XObjListColumn::alignLeft, 100, "+l$100"},
        {"", 1, XObjListColumn::alignLeft, 100, "+l$100"},
        {"-r$250", -1, XObjListColumn::alignRight, 250, "-r$250"},
        {"+c", 1, XObjListColumn::alignCenter, 100, "+c$100"},
        {"+l$x", 1, XObjListColumn::alignLeft, 100, "+l$100"},
        {"-", -1, XObjListColumn::alignLeft, 100, "-l$100"},
        {"xr$7", 1, XObjListColumn::alignRight, 7, "+r$7"},          // other first character
        {"-q$30", -1, XObjListColumn::alignLeft, 30, "-l$30"},       // unknown alignment letter
        {"+rabc$12$9", 1, XObjListColumn::alignRight, 12, "+r$12"},  // the first "$" counts
        {"+r$99999999999999", 1, XObjListColumn::alignRight, 100, "+r$100"},
    };
    for (const Case& c : cases) {
        CDBFieldDef definition;
        definition.m_id = colLength;
        const XObjListColumn column("Length", &definition, c.spec);
        // A std::string must not be built from a null pointer, so the null spec gets a printable
        // name for the failure messages.
        const std::string name = c.spec != nullptr ? c.spec : "(null)";
        EXPECT_EQ(column.m_direction, c.direction) << name;
        EXPECT_EQ(column.m_alignment, c.alignment) << name;
        EXPECT_EQ(column.m_width, c.width) << name;
        EXPECT_EQ(column.GetSpec(), c.written) << name;
        EXPECT_EQ(column.m_id, colLength);
    }
    // Direction 0 has no sign of its own and is written as "+", so the stored text reads back as
    // ascending direction 1.
    XObjListColumn zero("x", nullptr, "+l");
    zero.m_direction = 0;
    EXPECT_EQ(zero.GetSpec(), "+l$100");
    // Both limits are exclusive: 11 and 1999 are kept, while 10 and 2000 are refused.
    for (const auto& [width, kept] : std::vector<std::pair<int, bool>>{
             {5, false}, {10, false}, {11, true}, {1999, true}, {2000, false}, {2500, false}})
        EXPECT_EQ(IsStorableColumnWidth(width), kept) << width;
}

TEST(ObjectListShowFlags, WhichKindsAreListed) {
    // Listed under flags 15, 0, and with each bit cleared from 15 (bit 0 .. bit 3).
    struct Case {
        std::int32_t type;
        bool all, none, no1, no2, no4, no8;
    };
    // Each dependent kind is tied to particular bits: unassembled fragments to 1,
    // non-participating ones to 2, contigs to 4 and contig items to 8. A fragment in a contig
    // needs both 4 and 8, so clearing either one hides it. The main set and plain fragments ignore
    // the flags, and an assembly is not listed under any of these values.
    const Case cases[] = {
        {objMainSet, true, true, true, true, true, true},
        {objAssembly, false, false, false, false, false, false},
        {objFragment, true, true, true, true, true, true},
        {objFragmentInContig, true, false, true, true, false, false},
        {objFragmentUnassembled, true, false, false, true, true, true},
        {objFragmentNotParticipated, true, false, true, false, true, true},
        {objContig, true, false, true, true, false, true},
        {objContigItem, true, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsListedInObjectList(c.type, showAll), c.all) << c.type;
        EXPECT_EQ(IsListedInObjectList(c.type, 0), c.none) << c.type;
        EXPECT_EQ(IsListedInObjectList(c.type, 15 & ~1), c.no1) << c.type;
        EXPECT_EQ(IsListedInObjectList(c.type, 15 & ~2), c.no2) << c.type;
        EXPECT_EQ(IsListedInObjectList(c.type, 15 & ~4), c.no4) << c.type;
        EXPECT_EQ(IsListedInObjectList(c.type, 15 & ~8), c.no8) << c.type;
    }
    // Indentation depends on the kind of entry, the kind of set being listed and the last argument
    // together. The same fragment is indented below an assembly but not when the contig itself is
    // the set listed, and a contig stays at the outer level.
    EXPECT_TRUE(IsIndentedInObjectList(objFragmentInContig, objAssembly, true));
    EXPECT_TRUE(IsIndentedInObjectList(objContigItem, objMainSet, true));
    EXPECT_FALSE(IsIndentedInObjectList(objFragmentInContig, objContig, true));
    EXPECT_FALSE(IsIndentedInObjectList(objFragmentInContig, objAssembly, false));
    EXPECT_FALSE(IsIndentedInObjectList(objContig, objAssembly, true));
}

TEST(IconTextEntries, Codec) {
    struct Case {
        std::string entry;
        int image, indent;
        std::string text;
    };
    // Leading blanks give the indent, then a first word of the form "[n]" gives the image, and one
    // blank after it is dropped. So "  [7]  two blanks" yields indent 2, image 7 and a text that
    // still starts with a blank. Without an image word, image is -1 and the text begins after the
    // indent.
    const Case cases[] = {
        {" [2] Enzymes", 2, 1, "Enzymes"},
        {"Plain", -1, 0, "Plain"},
        {"   Deep", -1, 3, "Deep"},
        {"[a] Letter", 0, 0, "Letter"},   // the number inside a bracketed letter reads as 0
        {"[] Empty", -1, 0, "[] Empty"},  // too short to be an image
        {"[12]", 12, 0, ""},
        {"[3]x y", -1, 0, "[3]x y"},  // the word does not end with "]"
        {"  [7]  two blanks", 7, 2, " two blanks"},
        {"", -1, 0, ""},
    };
    for (const Case& c : cases) {
        const IconTextEntry parsed = ParseIconTextEntry(c.entry);
        EXPECT_EQ(parsed.image, c.image) << c.entry;
        EXPECT_EQ(parsed.indent, c.indent) << c.entry;
        EXPECT_EQ(StripIconTextEntry(c.entry), c.text) << c.entry;
    }
    EXPECT_EQ(FormatIconTextEntry("Enzymes", 2, 1), " [2] Enzymes");
    // Image -1 writes no bracket at all, whereas 0 is a real image and must appear as "[0]".
    EXPECT_EQ(FormatIconTextEntry("Plain", -1, 2), "  Plain");
    EXPECT_EQ(FormatIconTextEntry("Zero", 0, 0), "[0] Zero");
    // Texts that look like the format themselves must survive the round trip. "[5] bracketed"
    // becomes "  [4] [5] bracketed", and only the first bracketed word is taken off again.
    for (const std::string text : {"x", "[5] bracketed", " lead"}) {
        const std::string entry = FormatIconTextEntry(text, 4, 2);
        EXPECT_EQ(ParseIconTextEntry(entry).image, 4);
        EXPECT_EQ(StripIconTextEntry(entry), text);
    }

    // The match is on a word inside the name, whatever its case. A name that holds both words gets
    // the enzyme image 2 rather than the oligo image 3, and a name with no known word gets -1.
    EXPECT_EQ(TableTypeImageOf("my molecules"), 1);
    EXPECT_EQ(TableTypeImageOf("Oligo and Enzyme"), 2);  // the order decides, not the position
    EXPECT_EQ(TableTypeImageOf("oligos"), 3);
    EXPECT_EQ(TableTypeImageOf("Marks"), 4);
    EXPECT_EQ(TableTypeImageOf("Fragments"), -1);
    // Values from 0 to 20 are their own image; those outside fall back to 0 rather than to -1.
    for (const auto& [data, image] :
         std::vector<std::pair<std::int64_t, int>>{{-1, 0}, {0, 0}, {4, 4}, {20, 20}, {21, 0}})
        EXPECT_EQ(TableComboImageOf(data), image) << data;
}

namespace {

// The twenty reads of the mutations folder assembled ("Assembly 1"), a run over four of them
// from that assembly ("Assembly 2") and a second run from the main set ("Assembly 3").
class AssembledSets : public project_test::ProjectFixture {
protected:
    // The reads must be imported before ProjectReads can supply them. A failed ASSERT here keeps
    // the test body from running, so the tests may use the three pointers without checking them.
    void SetUp() override {
        ImportMutationReads();
        first = Assemble(ProjectReads());
        ASSERT_NE(first, nullptr);
        const std::vector<CKySeqFrag*> reads = ProjectReads();
        // The second argument names the assembly the run starts from, which makes this run a child
        // of the first. The third run below omits it.
        second = Assemble({reads.begin(), reads.begin() + 4}, first->GetAssembly()->m_name);
        ASSERT_NE(second, nullptr);
        third = Assemble({reads.begin() + 4, reads.begin() + 8});
        ASSERT_NE(third, nullptr);
    }

    // The tree as "label(child,child)" text.
    static std::string Shape(const SetTreeItem& item) {
        // A leaf is its bare label with no parentheses. Children are written in their stored
        // order, so comparing the text checks order as well as nesting.
        std::string text = item.label;
        if (!item.children.empty()) {
            text += "(";
            for (std::size_t i = 0; i < item.children.size(); ++i)
                text += (i > 0 ? "," : "") + Shape(*item.children[i]);
            text += ")";
        }
        return text;
    }

    // Joins the names in the form Shape gives to children. An assembly without contigs would yield
    // an empty text, while Shape would write no parentheses, so the comparisons rely on each run
    // having at least one contig.
    std::string ContigsOf(const CAssemblyTree* node) const {
        std::string text;
        for (const auto& contig : node->GetAssembly()->m_contigs)
            text += (text.empty() ? "" : ",") + contig->m_name;
        return text;
    }

    CAssemblyTree* first = nullptr;
    CAssemblyTree* second = nullptr;
    CAssemblyTree* third = nullptr;
};

}  // namespace

TEST_F(AssembledSets, SetTreePlacesAssembliesInEachView) {
    const std::string a1 = first->GetAssembly()->m_name;
    const std::string a2 = second->GetAssembly()->m_name;
    const std::string a3 = third->GetAssembly()->m_name;
    // A new tree starts in the history view, where a run hangs below the one it was made from.
    CSetTree tree;
    tree.InsertRoot();
    tree.FillTree(project.get());
    EXPECT_EQ(Shape(*tree.GetRoot()), "Fragments (MAIN)(" + a1 + "(" + a2 + ")," + a3 + ")");

    // The content view puts the assemblies side by side below the root, each with its contigs as
    // children. SetView returns true when it changes the view and false when that view is already
    // shown.
    EXPECT_TRUE(tree.SetView(project.get(), CSetTree::contentView));
    EXPECT_EQ(Shape(*tree.GetRoot()), "Fragments (MAIN)(" + a1 + "(" + ContigsOf(first) + ")," +
                                          a2 + "(" + ContigsOf(second) + ")," + a3 + "(" +
                                          ContigsOf(third) + "))");
    EXPECT_FALSE(tree.SetView(project.get(), CSetTree::contentView));

    // Placing a descriptor twice answers its item; one whose parent set is absent stays out.
    const CObjInfo* entry2 = FindExplorerObject(project.get(), objAssembly, a2);
    ASSERT_NE(entry2, nullptr);
    const int count = tree.GetCount();
    EXPECT_EQ(tree.InsertSet(project.get(), entry2), tree.FindItemByLabel(nullptr, a2));
    EXPECT_EQ(tree.GetCount(), count);
    // This tree holds only its root. Assembly 2 belongs below Assembly 1, which is not there, so
    // it is refused rather than hung on the root, and the count stays 1.
    CSetTree history;
    history.InsertRoot();
    EXPECT_EQ(history.InsertSet(project.get(), entry2), nullptr);
    EXPECT_EQ(history.GetCount(), 1);
    // The main set and a fragment are no sets to place.
    EXPECT_EQ(history.InsertSet(project.get(), nullptr), nullptr);
    const CObjInfo fragment("x", ProjectReads()[0]->m_key, objFragment, -1);
    EXPECT_EQ(history.InsertSet(project.get(), &fragment), nullptr);
}

TEST_F(AssembledSets, ContentViewKeepsEachAssemblyAfterThoseWithinItsParent) {
    // Assembly 1 gets a second run (4) after Assembly 2, and Assembly 2 one of its own (5): the
    // content view lists each run after its parent and after the runs that lie within the parent.
    const std::vector<CKySeqFrag*> reads = ProjectReads();
    CAssemblyTree* fourth =
        Assemble({reads.begin() + 8, reads.begin() + 12}, first->GetAssembly()->m_name);
    ASSERT_NE(fourth, nullptr);
    CAssemblyTree* fifth =
        Assemble({reads.begin(), reads.begin() + 2}, second->GetAssembly()->m_name);
    ASSERT_NE(fifth, nullptr);
    CSetTree tree;
    // SetView builds the root and the items itself, so no InsertRoot or FillTree is needed before
    // it.
    tree.SetView(project.get(), CSetTree::contentView);
    std::vector<std::string> top;
    for (const auto& item : tree.GetRoot()->children)
        top.push_back(item->label);
    // By number the order is 1, 2, 5, 4, 3. Run 4 was made after 3 but comes before it because it
    // lies within 1, and it has to pass over 5 as well as 2, since 5 lies within 2.
    EXPECT_EQ(top,
              (std::vector<std::string>{first->GetAssembly()->m_name, second->GetAssembly()->m_name,
                                        fifth->GetAssembly()->m_name, fourth->GetAssembly()->m_name,
                                        third->GetAssembly()->m_name}));
    EXPECT_TRUE(tree.SetView(project.get(), CSetTree::historyView));
    EXPECT_EQ(Shape(*tree.GetRoot()),
              "Fragments (MAIN)(" + first->GetAssembly()->m_name + "(" +
                  second->GetAssembly()->m_name + "(" + fifth->GetAssembly()->m_name + ")," +
                  fourth->GetAssembly()->m_name + ")," + third->GetAssembly()->m_name + ")");
}

TEST_F(AssembledSets, SetTreeLookupsRenamesAndDrops) {
    const std::string a1 = first->GetAssembly()->m_name;
    const std::string a2 = second->GetAssembly()->m_name;
    CSetTree tree;
    tree.SetView(project.get(), CSetTree::contentView);
    SetTreeItem* root = tree.GetRoot();
    // Sets are found by name without regard to case, and the main set answers to "main" although
    // its item is labelled "Fragments (MAIN)".
    EXPECT_EQ(tree.FindSetItem("main"), root);
    // A null start searches from the root, and a null descriptor stands for the main set.
    EXPECT_EQ(tree.FindItemByDescriptor(nullptr, nullptr), root);
    SetTreeItem* item1 = tree.FindSetItem(a1);
    ASSERT_NE(item1, nullptr);
    EXPECT_EQ(tree.FindItemById(nullptr, *item1->descriptor), item1);
    EXPECT_EQ(tree.FindItemByLabel(item1, a2), nullptr);  // not below Assembly 1 in this view

    EXPECT_FALSE(tree.CanEditLabel(root));
    EXPECT_FALSE(tree.CanEditLabel(nullptr));
    EXPECT_TRUE(tree.CanEditLabel(item1));
    EXPECT_FALSE(tree.RenameItem(root, "x"));

    // A second item of the same assembly is relabelled with it.
    CSetTree history;
    history.InsertRoot();
    history.FillTree(project.get());
    SetTreeItem* again = history.FindSetItem(a1);
    ASSERT_NE(again, nullptr);
    // The extra item goes to the end of the root's children, where the check below finds it with
    // back(). Growing that vector moves only the owning pointers, so item1 stays valid.
    item1->parent->children.push_back(std::make_unique<SetTreeItem>(
        SetTreeItem{again->descriptor, a1, objAssembly, false, root, {}}));
    EXPECT_TRUE(tree.RenameItem(item1, "Renamed"));
    EXPECT_EQ(root->children.back()->label, "Renamed");
    // Both items now bear the new name; the search returns the earlier one.
    EXPECT_EQ(tree.FindSetItem("renamed"), item1);

    // Drops: the root takes drags from outside any set; assemblies take drags from other sets.
    EXPECT_TRUE(tree.AcceptsDrop(root, ""));
    EXPECT_FALSE(tree.AcceptsDrop(root, "MAIN"));
    // An assembly refuses a drag that comes from itself, and a contig takes none although it is an
    // item of the tree too.
    SetTreeItem* item2 = tree.FindSetItem(a2);
    EXPECT_TRUE(tree.AcceptsDrop(item2, "MAIN"));
    EXPECT_FALSE(tree.AcceptsDrop(item2, a2));
    EXPECT_FALSE(tree.AcceptsDrop(item2->children.front().get(), "MAIN"));  // a contig
}

TEST_F(AssembledSets, ObjectListOfAnAssemblyFollowsTheShowFlags) {
    // Init receives the address of this vector. Declared before the list, it is destroyed after
    // it.
    std::vector<XObjListColumn> columns = {XObjListColumn("Name", nullptr, nullptr)};
    CObjectList list;
    const CObjInfo* assembly =
        FindExplorerObject(project.get(), objAssembly, first->GetAssembly()->m_name);
    ASSERT_NE(assembly, nullptr);
    list.Init(1, objAssembly, assembly->m_name, CObjectList::modeList, &columns);
    // Fill returns the number of entries held, while GetCount tells how many are listed. The two
    // differ by the assemblies made from this one, which are held but not shown.
    const int held = list.Fill(project.get(), *assembly);
    EXPECT_EQ(held, static_cast<int>(first->Entries().size()));
    int expected = 0;
    for (const auto& entry : first->Entries())
        expected += entry->m_type != objAssembly ? 1 : 0;
    EXPECT_EQ(list.GetCount(), expected);
    // The list is filled again after the flags change. Clearing showContigs must also remove the
    // fragments inside contigs, not just the contigs.
    list.SetShowFlags(showAll & ~showContigs);
    list.Fill(project.get(), *assembly);
    for (const CObjInfo* entry : list.Items()) {
        EXPECT_NE(entry->m_type, objContig);
        EXPECT_NE(entry->m_type, objFragmentInContig);
        EXPECT_NE(entry->m_type, objAssembly);
    }
    // The main set lists its twenty reads but not the assemblies made from it.
    list.Init(1, objMainSet, "MAIN", CObjectList::modeList, &columns);
    // The 22 held entries are the 20 reads plus Assembly 1 and Assembly 3. Assembly 2 is not among
    // them because it belongs to Assembly 1.
    EXPECT_EQ(list.Fill(project.get(), CObjInfo("MAIN", 0, objMainSet, -1)), 22);
    EXPECT_EQ(list.GetCount(), 20);
}
