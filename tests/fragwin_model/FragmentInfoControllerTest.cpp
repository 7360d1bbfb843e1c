// The Info pane's commands without a window: Edit of name, description and comment lines (with
// the window's unsaved state on a real base row), Find on Sequence with its inclusive ranges and
// the circular warning, and the outline's rules on made-up fragments.

#include "fragwin/model/FragmentInfoController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fragwin/model/FragmentUnsavedState.h"
#include "seqdialogs/model/FragmentProperties.h"
#include "tests/baserow_model/RowModelTestSupport.h"
#include "tests/fragwin_model/FragmentModelTestSupport.h"

namespace {

using info_test::Pane;
using seqdialogs::FragmentProperties;
using Lines = std::vector<std::string>;

// Type codes by which the outline sorts a feature: 4 is listed under the CDS folder, while 246 and
// 247 give notes about the ends of the molecule. They are plain numbers here and must agree with
// the codes the outline goes by.
constexpr std::int32_t kCds = 4;
constexpr std::int32_t kInitiatorMethionine = 246;
constexpr std::int32_t kNonTerminal = 247;

// Start and end count from 1 and include both ends, so 3 to 10 covers eight bases. Nothing here
// checks them against the sequence, which lets a test put 9 to 2 on a circular molecule. With
// onMap false the feature is still added, with m_usable at 0.
void AddFeature(CKyMol& molecule, std::int32_t type, std::int32_t start, std::int32_t end,
                const char* name, bool onMap = true) {
    auto feature = std::make_unique<CKyFeature>();
    feature->m_feature_type = type;
    feature->m_start = start;
    feature->m_end = end;
    feature->m_name = name;
    feature->m_usable = onMap ? 1 : 0;
    molecule.m_features.push_back(std::move(feature));
}

// The fixed name and key reach the expectations: ten bases give the heading "R (10)", and 17 comes
// back as the key of the selection notice. A linear of 0 makes the molecule circular.
std::unique_ptr<CKySeqFrag> MadeUp(const char* bases, std::int32_t linear = 1) {
    auto fragment = std::make_unique<CKySeqFrag>(CKyBioObj::nucleotideMolecule, bases, "", "R");
    fragment->m_linear = linear;
    fragment->m_key = 17;
    return fragment;
}

// Compares whole lines, so a folder's count has to be given with its caption. A match says nothing
// of order or repeats.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FragmentEdit, AcceptedEditsChangeTheFragmentOnceAndRefill) {
    struct Case {
        const char* what;
        bool editable;
        std::optional<FragmentProperties> answer;
        int asked;
        int edited;
    };
    // The comment breaks at each CRLF into "a", "" and "b": the blank line in the middle must
    // survive as an empty entry.
    const FragmentProperties renamed{"Read 2", "new description", "a\r\n\r\nb"};
    // The read-only case has an answer waiting, so its zero questions show that the pane stops
    // before the dialog.
    const Case cases[] = {
        {"accepted", true, renamed, 1, 1},
        {"cancelled", true, std::nullopt, 1, 0},
        {"read-only", false, renamed, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fragment = MadeUp("ACGT");
        fragment->m_comments = {"first", "second"};
        Pane pane(fragment.get());
        pane.host.editable = c.editable;
        pane.host.answer = c.answer;
        pane.controller.Fill();
        EXPECT_EQ(pane.controller.CanEditProperties(), c.editable);
        // A double click on the heading runs the Edit.
        pane.list.SetCurSel(0, true);
        // The double click acts on the caret's line, so the caret has to stand on the heading
        // first.
        pane.outline.OnDoubleClick();
        ASSERT_EQ(static_cast<int>(pane.host.asked.size()), c.asked);
        if (c.asked > 0) {
            // On the way to the dialog the stored comment lines are joined with CRLF, the reverse
            // of the split after it.
            EXPECT_EQ(pane.host.asked[0], (FragmentProperties{"R", "", "first\r\nsecond"}));
        }
        EXPECT_EQ(pane.host.propertiesEdited, c.edited);
        EXPECT_EQ(fragment->IsModified(), c.edited > 0);
        // Fill is not called again after the edit, so a new heading here proves that the
        // controller refilled the outline itself.
        const Lines lines = pane.Lines();
        if (c.edited > 0) {
            EXPECT_EQ(fragment->m_name, "Read 2");
            EXPECT_EQ(fragment->m_comments, (Lines{"a", "", "b"}));
            EXPECT_EQ(lines[0], "Read 2 (4)");
            EXPECT_TRUE(Has(lines, "new description"));
        } else {
            EXPECT_EQ(fragment->m_comments, (Lines{"first", "second"}));
            EXPECT_EQ(lines[0], "R (4)");
        }
    }
}

// The window's document: the row and the pane on one fragment, whose unsaved state joins the
// row's clean marker and the pane's edits, as the fragment window keeps it.
struct Window {
    Window() : row(row_test::kForwardRead), pane(&row.Fragment()) {}
    // Keeps the name and leaves the description empty, so the comment is what differs. The fake
    // host merely counts edits, which is why the unsaved state is told by hand.
    void Edit(const char* comment) {
        pane.host.answer = FragmentProperties{row.Fragment().m_name, "", comment};
        pane.controller.EditProperties();
        unsaved.PropertiesEdited();  // what the host does when it hears of the edit
    }
    // Both parts need resetting: base edits are judged by the editor's clean marker, property
    // edits by the unsaved state.
    void Save() {
        row.editor.MarkClean();
        unsaved.Saved();
    }

