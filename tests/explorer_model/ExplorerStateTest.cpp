// The explorer's state without a window: validation, a renamed set followed, profile sections
// and column layouts, the status texts over a project of real reads, the rules by which commands
// find their objects, and the page of the printed project tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerState.h"
#include "explorer/model/ProjectTreePrint.h"
#include "explorer/model/ViewOptions.h"
#include "platform/Profile.h"
#include "platform/draw/RecordingDc.h"
#include "platform/print/PrintJob.h"
#include "sequencing/project/ObjectNames.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

using explorer::CDBFieldDef;
using explorer::colLength;
using explorer::colType;
using explorer::ExplorerCaption;
using explorer::ExplorerMessagePaneText;
using explorer::ExplorerModePaneText;
using explorer::ExplorerSelection;
using explorer::ExplorerSetPaneText;
using explorer::ExplorerState;
using explorer::ExplorerStatusInput;
using explorer::FollowSetRename;
using explorer::ProjectTreePrintJob;
using explorer::ValidateExplorerState;
using explorer::ViewProfileSection;
using explorer::ViewProfileSectionName;
using explorer::XObjListColumn;

namespace {

// Each test starts from a fresh project of four mutation reads assembled into one assembly. The
// asserts in SetUp are fatal, so a failed assembly stops a test before its body uses node. Tests
// that need no project use plain TEST cases instead, which skips the assembly work.
class ExplorerStateTest : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        ImportMutationReads(4);
        node = Assemble(ProjectReads());
        ASSERT_NE(node, nullptr);
    }

    // The result is the entry that the lookup found, not a copy, because the selections in these
    // tests hold pointers to entries. The name is streamed into the failure message, so a miss
    // says which object was sought.
    const CObjInfo& Entry(std::int32_t type, const std::string& name) {
        const CObjInfo* entry = FindExplorerObject(project.get(), type, name);
        EXPECT_NE(entry, nullptr) << name;
        return *entry;
    }

    CAssemblyTree* node = nullptr;
};

