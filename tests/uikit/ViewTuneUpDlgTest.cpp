/*
 * Drives the layout editor from code and compares its state as text. The tests parse a layout
 * string into a view manager, open the dialog on it, and read back up to three views of the
 * result: the items of the tree control, the string of the edited tree and the string of the
 * preview. The edited tree may hold empty or redundant groups that the preview leaves out, so the
 * two strings can differ. Edits go straight to RunCommand, DropItem or the preset list's signal,
 * without menus or mouse drags. Two tests go further: one reads pixels of a painted preview, the
 * other runs the dialog modally through the manager and looks at the frame's real windows.
 */
#include "resources/ProgramImages.h"
#include "uikit/ViewTuneUpDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "tests/support/ModalAnswer.h"
#include "tests/uikit/ViewManagerTestSupport.h"

using uikit::CViewManager;
using uikit::CViewPreview;
using uikit::CViewTuneUpDlg;
using uikit::LayoutToText;

namespace {

using test_support::DescribePanes;
using test_support::ViewFrame;

// Names and layouts alternate between the bars, so this holds two presets. The dialog lists
// "Custom" ahead of them, which makes Standard index 1 and Classic index 2.
constexpr const char* kPresets = "Standard|{(0,1),2}|Classic|{[0,1],2}";

// The tree control's items as text: "Vertical(Horizontal(Info pane,Sequence pane),...)".
std::string DescribeItems(const QTreeWidgetItem* item) {
    std::string text = item->text(0).toStdString();
    // A group without members ends here too and comes out as its bare name, so "Tabular" with no
    // parentheses is an empty tab group.
    if (item->childCount() == 0)
        return text;
    text += "(";
    for (int i = 0; i < item->childCount(); ++i)
        text += (i > 0 ? "," : "") + DescribeItems(item->child(i));
    return text + ")";
}

std::string DescribeTree(const CViewTuneUpDlg& dialog) {
    const QTreeWidget* tree = dialog.TreeControl();
    // A layout is one root group, so the first top-level item covers the whole tree. An empty tree
    // has no such item and gives an empty string.
    return tree->topLevelItemCount() == 0 ? "" : DescribeItems(tree->topLevelItem(0));
}

// The item shown with `text` (the first one).
QTreeWidgetItem* Item(const CViewTuneUpDlg& dialog, const QString& text) {
    // The recursive flag is needed because everything but the root sits below the top level, where
    // a plain search does not look.
    const QList<QTreeWidgetItem*> found =
        dialog.TreeControl()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

void Select(CViewTuneUpDlg& dialog, const QString& text) {
    QTreeWidgetItem* item = Item(dialog, text);
    // The assertion leaves this function only. The caller goes on with the item that was current
    // before, so look at this failure first when later ones follow it.
    ASSERT_NE(item, nullptr) << text.toStdString();
    // RunCommand is given no item; it acts on the tree control's current one, so a test selects
    // first and then runs the command.
    dialog.TreeControl()->setCurrentItem(item);
}

std::string Preset(const CViewTuneUpDlg& dialog) {
    return dialog.PresetList()->currentText().toStdString();
}

std::string PreviewText(const CViewTuneUpDlg& dialog) {
    // The preview can be without a tree, which reads as an empty string here.
    return dialog.Preview()->Tree() ? LayoutToText(*dialog.Preview()->Tree()) : "";
}

// What the context menu offers for an item: the enabled entries, with a * on the checked kind.
std::string MenuState(CViewTuneUpDlg& dialog, const QString& text) {
    const std::unique_ptr<QMenu> menu = dialog.ContextMenu(Item(dialog, text));
    std::string state;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* popup = action->menu()) {
            // A disabled popup drops out with all its entries. That is how a view, which has no
            // kind to change, lists the three group names once while a group lists them twice.
            if (!popup->isEnabled())
                continue;
            // The enabled flag of the inner entries is not looked at; the popup's own flag decides
            // for them.
            for (QAction* inner : popup->actions())
                state += inner->text().toStdString() + (inner->isChecked() ? "*" : "") + " ";
            continue;
        }
        if (action->isEnabled())
            state += action->text().toStdString() + " ";
    }
    // Every entry is followed by a space, so the expected strings end with one as well.
    return state;
}