    // Stays the first member, because the other two are built from it: the pane takes the address
    // of its fragment, and the unsaved state takes its editor's history.
    row_test::Row row;
    Pane pane;
    fragwin::FragmentUnsavedState unsaved{row.editor.History()};
};

TEST(FragmentEdit, AnEditedCommentStaysUnsavedThroughAnUnrelatedUndo) {
    using Step = std::function<void(Window&)>;
    const Step edit = [](Window& w) { w.Edit("checked"); };
    // An ASSERT inside a lambda leaves the lambda alone: after a failed deletion the test would
    // still run the next step.
    const Step deleteBase = [](Window& w) {
        ASSERT_TRUE(w.row.editor.DeleteRange(10, 10, baserow::EditEffects{}));
    };
    const Step undo = [](Window& w) { w.row.editor.Undo(true); };
    const Step save = [](Window& w) { w.Save(); };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool modified;
    };
    // Undo takes back the base edit but not the comment. In the third case the save has covered
    // the comment and the undo returns to the clean marker, so nothing is unsaved. In the fourth
    // the undo steps back behind the marker, and the comment was made after the save as well.
    const Case cases[] = {
        {"comment, base edit, undo", {edit, deleteBase, undo}, true},
        {"base edit, comment, undo", {deleteBase, edit, undo}, true},
        {"comment, save, base edit, undo", {edit, save, deleteBase, undo}, false},
        {"base edit, save, comment, undo past the save", {deleteBase, save, edit, undo}, true},
        {"base edit, undo", {deleteBase, undo}, false},
    };
    for (const Case& c : cases) {
        Window window;
        for (const Step& step : c.steps)
            step(window);
        // The undo list is empty in most cases: that says nothing about the comment.
        EXPECT_EQ(window.unsaved.IsModified(), c.modified) << c.what;
    }
}