TEST_F(ExplorerStateTest, ValidateRepairsKindTypeAndUnknownSets) {
    const std::string assembly = node->GetAssembly()->m_name;
    std::string contig;
    // The contig's name depends on the assembly, so it is read from the entries rather than
    // written into the table. With several contigs the last one wins, which is enough here.
    for (const auto& entry : node->Entries()) {
        if (IsContigType(entry->m_type)) {
            contig = entry->m_name;
        }
    }
    ASSERT_FALSE(contig.empty());
    // The expected fields describe the state after the call; valid tells whether the state could
    // stay as it was. Repairs are made field by field: type 9 becomes objAssembly while the name
    // MAIN stays, and an unknown assembly name becomes MAIN while the type stays objAssembly. A
    // main set given without a name counts as valid and reads MAIN afterwards.
    struct Case {
        ExplorerState state;
        bool valid;
        int kind;
        std::int32_t type;
        std::string name;
    };
    const std::vector<Case> cases = {
        {ExplorerState(1, objAssembly, assembly.c_str()), true, 1, objAssembly, assembly},
        {ExplorerState(1, objMainSet, nullptr), true, 1, objMainSet, "MAIN"},
        {ExplorerState(3, objMainSet, "MAIN"), false, 1, objMainSet, "MAIN"},
        {ExplorerState(1, 9, "MAIN"), false, 1, objAssembly, "MAIN"},
        {ExplorerState(1, objAssembly, "dismissed long ago"), false, 1, objAssembly, "MAIN"},
        // A contig's set (the content view's) is known by its name.
        {ExplorerState(1, objContigItem, contig.c_str()), true, 1, objContigItem, contig},
        {ExplorerState(1, objContig, "dismissed long ago"), false, 1, objContig, "MAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.setName + " " + std::to_string(c.state.setType));
        // Validation writes its repairs into its argument, so it works on a copy and the table
        // keeps the input that the trace names.
        ExplorerState state = c.state;
        EXPECT_EQ(ValidateExplorerState(project.get(), state), c.valid);
        EXPECT_EQ(state.dataKind, c.kind);
        EXPECT_EQ(state.setType, c.type);
        EXPECT_EQ(state.setName, c.name);
    }

    // An assembly that is dismissed is no longer found.
    ExplorerState state(1, objAssembly, assembly.c_str());
    // The name passed here is the string copied at the start of the test, so it stays usable after
    // the assembly has gone. The state built just before was valid until this call.
    project->DismissAssembly(assembly);
    EXPECT_FALSE(ValidateExplorerState(project.get(), state));
    EXPECT_EQ(state.setName, "MAIN");
}

// A renamed set that the state shows is shown under its new name; a set of the other kind with
// the same name (an assembly and a contig may share one) and the main set are not followed.
TEST(ExplorerStateRenameTest, TheShownSetIsFollowedUnderItsNewName) {
    // The renamed entry still carries its old name, since that is what the shown state is compared
    // with; the new name is passed separately and is "Patients" throughout. A contig item and a
    // contig count as the same kind, so the second case is followed although the two type values
    // differ.
    struct Case {
        const char* what;
        ExplorerState state;
        CObjInfo renamed;
        bool followed;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"the shown assembly", ExplorerState(1, objAssembly, "Assembly 1"),
         CObjInfo("Assembly 1", 5, objAssembly, -1), true, "Patients"},
        {"the shown contig, as a contig item", ExplorerState(1, objContigItem, "Contig 1"),
         CObjInfo("Contig 1", 6, objContig, 5), true, "Patients"},
        {"another assembly", ExplorerState(1, objAssembly, "Assembly 2"),
         CObjInfo("Assembly 1", 5, objAssembly, -1), false, "Assembly 2"},
        {"a contig named as the shown assembly", ExplorerState(1, objAssembly, "Same"),
         CObjInfo("Same", 6, objContigItem, 5), false, "Same"},
        {"the main set", ExplorerState(1, objMainSet, "MAIN"), CObjInfo("MAIN", 0, objMainSet, -1),
         false, "MAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExplorerState state = c.state;
        EXPECT_EQ(FollowSetRename(state, c.renamed, "Patients"), c.followed);
        EXPECT_EQ(state.setName, c.shown);
        // Following changes the name alone. A set shown as objContigItem stays one even when the
        // renamed entry is an objContig, so the view does not change its kind because of a rename.
        EXPECT_EQ(state.setType, c.state.setType);
    }
}

// Several set types share one section: 1 and 3 both use the local fragments, 7 and 8 both use the
// contigs. A layout saved for one of them therefore shows up in the other. Data kind 2 turns
// "Local" into "Shared", as the two rows for set type 2 show. The section object must report the
// same name as the free function.
TEST(ViewProfileSectionTest, SectionNamesByKindAndSetType) {
    struct Case {
        int dataKind;
        std::int32_t setType;
        const char* section;
    };
    const Case cases[] = {
        {1, 1, "View Local Fragments"},
        {1, 3, "View Local Fragments"},
        {1, 2, "View Local Assemblies"},
        {2, 2, "View Shared Assemblies"},
        {1, 4, "View Local Fragments (included in assembly)"},
        {1, 5, "View Local Fragments (not included in assembly)"},
        {1, 6, "View Local Fragments (not participated in assembly)"},
        {1, 7, "View Local Contigs"},
        {1, 8, "View Local Contigs"},
    };
    platform::MemoryProfile memory;
    for (const Case& c : cases) {
        EXPECT_EQ(ViewProfileSectionName(c.dataKind, c.setType), c.section);
        EXPECT_EQ(ViewProfileSection(memory, c.dataKind, c.setType).Name(), c.section);
    }
}

// The steps build on one another through a single memory profile. Text written straight into it is
// seen by the next BuildColumns call, so the order of the writes matters.
TEST(ViewProfileSectionTest, ColumnsComeFromFieldsAndTheirFormats) {
    platform::MemoryProfile memory;
    ViewProfileSection profile(memory, 1, objMainSet);

    // A first start (no section yet): the columns that tell objects apart, each fitted to its
    // contents until the user sets a width.
    std::vector<XObjListColumn> columns = profile.BuildColumns();
    std::vector<std::string> headers;
    for (const XObjListColumn& column : columns) {
        headers.push_back(column.m_header);
        EXPECT_TRUE(column.m_fitContents) << column.m_header;
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Name", "Status", "Type", "Length", "Date created",
                                                 "Date modified"}));
    EXPECT_EQ(columns[0].m_alignment, XObjListColumn::alignLeft);
    EXPECT_EQ(columns[0].m_direction, 1);

    // A list the user emptied: the name column alone, with the defaults.
    memory.WriteString("View Local Fragments", "$Fields", "");
    // A field list that is present but empty differs from one that is missing: the missing one
    // gave six columns above, the empty one gives just the name column. Its width is then the
    // fixed default of 100 and no longer fitted to the contents.
    columns = profile.BuildColumns();
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].m_header, "Name");
    EXPECT_EQ(columns[0].m_width, 100);

    // Empty titles and titles of no column are dropped.
    memory.WriteString("View Local Fragments", "$Fields", "Type||Length|Colour of the sky");
    // A format holds direction, alignment and width: "-r$60" means direction -1, aligned right, 60
    // wide. The text "broken" does not follow this form, yet the Type column is still shown. Name
    // leads the columns although the field list leaves it out, so two listed fields give three
    // columns.
    memory.WriteString("View Local Fragments", "Length", "-r$60");
    memory.WriteString("View Local Fragments", "Type", "broken");
    EXPECT_EQ(profile.GetFieldNames(), (std::vector<std::string>{"Type", "Length"}));
    columns = profile.BuildColumns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[1].m_header, "Type");
    EXPECT_EQ(columns[1].m_id, colType);
    EXPECT_EQ(columns[2].m_id, colLength);
    EXPECT_EQ(columns[2].m_width, 60);
    EXPECT_FALSE(columns[2].m_fitContents);
    EXPECT_EQ(columns[2].m_alignment, XObjListColumn::alignRight);
    EXPECT_EQ(columns[2].m_direction, -1);

    // The layout written back reads the same; another set type keeps its own section.
    columns[0].m_width = 180;
    // Name had no format of its own until now. Saving writes one from the column's values:
    // direction 1 becomes "+", left becomes "l", and the width follows the dollar sign.
    profile.SaveColumnLayout(columns);
    EXPECT_EQ(memory.GetString("View Local Fragments", "Name"), "+l$180");
    EXPECT_EQ(profile.BuildColumns()[0].m_width, 180);
    ViewProfileSection assemblies(memory, 1, objAssembly);
    // The assembly section has no stored fields yet, so it still gives the six columns of a first
    // start.
    EXPECT_EQ(assemblies.BuildColumns().size(), 6u);

    profile.SetFieldNames({"Status", "Comment"});
    EXPECT_EQ(memory.GetString("View Local Fragments", "$Fields"), "Status|Comment");
    // The field list does not imply a status field, so the optional stays empty until a title is
    // stored. Loading then turns the title into a field definition with its column id.
    EXPECT_FALSE(profile.LoadStatusField().has_value());
    profile.SetStatusFieldName("Length");
    ASSERT_TRUE(profile.LoadStatusField().has_value());
    EXPECT_EQ(profile.LoadStatusField()->m_id, colLength);
}