// A dialog opened on a layout, with all it depends on. Passing nullopt for the presets opens it
// without a preset string, which is not the same as leaving the argument out.
struct Opened {
    explicit Opened(const std::string& layout, std::optional<std::string> presets = kPresets)
        : frame(profile) {
        // The layout is parsed but no windows are created for it: the dialog works from the layout
        // the manager holds.
        std::string error;
        EXPECT_TRUE(frame.manager.ParseLayout(false, layout, error)) << error;
        dialog = std::make_unique<CViewTuneUpDlg>(frame.manager, presets);
    }
    // The order of the members matters. The frame's manager is built on the profile and the dialog
    // on the manager, and destruction runs backwards, so the dialog goes first and the profile
    // last.
    platform::MemoryProfile profile;
    ViewFrame frame;
    std::unique_ptr<CViewTuneUpDlg> dialog;
};

}  // namespace

TEST(ViewTuneUpDlg, ShowsTheLayoutAndItsPreset) {
    Opened opened("{(0,1),2}");
    CViewTuneUpDlg& dialog = *opened.dialog;
    EXPECT_EQ(dialog.windowTitle(), "PaneManager editor");
    EXPECT_EQ(DescribeTree(dialog),
              "Vertical(Horizontal(Info pane,Sequence pane),Chromatogram pane)");
    EXPECT_TRUE(Item(dialog, "Vertical")->font(0).bold());
    EXPECT_TRUE(Item(dialog, "Horizontal")->isExpanded());
    EXPECT_EQ(Preset(dialog), "Standard");
    EXPECT_TRUE(dialog.PresetList()->isEnabled());
    // Two presets and the "Custom" entry.
    EXPECT_EQ(dialog.PresetList()->count(), 3);
    EXPECT_EQ(PreviewText(dialog), "{(0,1),2}");

    Opened custom("[2,1,0]", std::nullopt);
    EXPECT_EQ(Preset(*custom.dialog), "Custom");
    EXPECT_FALSE(custom.dialog->PresetList()->isEnabled());
    // A layout of one view gives an empty tree.
    Opened single("((1))");
    // Groups of one member are folded away on opening. Here both go, leaving a lone view and no
    // group that could be the root.
    EXPECT_EQ(DescribeTree(*single.dialog), "");
}

TEST(ViewTuneUpDlg, EachItemShowsTheImageOfItsKind) {
    struct Case {
        const char* layout;
        const char* item;
        const char* image;
    };
    // Both layouts are needed: the first has no tab group, the second no side-by-side one.
    for (const Case& c : {Case{"{(0,1),2}", "Vertical", "layout-stacked"},
                          Case{"{(0,1),2}", "Horizontal", "layout-side-by-side"},
                          Case{"{[0,1],2}", "Tabular", "layout-tabs"},
                          Case{"{[0,1],2}", "Info pane", "layout-view"},
                          Case{"{(0,1),2}", "Chromatogram pane", "layout-view"}}) {
        Opened opened(c.layout);
        const QTreeWidgetItem* item = Item(*opened.dialog, c.item);
        ASSERT_NE(item, nullptr) << c.item;
        // Icons cannot be compared with each other, so both are rendered at 16 by 16 and compared
        // by their pixels.
        const QImage shown = item->icon(0).pixmap(16, 16).toImage();
        // Two null images compare equal, so without this check an image missing on both sides
        // would pass.
        EXPECT_FALSE(shown.isNull()) << c.item;
        EXPECT_EQ(shown, resources::OwnImage(c.image).pixmap(16, 16).toImage()) << c.item;
    }
}