TEST(FindOnSequence, SelectsTheFeaturesBasesWithTheLastOneIncluded) {
    struct Range {
        fragwin::FeatureRange feature;
        bool circular;
        fragwin::FeatureSelection selection;
    };
    // Both ends drop by one, from positions counted from 1 to indices counted from 0: 50 to 250
    // becomes 49 to 249. A start behind the end counts as wrapping on a circular molecule only.
    const Range ranges[] = {
        {{1, 1}, false, {false, 0, 0}},
        {{50, 250}, true, {false, 49, 249}},
        {{9, 2}, false, {false, 8, 1}},  // passed on as it is
        {{9, 2}, true, {true, -1, -1}},  // wraps round: nothing selected
    };
    for (const Range& r : ranges) {
        const fragwin::FeatureSelection s = fragwin::SelectionOfFeature(r.feature, r.circular);
        EXPECT_EQ(s.circularWarning, r.selection.circularWarning) << r.feature.start;
        EXPECT_EQ(s.first, r.selection.first) << r.feature.start;
        EXPECT_EQ(s.last, r.selection.last) << r.feature.start;
    }

    const auto fragment = MadeUp("ACGTACGTAC");
    // The feature ends on the tenth and last base, so an end meant as one past the range would
    // reach the notice as index 10, outside the sequence.
    AddFeature(*fragment, kCds, 3, 10, "orf");
    Pane pane(fragment.get());
    pane.controller.Fill();
    // Enabled on the feature's folder and lines only.
    struct Line {
        const char* text;
        bool enabled;
    };
    // The order of the lines matters: the last one leaves the caret on the feature's range line,
    // and the Find after the loop starts from there.
    for (const Line& line :
         {Line{"R (10)", false}, Line{"General Description", false}, Line{"Feature Map", false},
          Line{"CDS: (1 total)", false}, Line{"orf", true}, Line{"Start: 3 End: 10", true}}) {
        ASSERT_TRUE(pane.PutCaretOn(line.text)) << line.text;
        EXPECT_EQ(pane.controller.CanFindOnSequence(), line.enabled) << line.text;
    }
    pane.controller.FindOnSequence();
    const auto notices = pane.host.frame.Records<notices::BaseRangeNotice>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(pane.host.frame.heard[0].code, notices::kBaseSelection);
    EXPECT_EQ(notices[0].sender, info_test::FakeInfoHost::kPaneId);
    EXPECT_EQ(notices[0].first, 2);
    EXPECT_EQ(notices[0].last, 9);  // the last base, not one past it
    EXPECT_EQ(notices[0].key, 17);
}

TEST(FindOnSequence, AWrappingFeatureOfACircularMoleculeWarnsUntilTheUserSaysNoMore) {
    const auto fragment = MadeUp("ACGTACGTAC", 0);
    AddFeature(*fragment, kCds, 9, 2, "wrap");
    Pane pane(fragment.get());
    pane.controller.Fill();
    ASSERT_TRUE(pane.PutCaretOn("wrap"));
    // The fake's box is not ticked yet, so the flag stays set and the next Find warns again.
    pane.controller.FindOnSequence();
    EXPECT_EQ(pane.host.circularWarnings, 1);
    EXPECT_TRUE(pane.host.showCircularWarning);
    // The tick counts from the next Find on: the second still warns, raising the count to 2, and
    // the third finds the flag cleared and stays quiet.
    pane.host.tickDoNotShow = true;
    pane.controller.FindOnSequence();
    EXPECT_EQ(pane.host.circularWarnings, 2);
    EXPECT_FALSE(pane.host.showCircularWarning);
    pane.controller.FindOnSequence();
    EXPECT_EQ(pane.host.circularWarnings, 2);
    EXPECT_TRUE(pane.host.frame.heard.empty());
}