// A null title means that no document is named, and the caption is then the bare program name. A
// given title is put between the angle brackets unchanged, including a trailing " *".
TEST(ExplorerCaptionTest, NamesTheDocument) {
    EXPECT_EQ(ExplorerCaption(nullptr), "Tarnwickglade Project");
    const std::string title = "mutations *";
    EXPECT_EQ(ExplorerCaption(&title), "Tarnwickglade Project - <mutations *>");
}

TEST_F(ExplorerStateTest, MessagePaneCountsTheSelectionByType) {
    const CKyContig& contig = *node->GetAssembly()->m_contigs.at(0);
    const std::vector<CKySeqFrag*> reads = ProjectReads();
    const CObjInfo& read0 = Entry(objFragment, reads[0]->m_name);
    const CObjInfo& read1 = Entry(objFragment, reads[1]->m_name);
    const CObjInfo& contigEntry = Entry(objContig, contig.m_name);

    ExplorerStatusInput input;
    input.project = project.get();
    input.state = ExplorerState(1, objMainSet, nullptr);
    ExplorerSelection selection;
    // The input points at the selection, so the loop below changes the selection in place and the
    // next call sees it. The selection has to outlive each use of the input.
    input.data = &selection;

    // Fragments alone are counted as fragments. As soon as a contig is among them the text speaks
    // of items, whether the contig comes first or last. With nothing selected the pane falls back
    // to the size of the shown set, here the four imported reads.
    struct Case {
        std::vector<const CObjInfo*> selected;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{}, "4 fragments"},
        {{&read0}, "1 fragment selected"},  // not the focused one: no single object
        {{&read0, &read1}, "2 fragments selected"},
        {{&read0, &read1, &contigEntry}, "3 items selected"},
        {{&contigEntry, &read0, &read1}, "3 items selected"},
    };
    for (const Case& c : cases) {
        selection.selected = c.selected;
        EXPECT_EQ(ExplorerMessagePaneText(input), c.text);
    }

    // The single focused object shows its status field.
    CDBFieldDef length;
    length.m_id = colLength;
    input.statusField = length;
    selection.selected = {&read0};
    // Both conditions are needed for the field's value to appear: one selected object, and that
    // same object focused. Without the focus the table above got "1 fragment selected" for this
    // read.
    selection.focused = &read0;
    EXPECT_EQ(ExplorerMessagePaneText(input), std::to_string(reads[0]->m_length));

    // The set tree active: the set's count; an assembly counts its contigs.
    input.data = nullptr;
    input.state = ExplorerState(1, objAssembly, node->GetAssembly()->m_name.c_str());
    EXPECT_EQ(ExplorerMessagePaneText(input), "1 contig");

    // The count is set by hand to show where the set pane takes its number from: it reports 5 for
    // the main set although the project holds four reads.
    input.listCount = 5;
    EXPECT_EQ(ExplorerSetPaneText(input), "5 item(s) in '" + node->GetAssembly()->m_name + "'");
    input.state = ExplorerState(1, objMainSet, nullptr);
    EXPECT_EQ(ExplorerSetPaneText(input), "5 fragment(s) in project");
    input.setKnown = false;
    // An unknown set gives a single space rather than an empty text, and the list count is
    // ignored.
    EXPECT_EQ(ExplorerSetPaneText(input), " ");
    EXPECT_EQ(ExplorerModePaneText(0), "History View");
    EXPECT_EQ(ExplorerModePaneText(1), "Content View");
}