TEST(ViewTuneUpDlg, EditsGiveTheExpectedStrings) {
    struct Step {
        const char* item;
        int command;
        const char* string;  // the tree's string afterwards
        const char* preset;
        const char* preview;
    };
    using D = CViewTuneUpDlg;
    // The steps of one script build on each other. In the first, the tree keeps "{{0,1},2}"
    // although the preview folds the stack within a stack to "{0,1,2}"; once the outer group
    // becomes a row, the inner stack counts again and both read "({0,1},2)". Dismissing a group
    // puts its members at the end of the parent, so "{(0,1),2}" becomes "{2,0,1}". Moving a view
    // steps over a whole neighbouring group and never into it.
    const std::vector<std::vector<Step>> scripts = {
        {{"Horizontal", D::ChangeToTabs, "{[0,1],2}", "Classic", "{[0,1],2}"},
         {"Tabular", D::ChangeToStack, "{{0,1},2}", "Custom", "{0,1,2}"},
         {"Vertical", D::ChangeToRow, "({0,1},2)", "Custom", "({0,1},2)"}},
        {{"Horizontal", D::DismissGroup, "{2,0,1}", "Custom", "{2,0,1}"}},
        {{"Chromatogram pane", D::MoveUp, "{2,(0,1)}", "Custom", "{2,(0,1)}"},
         {"Info pane", D::MoveDown, "{2,(1,0)}", "Custom", "{2,(1,0)}"},
         {"Chromatogram pane", D::MoveDown, "{(1,0),2}", "Custom", "{(1,0),2}"}},
        // A new group shows at once; the string takes it, the preview once it holds a view.
        {{"Chromatogram pane", D::NewTabs, "{(0,1),2,[]}", "Standard", "{(0,1),2}"},
         {"Vertical", D::ChangeToStack, "{(0,1),2,[]}", "Standard", "{(0,1),2}"}},
        // Commands that are not allowed on an item change nothing.
        {{"Vertical", D::DismissGroup, "{(0,1),2}", "Standard", "{(0,1),2}"},
         {"Info pane", D::MoveUp, "{(0,1),2}", "Standard", "{(0,1),2}"},
         {"Info pane", D::ChangeToTabs, "{(0,1),2}", "Standard", "{(0,1),2}"}},
    };
    for (const std::vector<Step>& script : scripts) {
        // A fresh dialog for each script, so that no edit carries over from the one before.
        Opened opened("{(0,1),2}");
        CViewTuneUpDlg& dialog = *opened.dialog;
        for (const Step& step : script) {
            Select(dialog, step.item);
            dialog.RunCommand(step.command);
            EXPECT_EQ(dialog.EditTree().ToString(), step.string) << step.item;
            // The preset is matched without empty groups: "{(0,1),2,[]}" still counts as Standard.
            EXPECT_EQ(Preset(dialog), step.preset) << step.string;
            EXPECT_EQ(PreviewText(dialog), step.preview) << step.string;
        }
        // OK ends with the tree's string as it stands.
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        // The result is not folded either: the fourth script ends with its empty tab group still
        // in the string.
        EXPECT_EQ(dialog.ResultLayout(), script.back().string);
    }
}

TEST(ViewTuneUpDlg, ContextMenuFollowsTheItem) {
    Opened opened("{(0,[1,2])}");
    CViewTuneUpDlg& dialog = *opened.dialog;
    // The outer stack had a single member and was folded on opening, so the row is the root.
    ASSERT_EQ(DescribeTree(dialog),
              "Horizontal(Info pane,Tabular(Sequence pane,Chromatogram pane))");
    // The popup for new groups is offered on every kind of item, views included.
    const char* const newGroups = "&Horizontal &Vertical &Tabular ";
    // The root can change its kind, but it has no parent to be dismissed into and no neighbours to
    // move past.
    EXPECT_EQ(MenuState(dialog, "Horizontal"),
              std::string("&Horizontal* &Vertical &Tabular ") + newGroups);
    // The tab group is the last of two members, hence Up without Down.
    EXPECT_EQ(MenuState(dialog, "Tabular"),
              std::string("&Horizontal &Vertical &Tabular* &Dismiss ") + newGroups + "&Up ");
    EXPECT_EQ(MenuState(dialog, "Info pane"), std::string(newGroups) + "&Down ");
    EXPECT_EQ(MenuState(dialog, "Sequence pane"), std::string(newGroups) + "&Down ");
    EXPECT_EQ(MenuState(dialog, "Chromatogram pane"), std::string(newGroups) + "&Up ");
}

TEST(ViewTuneUpDlg, DragsFollowTheDropRules) {
    Opened opened("{(0,1),[2]}");
    CViewTuneUpDlg& dialog = *opened.dialog;
    // "[2]" was folded to its view on opening, so the edited tree starts as "{(0,1),2}".
    ASSERT_EQ(DescribeTree(dialog),
              "Vertical(Horizontal(Info pane,Sequence pane),Chromatogram pane)");
    QTreeWidgetItem* info = Item(dialog, "Info pane");
    // Four refusals: onto itself, onto a view, onto the group it is already in, and a group into
    // its own descendant, which would cut it off from the root.
    EXPECT_FALSE(dialog.DropItem(info, info));
    EXPECT_FALSE(dialog.DropItem(info, Item(dialog, "Sequence pane")));
    EXPECT_FALSE(dialog.DropItem(info, Item(dialog, "Horizontal")));
    EXPECT_FALSE(dialog.DropItem(Item(dialog, "Vertical"), Item(dialog, "Horizontal")));
    EXPECT_EQ(dialog.EditTree().ToString(), "{(0,1),2}");

    ASSERT_TRUE(dialog.DropItem(Item(dialog, "Chromatogram pane"), Item(dialog, "Horizontal")));
    // The dropped view becomes the last member. The outer stack now has one member and stays in
    // the edited tree, while the preview folds it away.
    EXPECT_EQ(dialog.EditTree().ToString(), "{(0,1,2)}");
    EXPECT_EQ(PreviewText(dialog), "(0,1,2)");
    EXPECT_EQ(dialog.TreeControl()->currentItem()->text(0), "Chromatogram pane");
    ASSERT_TRUE(dialog.DropItem(Item(dialog, "Info pane"), Item(dialog, "Vertical")));
    // View 0 leaves the row and goes to the end of the root: "{(0,1,2)}" becomes "{(1,2),0}".
    EXPECT_EQ(dialog.EditTree().ToString(), "{(1,2),0}");
    EXPECT_EQ(DescribeTree(dialog),
              "Vertical(Horizontal(Sequence pane,Chromatogram pane),Info pane)");
}

