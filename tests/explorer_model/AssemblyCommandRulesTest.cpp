// When the explorer's assembly commands are enabled and what each acts on, over the selections
// and sets a user meets.

#include "explorer/model/AssemblyCommandRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using explorer::CanAssembleSelection;
using explorer::CanCallPeaks;
using explorer::ConvertTarget;
using explorer::DismissTarget;
using explorer::ObjectCommandContext;
using explorer::PeakCallSelection;
using explorer::SummaryTarget;

namespace {

// The scopes below keep pointers to these objects, so they live at namespace scope and outlast
// every case. The contigs carry 40, the code of kAssembly1, as their last argument; the others
// carry -1.
const CObjInfo kMain("MAIN", 0, objMainSet, -1);
const CObjInfo kAssembly1("Assembly 1", 40, objAssembly, -1);
const CObjInfo kAssembly2("Assembly 2", 80, objAssembly, -1);
const CObjInfo kFragment("A", 1, objFragment, -1);
const CObjInfo kFragment2("B", 2, objFragment, -1);
const CObjInfo kContig("Contig 1", 41, objContig, 40);
const CObjInfo kContig2("Contig 2", 42, objContig, 40);
// Differs from kContig in its type alone, so the cases can show that both types lead to the same
// convert target, "Contig 1".
const CObjInfo kContigItem("Contig 1", 41, objContigItem, 40);

// Builds the context of a selection in the list, with the tree standing on the set that the list
// shows. The frame flag is left at its default.
ObjectCommandContext List(std::vector<const CObjInfo*> selection, const CObjInfo& set = kMain) {
    ObjectCommandContext scope;
    scope.listActive = true;
    scope.selection = std::move(selection);
    scope.shownSet = set;
    // This keeps the address of the argument, so pass a named object that outlives the scope; a
    // temporary would leave the pointer dangling.
    scope.treeSelected = &set;
    return scope;
}

// Builds the context of the tree with nothing selected in the list. A null context item stands for
// no context menu; a given one takes precedence over the selected set in the expected targets.
ObjectCommandContext Tree(const CObjInfo& set, const CObjInfo* context = nullptr) {
    ObjectCommandContext scope;
    scope.shownSet = set;
    scope.treeSelected = &set;
    scope.contextItem = context;
    return scope;
}

std::string Name(const std::optional<CObjInfo>& object) {
    return object ? object->m_name : std::string("-");
}

// Asks CanCallPeaks first, so a disabled command gives "-" while an enabled one with no objects
// would give an empty string, and the two cannot be confused.
std::string PeakNames(const ObjectCommandContext& scope) {
    if (!CanCallPeaks(scope)) {
        return "-";
    }
    std::string names;
    for (const CObjInfo& object : PeakCallSelection(scope)) {
        // The space goes before each name but the first: fragments A and B give "A B".
        names += (names.empty() ? "" : " ") + object.m_name;
    }
    return names;
}

}  // namespace

TEST(AssemblyCommandRules, TargetsOverSelections) {
    struct Case {
        const char* name;
        ObjectCommandContext scope;
        bool assemble;
        std::string dismiss, convert, summary;  // "-": disabled
        std::string peaks;  // the names the secondary-peak window gets; "-": disabled
    };
    // List has no parameter for the frame, so this scope is built first and then changed.
    ObjectCommandContext noFrame = List({&kContig});
    noFrame.hasFrame = false;
    const Case cases[] = {
        {"nothing selected in the list", List({}), false, "-", "-", "-", "-"},
        {"one fragment", List({&kFragment}), false, "-", "-", "-", "A"},
        {"two fragments", List({&kFragment, &kFragment2}), true, "-", "-", "-", "A B"},
        {"two contigs and a fragment", List({&kContig, &kFragment, &kContigItem}), true, "-", "-",
         "-", "A"},
        {"two contigs", List({&kContig, &kContig2}, kAssembly1), true, "-", "-", "Assembly 1", "-"},
        {"one contig in an assembly", List({&kContig}, kAssembly1), false, "-", "Contig 1",
         "Assembly 1", "-"},
        {"a contig of code 8", List({&kContigItem}, kAssembly1), false, "-", "Contig 1",
         "Assembly 1", "-"},
        {"an assembly listed in the main set", List({&kAssembly2}), false, "-", "-", "Assembly 2",
         "Assembly 2"},
        {"no current frame", noFrame, false, "-", "-", "-", "-"},
        {"the tree on the main set", Tree(kMain), false, "-", "-", "-", "-"},
        {"the tree on an assembly", Tree(kAssembly1), false, "Assembly 1", "-", "Assembly 1", "-"},
        {"the tree on a contig", Tree(kContig), false, "-", "Contig 1", "-", "-"},
        // The context menu names the set under it, whichever set is selected.
        {"context menu on another assembly", Tree(kAssembly1, &kAssembly2), false, "Assembly 2",
         "-", "Assembly 2", "-"},
        {"context menu on the main set", Tree(kAssembly1, &kMain), false, "-", "-", "-", "-"},
        {"context menu on a contig", Tree(kAssembly1, &kContig), false, "-", "Contig 1", "-", "-"},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT lets the remaining rules and rows run after a mismatch, and
        // the row's name tells which selection failed.
        EXPECT_EQ(CanAssembleSelection(c.scope), c.assemble) << c.name;
        EXPECT_EQ(Name(DismissTarget(c.scope)), c.dismiss) << c.name;
        EXPECT_EQ(Name(ConvertTarget(c.scope)), c.convert) << c.name;
        EXPECT_EQ(Name(SummaryTarget(c.scope)), c.summary) << c.name;
        EXPECT_EQ(PeakNames(c.scope), c.peaks) << c.name;
    }
}