// One fragment must read "1 fragment", not "1 fragments". The project is declared after the shell
// and the settings, so it is destroyed before them, and the settings that the shell points at last
// as long as the project.
TEST(ExplorerStatusTest, OneFragmentInTheSet) {
    project_test::ProjectShell shell;
    CAssemblySettings settings;
    settings.SetDefaults();
    shell.assemblySettings = &settings;
    CKySeqProject project(shell);
    project_test::AddPlainRead(project, "only", "ACGTACGTAC");
    ExplorerStatusInput input;
    input.project = &project;
    input.state = ExplorerState(1, objMainSet, nullptr);
    ExplorerSelection nothing;
    input.data = &nothing;
    EXPECT_EQ(ExplorerMessagePaneText(input), "1 fragment");
}

// A letter page of a 300-dot printer that records what the job draws.
class RecordedPages final : public platform::PrintTarget {
public:
    // The drawable area is set equal to the whole page, so the device adds no unprintable border
    // and the margins alone decide where things may stand. At 300 dots an inch, 2550 by 3300 dots
    // is 8.5 by 11 inches.
    RecordedPages() {
        dc.SetPrinting(true);
        for (const int caps : {platform::LOGPIXELSX, platform::LOGPIXELSY}) {
            dc.SetDeviceCaps(caps, 300);
        }
        dc.SetDeviceCaps(platform::HORZRES, kPage.Width());
        dc.SetDeviceCaps(platform::VERTRES, kPage.Height());
    }
    platform::DeviceContext& Dc() override { return dc; }
    CRect PageRect() const override { return kPage; }
    // Saying yes to each new page lets the job run to its end. The pages share one recorder, so a
    // check of its operations covers them all.
    bool NewPage() override { return true; }

    static constexpr CRect kPage{0, 0, 2550, 3300};
    platform::RecordingDc dc;
};