TEST(ViewTuneUpDlg, ChoosingAPresetRebuildsTheTree) {
    Opened opened("(0,1,2)");
    CViewTuneUpDlg& dialog = *opened.dialog;
    EXPECT_EQ(Preset(dialog), "Custom");
    dialog.PresetList()->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the test emits it itself.
    emit dialog.PresetList()->activated(2);
    EXPECT_EQ(DescribeTree(dialog), "Vertical(Tabular(Info pane,Sequence pane),Chromatogram pane)");
    EXPECT_EQ(dialog.EditTree().ToString(), "{[0,1],2}");
    EXPECT_EQ(PreviewText(dialog), "{[0,1],2}");
    // "Custom" keeps the string it was opened with.
    emit dialog.PresetList()->activated(0);
    EXPECT_EQ(dialog.EditTree().ToString(), "(0,1,2)");
}

TEST(ViewTuneUpDlg, PreviewDrawsTheLayout) {
    platform::MemoryProfile profile;
    CViewManager manager(profile);
    QWidget views[3];
    // One colour per view, so a pixel tells which view was painted there.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        manager.AddView(&views[i], colours[i]);
    CViewPreview preview(manager, nullptr);
    preview.SetTree(std::move(manager.ParseLayoutTree("{[0,1],2}").value()));
    preview.resize(200, 160);
    QImage image(preview.size(), QImage::Format_RGB32);
    // Black is none of the three view colours, so a spot that the preview leaves unpainted cannot
    // pass for a view.
    image.fill(Qt::black);
    preview.render(&image);
    const QColor lines = preview.palette().color(QPalette::Text);
    // The tab set fills the upper half (rows 0 to 79) and shows its first view above a strip of
    // tabs; view 2 fills the lower half; a line separates the halves.
    EXPECT_EQ(image.pixelColor(10, 40), colours[0]);
    EXPECT_EQ(image.pixelColor(180, 40), colours[0]);
    EXPECT_EQ(image.pixelColor(10, 150), colours[2]);
    EXPECT_EQ(image.pixelColor(180, 100), colours[2]);
    EXPECT_EQ(image.pixelColor(10, 79), lines);
    EXPECT_EQ(image.pixelColor(150, 71), lines);  // the strip's top line
    // Row 75 lies between the strip's top line at 71 and the separator at 79, so it shows the
    // strip's own ground.
    EXPECT_EQ(image.pixelColor(150, 75), preview.palette().color(QPalette::Base));
    for (int y = 0; y < 160; ++y)
        EXPECT_NE(image.pixelColor(100, y), colours[1]) << y;  // the second tab stays hidden
}

TEST(ViewTuneUpDlg, TheManagerAppliesWhatTheDialogEndsWith) {
    platform::MemoryProfile profile;
    ViewFrame frame(profile);
    ASSERT_TRUE(frame.Open("FragmentViewerFrame", "{(0,1),2}"));
    {
        // TuneUpLayout returns only after the dialog has closed, so the answer must be in place
        // before the call. The block ends its life before the second answer below is set up.
        test_support::ModalAnswer answer([](QWidget& modal) {
            auto* dialog = dynamic_cast<CViewTuneUpDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            Select(*dialog, "Horizontal");
            dialog->RunCommand(CViewTuneUpDlg::ChangeToTabs);
            dialog->accept();
        });
        ASSERT_TRUE(frame.manager.TuneUpLayout("FragmentViewerFrame", kPresets));
    }
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "{[0,1],2}");
    EXPECT_EQ(frame.manager.GetLayoutString(false), "{[0,1],2}");
    // Applying the layout and storing it are separate steps; this one writes the string that the
    // next line reads from the profile.
    frame.manager.SaveLastLayout("FragmentViewerFrame");
    EXPECT_EQ(profile.GetString("FragmentViewerFrame", "LastLayout", ""), "{[0,1],2}");

    test_support::ModalAnswer cancel([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    EXPECT_FALSE(frame.manager.TuneUpLayout("FragmentViewerFrame", kPresets));
    // Cancelling leaves the windows as the first run arranged them.
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "{[0,1],2}");
}