TEST(FragmentOutline, RulesOnMadeUpFragments) {
    struct Case {
        const char* what;
        std::function<void(CKySeqFrag&)> make;
        Lines present;
        Lines absent;
    };
    const Case cases[] = {
        {"empty fragment",
         [](CKySeqFrag& f) { f.m_name = "X"; },
         {"X (0)", "General Description", "DNA Linear 0 BP"},
         {"Comments", "Standard Fields", "Feature Map", "Chromatogram Data"}},
        {"notes and feature sections",
         [](CKySeqFrag& f) {
             // The bases are assigned past the constructor, so the length has to be set along with
             // them.
             f.m_sequence = "A";
             f.m_length = 1;
             // On a one-base sequence 1 to 1 is both the first and the last position, so this
             // single feature yields both terminus notes.
             AddFeature(f, kNonTerminal, 1, 1, "nt");
             AddFeature(f, kInitiatorMethionine, 1, 1, "m1");
             AddFeature(f, kInitiatorMethionine, 1, 1, "m2", false);
             AddFeature(f, kCds, 1, 1, "a");
             AddFeature(f, kCds, 1, 1, "b");
             AddFeature(f, 99999, 1, 1, "unknown type");
         },
         {"Note: The sequence is known to start with an initiator methionine",
          "Note: the first position of the sequence is not the N-terminus of the complete "
          "molecule",
          "Note: the last position of the sequence is not the C-terminus of the complete "
          "molecule",
          "CDS: (2 total)", "a", "b", "Imported Features Not Shown on Map"},
         {"unknown type"}},
        {"fields",
         [](CKySeqFrag& f) {
             // Common names go with organisms by position: the single "a" belongs to A, and B and
             // C appear without brackets.
             f.m_organisms = {"A", "B", "C"};
             f.m_common_names = {"a"};
             f.m_user_fields.push_back(std::make_unique<CUserField>("Lab", 0));
             f.m_user_fields.back()->m_values = {"North", "West"};
             // A user field without values gets no line, not even its name.
             f.m_user_fields.push_back(std::make_unique<CUserField>("Empty", 0));
             f.m_id = "7";
             f.m_alt_id = "X1";
             f.m_db_refs = {"one", "two"};
         },
         {"Organism(s): A(a); B; C", "Proprietary Fields", "Lab: North; West", "SSBM Specifics",
          "UID: 7", "Accession: X1", "Database Links: ", "one", "two"},
         {"Empty: "}},
        {"UID and accession alone",
         [](CKySeqFrag& f) {
             // The same two values as in the case above, now with nothing beside them: alone they
             // open neither folder.
             f.m_id = "7";
             f.m_alt_id = "X1";
         },
         {},
         {"Standard Fields", "SSBM Specifics"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fragment = MadeUp("");
        c.make(*fragment);
        Pane pane(fragment.get());
        pane.controller.Fill();
        const Lines lines = pane.Lines();
        for (const std::string& line : c.present)
            EXPECT_TRUE(Has(lines, line)) << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(Has(lines, line)) << line;
    }
    // Every note at most once: the two type-246 features give one line.
    const auto fragment = MadeUp("A");
    AddFeature(*fragment, kInitiatorMethionine, 1, 1, "m1");
    AddFeature(*fragment, kInitiatorMethionine, 1, 1, "m2");
    Pane pane(fragment.get());
    pane.controller.Fill();
    const Lines lines = pane.Lines();
    // Has would also pass on a repeated note, hence the count. Both features are on the map here,
    // unlike the pair in the table.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Note: The sequence is known to start with an initiator methionine"),
              1);
}

TEST(FragmentOutline, AProteinGetsItsAnalysisAndNoFragmentAnEmptyOutline) {
    // Built directly, since MadeUp makes nucleotide fragments. The pane keeps a plain pointer, so
    // the fragment is declared before it and outlives it.
    CKySeqFrag protein(CKyBioObj::proteinMolecule, "GGGG", "", "P");
    Pane pane(&protein);
    pane.controller.Fill();
    const Lines lines = pane.Lines();
    EXPECT_TRUE(Has(lines, "Protein 4 AA"));
    EXPECT_TRUE(Has(lines, "Analysis"));
    // Four glycine residues of about 57.05 each and one water of 18.02 add up to 246.22.
    EXPECT_TRUE(Has(lines, "Molecular Weight\t246.22 m.w."));
    EXPECT_TRUE(Has(lines, "Isoelectric Point\t5.52"));
    EXPECT_TRUE(Has(lines, "Charge at pH 7\t-0.24"));
    // Its folder is no feature: Find on Sequence stays off.
    ASSERT_TRUE(pane.PutCaretOn("Analysis"));
    EXPECT_FALSE(pane.controller.CanFindOnSequence());

    // The host still reports itself editable, so it is the null fragment that keeps the edit from
    // asking.
    Pane none(nullptr);
    none.controller.Fill();
    EXPECT_EQ(none.list.GetCount(), 0);
    none.controller.EditProperties();
    EXPECT_TRUE(none.host.asked.empty());
}

}  // namespace