// The printed tree keeps the page setup's margins, as every other print does: its header,
// rule and boxes stand inside them (the default ones, and wider ones the user set), and the
// header names the project.
TEST_F(ExplorerStateTest, ThePrintedTreeStandsInsideThePageSetupsMargins) {
    platform::CPageSetupInfo wide = platform::DefaultPageSetup();
    wide.marginLeft = wide.marginRight = 1250;
    wide.marginTop = wide.marginBottom = 1000;
    // The first pass leaves the setup unset, and the job must then use the default margins; the
    // second passes the wide ones. The expected margins are resolved in the same way through
    // value_or.
    for (const std::optional<platform::CPageSetupInfo>& setup :
         {std::optional<platform::CPageSetupInfo>(), std::optional(wide)}) {
        const platform::CPageSetupInfo margins = setup.value_or(platform::DefaultPageSetup());
        SCOPED_TRACE(margins.marginLeft);
        const std::string name = "Tests";
        ProjectTreePrintJob job(*project->GetAssemblyTree(), &name);
        platform::CPrintInfo info;
        info.SetPageSetup(setup);
        RecordedPages pages;
        ASSERT_GE(platform::RunPrintJob(job, info, pages), 1);
        // Thousandths of an inch at 300 dots an inch.
        const CRect inside{margins.marginLeft * 3 / 10, margins.marginTop * 3 / 10,
                           RecordedPages::kPage.right - margins.marginRight * 3 / 10,
                           RecordedPages::kPage.bottom - margins.marginBottom * 3 / 10};
        int drawn = 0;
        for (const auto& op : pages.dc.ops()) {
            // A polyline brings its own points, while texts and rectangles are reduced to two
            // opposite corners, which bound the whole shape. Other operations, such as changes of
            // drawing state, have no place on the page and are passed over.
            std::vector<CPoint> corners = op.points;
            if (op.kind == platform::RecordingDc::Op::Kind::text ||
                op.kind == platform::RecordingDc::Op::Kind::rectangle) {
                corners = {CPoint{op.rect.left, op.rect.top},
                           CPoint{op.rect.right, op.rect.bottom}};
            } else if (op.kind != platform::RecordingDc::Op::Kind::polyline) {
                continue;
            }
            ++drawn;
            for (const CPoint& p : corners) {
                EXPECT_GE(p.x, inside.left);
                EXPECT_LE(p.x, inside.right);
                EXPECT_GE(p.y, inside.top);
                EXPECT_LE(p.y, inside.bottom);
            }
        }
        // Without a lower bound the margin checks would also pass for a page on which nothing was
        // drawn.
        EXPECT_GT(drawn, 3);
        const std::vector<std::string> texts = pages.dc.Texts();
        ASSERT_FALSE(texts.empty());
        // The header must be the first text drawn, since the list keeps the order of drawing.
        EXPECT_EQ(texts.front(), "Tarnwickglade Project - <Tests>");
    }
}

TEST(ProjectTreePrintTest, PageExtentsFollowResolutionAndOrientation) {
    struct Case {
        int dpi;
        bool landscape;
        CSize page;
    };
    // The factor is the resolution divided by 300 and multiplies the base page of 2349 by 3426: at
    // 600 it is 2, giving 4698 by 6852, and landscape swaps the two. At 4800 it would be 16 but is
    // held at 9, because 9 times 3426 is 30834, while 10 times would be 34260 and exceed the
    // signed 16-bit limit of 32767.
    const std::vector<Case> cases = {
        {300, false, {2349, 3426}},   {600, false, {4698, 6852}},
        {600, true, {6852, 4698}},    {150, false, {2349, 3426}},     // below 300: the factor 1
        {1200, false, {9396, 13704}}, {4800, false, {21141, 30834}},  // the 16-bit extents allow
                                                                      // the factor 9 at most
    };
    for (const Case& c : cases) {
        const CSize page = ProjectTreePrintJob::PageExtents(c.dpi, c.landscape);
        EXPECT_EQ(page.cx, c.page.cx) << c.dpi;
        EXPECT_EQ(page.cy, c.page.cy) << c.dpi;
    }
}

}  // namespace
