// What the program's document windows reach outside themselves, as a user meets it in the
// windows the program registers: the Info panes copy into a file the user chooses and follow
// their links only after asking, Print Setup's paper and orientation reach the next print
// preview and the next run, the menus, popups and toolbar buttons show the commands' images,
// and the traces hide the tip window before they change under it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <set>
#include <string>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/api/TWDialog.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/TableBox.h"
#include "explorer/peaks/FragCallFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoAlignmentGraphWnd.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataClient.h"
#include "graphs/framework/DataManagerWnd.h"
#include "lanes/SorlCtrl.h"
#include "platform/qt/draw/PrintPreview.h"
#include "platform/qt/draw/PrinterSetup.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "textview/BaseTextView.h"
#include "textview/TextPaneMenus.h"
#include "textview/model/LineParagraphs.h"
#include "uikit/CameraDlg.h"
#include "uikit/KitFileDialog.h"
#include "uikit/MessageDlg.h"
#include "uikit/TipWindow.h"
#include "uikit/print/PrintSetupDialog.h"

using explorer::CXTableBox;

using app::TwMessageBox;

using uikit::CCameraDlg;
using uikit::CMessageDlg;
using uikit::CPrintSetupDialog;
using uikit::CTipWnd;
using uikit::NewDocumentFolder;

using contigwin::CContigFrame;
using contigwin::ContigView;

namespace window_services_test {

namespace cmd = app::cmd;
using FragmentPane = fragwin::FragmentView::Pane;

std::vector<std::string> TwoStrands() {
    const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
    return {folder + "000256_11cF.scf", folder + "000256_11cR.scf"};
}

// The RTF filter of a save dialog.
QString RtfFilter(const QFileDialog& dialog) {
    for (const QString& filter : dialog.nameFilters()) {
        if (filter.contains(QStringLiteral("*.rtf"))) {
            return filter;
        }
    }
    return {};
}

// Answers Camera with a copy of everything into a file, and the save dialog with the path as
// an RTF file.
test_support::ModalAnswer CameraIntoRtfFile(const std::string& path, int& answered) {
    return test_support::ModalAnswer([path, &answered](QWidget& modal) {
        if (auto* camera = dynamic_cast<CCameraDlg*>(&modal)) {
            ++answered;
            camera->findChild<QRadioButton*>(QStringLiteral("file"))->click();
            camera->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
            ++answered;
            const QString filter = RtfFilter(*files);
            ASSERT_FALSE(filter.isEmpty());
            files->selectNameFilter(filter);
            files->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(files, "accept");
        } else {
            modal.close();
        }
    });
}

// The program with the two strands of one read, its explorer showing them.
class ProgramWindows : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    CKySeqProject& Project() { return *application_.GetProject(); }
    CKySeqFrag& FirstRead() { return *Project().GetFragmentList()->front(); }

    // Opens the explorer's first read in its window.
    fragwin::CFragmentFrame* OpenFirstRead() {
        return program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_);
    }

    static graphs::CChromoGraphWnd* Traces(fragwin::CFragmentFrame& frame) {
        auto* pane = dynamic_cast<fragwin::CFragmentChromoView*>(frame.ChromPane());
        return pane != nullptr ? pane->Window() : nullptr;
    }

    app_test::AppFolders folders_;
    test_support::TempFolder output_;
    app::SequenceApp application_{folders_.Options(TwoStrands())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// The explorer's Camera outside the details view first gives its hint: "Continue" goes on to
// the camera; "Show Me..." switches to the details view, offers the options of its columns and
// copies the whole list, saying what to do next; once its box is ticked the hint stays away.
// In the details view there is no hint.
TEST_F(ProgramWindows, TheExplorersCameraHintsUntilItsBoxIsTicked) {
    struct Shown {
        std::vector<std::string> hints;  // "Show Me" or "Continue", as answered
        int sheets = 0;
        std::vector<bool> selectionOffered;  // per camera dialog
        std::vector<std::string> messages;
    };
    // Answers the hint as `answer` says, ticking its box when `tick`; cancels the options
    // sheet, and the camera dialog unless `copy`.
    const auto answer = [](Shown& shown, int button, bool tick, bool copy) {
        return test_support::ModalAnswer([&shown, button, tick, copy](QWidget& modal) {
            if (auto* hint = dynamic_cast<CMessageDlg*>(&modal)) {
                EXPECT_EQ(hint->windowTitle(), "Camera Usage");
                EXPECT_FALSE(hint->findChild<QLabel*>(QStringLiteral("message"))->text().isEmpty());
                shown.hints.push_back(button == 1 ? "Show Me" : "Continue");
                hint->findChild<QCheckBox*>(QStringLiteral("dontShowAgain"))->setChecked(tick);
                hint->findChild<QPushButton*>(QStringLiteral("button%1").arg(button))->click();
            } else if (auto* camera = dynamic_cast<CCameraDlg*>(&modal)) {
                shown.selectionOffered.push_back(
                    camera->findChild<QRadioButton*>(QStringLiteral("selection"))->isEnabled());
                camera
                    ->findChild<QPushButton*>(copy ? QStringLiteral("ok")
                                                   : QStringLiteral("cancel"))
                    ->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                shown.messages.push_back(box->text().toStdString());
                box->accept();
            } else if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
                ++shown.sheets;
                dialog->reject();
            }
        });
    };
    explorer_->List().SelectAll();
    ASSERT_TRUE(explorer_->RunCommand(cmd::kViewList));
    ASSERT_FALSE(explorer_->CommandStateOf(cmd::kViewDetails).checked);

    // Continue: the camera, offering the selection.
    Shown first;
    {
        const test_support::ModalAnswer answering = answer(first, 2, false, false);
        ASSERT_TRUE(explorer_->RunCommand(cmd::kCamera));
    }
    EXPECT_EQ(first.hints, std::vector<std::string>{"Continue"});
    EXPECT_EQ(first.selectionOffered, std::vector<bool>{true});

    // Show Me: the details view, its options, the whole list on the clipboard and what next.
    QGuiApplication::clipboard()->clear();
    Shown showMe;
    {
        const test_support::ModalAnswer answering = answer(showMe, 1, false, true);
        ASSERT_TRUE(explorer_->RunCommand(cmd::kCamera));
    }
    EXPECT_EQ(showMe.hints, std::vector<std::string>{"Show Me"});
    EXPECT_EQ(showMe.sheets, 1);
    EXPECT_EQ(showMe.selectionOffered, std::vector<bool>{false});
    EXPECT_TRUE(explorer_->CommandStateOf(cmd::kViewDetails).checked);
    EXPECT_NE(QGuiApplication::clipboard()->text().toStdString().find(FirstRead().m_name),
              std::string::npos);
    EXPECT_EQ(showMe.messages,
              std::vector<std::string>{"Now you can start or switch to another application and "
                                       "paste the copied data there."});

    // The details view has no hint.
    Shown details;
    {
        const test_support::ModalAnswer answering = answer(details, 2, false, false);
        ASSERT_TRUE(explorer_->RunCommand(cmd::kCamera));
    }
    EXPECT_TRUE(details.hints.empty());
    EXPECT_EQ(details.selectionOffered.size(), 1u);

    // The box ticked: the hint is shown this once more, and not again.
    ASSERT_TRUE(explorer_->RunCommand(cmd::kViewList));
    for (const bool expectHint : {true, false}) {
        Shown ticked;
        {
            const test_support::ModalAnswer answering = answer(ticked, 2, true, false);
            ASSERT_TRUE(explorer_->RunCommand(cmd::kCamera));
        }
        EXPECT_EQ(ticked.hints.size(), expectHint ? 1u : 0u);
        EXPECT_EQ(ticked.selectionOffered, std::vector<bool>{true});
    }
}

TEST_F(ProgramWindows, TheInfoPanesCameraCopiesIntoTheFileTheUserChooses) {
    fragwin::CFragmentFrame* frame = OpenFirstRead();
    ASSERT_NE(frame, nullptr);
    frame->ActivatePane(FragmentPane::info);
    const std::string path = output_ / "info.rtf";
    int answered = 0;
    {
        const test_support::ModalAnswer answer = CameraIntoRtfFile(path, answered);
        ASSERT_TRUE(frame->Actions().Run(cmd::kTextCamera));
    }
    EXPECT_EQ(answered, 2);
    const std::string written = test_support::FileContents(path);
    EXPECT_TRUE(written.starts_with("{\\rtf")) << written.substr(0, 40);
    EXPECT_NE(written.find(FirstRead().m_name), std::string::npos);
}

TEST_F(ProgramWindows, AnInfoPaneLinkShowsItsTitleAndOpensOnlyAfterTheUserAgrees) {
    FirstRead().m_description = "Record <a href=\"https://example.org/read\">online</a>";
    fragwin::CFragmentFrame* frame = OpenFirstRead();
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<textview::CBaseTextView*>(frame->InfoPane()->Widget());
    ASSERT_NE(view, nullptr);
    view->Outline().ExpandAll();
    textview::CTextBox& box = view->TextBox();
    box.viewport()->grab();  // the anchors learn their places
    const textview::CLinePar* line = nullptr;
    int index = -1;
    for (int i = 0; i < box.GetCount() && line == nullptr; ++i) {
        const auto* candidate = dynamic_cast<const textview::CLinePar*>(box.GetItemParagraph(i));
        if (candidate != nullptr && candidate->Anchors().GetCount() > 0) {
            line = candidate;
            index = i;
        }
    }
    ASSERT_NE(line, nullptr);
    const CRect r = line->Anchors().At(0).rectangles.at(0);
    const QPoint at((r.left + r.right) / 2, box.List().GetItemTop(index) + (r.top + r.bottom) / 2);

    // The title shows in the main frame's status bar while the mouse is over the link.
    QMouseEvent move(QEvent::MouseMove, at, box.viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box.viewport(), &move);
    QStatusBar* status = application_.Frame()->statusBar();
    EXPECT_EQ(status->currentMessage(), QStringLiteral("https://example.org/read"));

    // A click asks first; No opens nothing.
    test_support::MessageBoxAnswer answer(QMessageBox::No);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(answer.shown.size(), 1u);
    EXPECT_NE(answer.shown[0].text.find("https://example.org/read"), std::string::npos);
    EXPECT_EQ(answer.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST_F(ProgramWindows, MenusPopupsAndToolbarButtonsShowTheCommandsImages) {
    fragwin::CFragmentFrame* frame = OpenFirstRead();
    ASSERT_NE(frame, nullptr);
    frame->OnFrameActivated();
    const auto hasImage = [](const QAction* action) {
        return action != nullptr && !action->icon().isNull() && action->isIconVisibleInMenu();
    };
    // The program's own images; Zoom In and Redo take the desktop theme's, which the offscreen
    // platform has none of.
    for (const cmd::Id id :
         {cmd::kFileSave, cmd::kFragmentSaveAs, cmd::kFileClose, cmd::kFilePrint,
          cmd::kFilePrintPreview, cmd::kFilePrintSetup, cmd::kEditUndo, cmd::kEditCopy,
          cmd::kEditPaste, cmd::kEditFind, cmd::kFragmentCallPeaks, cmd::kTextCamera,
          cmd::kViewOptions, cmd::kInfoPane, cmd::kChromatogramPane}) {
        EXPECT_TRUE(hasImage(frame->Actions().Find(id))) << id;
    }
    // The Info pane's popup.
    auto* info = dynamic_cast<textview::CBaseTextView*>(frame->InfoPane()->Widget());
    ASSERT_NE(info, nullptr);
    QMenu* popup = info->BuildPopup(textview::kTextViewMenu);
    ASSERT_NE(popup, nullptr);
    int withImages = 0;
    for (const QAction* action : popup->actions()) {
        withImages += hasImage(action) ? 1 : 0;
    }
    EXPECT_GE(withImages, 3);  // Edit, Print Preview, Camera, Find on Sequence

    // The window toolbar on the main frame: an image on every button.
    auto* bar = application_.Frame()->findChild<QToolBar*>(QStringLiteral("Window"));
    ASSERT_NE(bar, nullptr);
    if (!bar->isVisible()) {
        ASSERT_TRUE(frame->Actions().Run(cmd::kViewWindowToolBar));
    }
    ASSERT_TRUE(bar->isVisible());
    struct Button {
        cmd::Id id;
        bool image;
    };
    for (const Button b : {Button{cmd::kInfoPane, true}, Button{cmd::kSequencePane, true},
                           Button{cmd::kChromatogramPane, true}}) {
        auto* button =
            qobject_cast<QToolButton*>(bar->widgetForAction(frame->Actions().Find(b.id)));
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(!button->icon().isNull(), b.image) << b.id;
    }

    // The secondary-peak window the explorer opens over the read: its preview's popup.
    explorer_->List().SelectAndFocus(0);
    ASSERT_TRUE(explorer_->RunCommand(cmd::kCallPeaks));
    explorer::FragCallFrame* peaks = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* candidate = dynamic_cast<explorer::FragCallFrame*>(window)) {
            peaks = candidate;
        }
    }
    ASSERT_NE(peaks, nullptr);
    QMenu* preview = peaks->PreviewMenu();
    ASSERT_NE(preview, nullptr);
    for (const QAction* action : preview->actions()) {
        if (!action->isSeparator()) {
            EXPECT_TRUE(hasImage(action)) << action->text().toStdString();
        }
    }
    peaks->close();
}

// Every button of every toolbar the program's windows show, with each pane in front, has an
// image of the program's own where the desktop has no theme (as the offscreen platform), and so
// do the command's menu items.
TEST_F(ProgramWindows, EveryToolbarButtonOfEveryWindowShowsAnImage) {
    std::set<platform::qt::CommandId> checked;
    const auto checkToolbars = [&checked](QWidget& window, const std::string& where) {
        int buttons = 0;
        for (QToolBar* bar : window.findChildren<QToolBar*>()) {
            if (!bar->isVisibleTo(&window)) {
                continue;
            }
            for (QAction* action : bar->actions()) {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                if (action->isSeparator() || button == nullptr) {
                    continue;  // a separator, or a control such as the font boxes
                }
                ++buttons;
                checked.insert(platform::qt::CommandOf(*action).value_or(0));
                EXPECT_FALSE(button->icon().isNull())
                    << where << ": " << action->text().toStdString() << " on "
                    << bar->windowTitle().toStdString();
                EXPECT_FALSE(action->icon().isNull() || !action->isIconVisibleInMenu())
                    << where << ": " << action->text().toStdString() << " in its menus";
                EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly) << where;
            }
        }
        return buttons;
    };
    EXPECT_GT(checkToolbars(*explorer_, "explorer"), 10);

    // A read's window, with the window and pane toolbars shown.
    fragwin::CFragmentFrame* read = OpenFirstRead();
    ASSERT_NE(read, nullptr);
    read->OnFrameActivated();
    QMainWindow& main = *application_.Frame();
    for (const cmd::Id bar : {cmd::kViewWindowToolBar, cmd::kViewPaneToolBar}) {
        if (!read->Actions().StateOf(bar).checked) {
            ASSERT_TRUE(read->Actions().Run(bar));
        }
    }
    for (const FragmentPane pane :
         {FragmentPane::info, FragmentPane::sequence, FragmentPane::chromatogram}) {
        read->ActivatePane(pane);
        ASSERT_EQ(read->ActivePane(), pane);
        EXPECT_GT(checkToolbars(main, "read pane " + std::to_string(static_cast<int>(pane))), 4);
    }

    // A contig's window.
    CContigFrame* contig = program_test::AssembleAndOpenContig(application_, *explorer_);
    ASSERT_NE(contig, nullptr);
    contig->OnFrameActivated();
    for (const cmd::Id bar : {cmd::kContigViewWindowToolBar, cmd::kContigViewPaneToolBar}) {
        if (!contig->Actions().StateOf(bar).checked) {
            ASSERT_TRUE(contig->Actions().Run(bar));
        }
    }
    for (const ContigView::Pane pane :
         {ContigView::Pane::info, ContigView::Pane::graph, ContigView::Pane::alignment}) {
        contig->ActivatePane(pane);
        ASSERT_EQ(contig->ActivePane(), pane);
        EXPECT_GT(checkToolbars(main, "contig pane " + std::to_string(static_cast<int>(pane))), 4);
    }
    // The commands that showed no image on a desktop without a theme were all checked.
    for (const cmd::Id id :
         {cmd::kSequencePane, cmd::kContigGraphPane, cmd::kSequenceFindPrevAmbiguous,
          cmd::kSequenceFindNextAmbiguous, cmd::kShowTwoStrands, cmd::kFontColor,
          cmd::kExpandOneLevel, cmd::kCollapseBranch, cmd::kToggleFolder,
          cmd::kFindPreviousAmbiguous, cmd::kFindNextAmbiguous, cmd::kShowAllChromatograms,
          cmd::kHideAllChromatograms, cmd::kZoomIn, cmd::kZoomOut, cmd::kGraphZoomIn,
          cmd::kGraphZoomOut, cmd::kGraphFitToScreen}) {
        EXPECT_EQ(checked.count(id), 1u) << id;
    }
    // Redo is on no toolbar: its menu item has the image.
    const QAction* redo = contig->Actions().Find(cmd::kEditRedo);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(redo->icon().isNull());
}

TEST_F(ProgramWindows, TheTracesHideTheTipBeforeAClickOrTheWheelChangesThem) {
    fragwin::CFragmentFrame* frame = OpenFirstRead();
    ASSERT_NE(frame, nullptr);
    graphs::CChromoGraphWnd* traces = Traces(*frame);
    ASSERT_NE(traces, nullptr);
    CTipWnd* tip = application_.Tips()->TipWindow();
    ASSERT_NE(tip, nullptr);
    graphs::CDataManagerWnd& window = *traces->ManagerWindow();

    tip->ShowTip("stale tip", {10, 10});
    ASSERT_TRUE(tip->isVisible());
    QTest::mousePress(&window.Client(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(&window.Client(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_FALSE(tip->isVisible());

    // After a turn of the wheel the tip shows, at most, what the cursor is over now.
    tip->ShowTip("stale tip", {10, 10});
    QWheelEvent wheel(QPointF(20, 20), window.mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
    EXPECT_TRUE(!tip->isVisible() || tip->Text() != QStringLiteral("stale tip"));
}

// Print Setup's paper and orientation, chosen in a read's window, are those of the next print
// preview of its traces, and those of the next run of the program.
TEST(ProgramPrintSetup, ThePaperChosenReachesTheNextPreviewAndTheNextRun) {
    app_test::AppFolders folders;
    {
        app::SequenceApp application(folders.Options(TwoStrands()));
        explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
        ASSERT_NE(explorer, nullptr);
        auto* frame = program_test::OpenRow<fragwin::CFragmentFrame>(application, *explorer);
        ASSERT_NE(frame, nullptr);

        int setups = 0;
        {
            test_support::ModalAnswer answer([&setups](QWidget& modal) {
                auto* dialog = dynamic_cast<CPrintSetupDialog*>(&modal);
                ASSERT_NE(dialog, nullptr);
                ++setups;
                QComboBox* paper = dialog->paperBox();
                paper->setCurrentIndex(paper->findData(static_cast<int>(QPageSize::A5)));
                dialog->landscapeButton()->setChecked(true);
                dialog->accept();
            });
            ASSERT_TRUE(frame->Actions().Run(cmd::kFilePrintSetup));
        }
        EXPECT_EQ(setups, 1);

        frame->ActivatePane(FragmentPane::chromatogram);
        int previews = 0;
        {
            test_support::ModalAnswer answer([&previews](QWidget& modal) {
                auto* preview = dynamic_cast<platform::PrintPreviewWindow*>(&modal);
                ASSERT_NE(preview, nullptr);
                ++previews;
                const QPageLayout layout = preview->Printer().pageLayout();
                EXPECT_EQ(layout.pageSize().id(), QPageSize::A5);
                EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
                EXPECT_GE(preview->CurrentPage(), 1);
                const QImage paper = preview->PageImage();
                EXPECT_GT(paper.width(), paper.height());
                preview->reject();
            });
            ASSERT_TRUE(frame->Actions().Run(cmd::kFilePrintPreview));
        }
        EXPECT_EQ(previews, 1);
        program_test::EndWithoutSaving(application);
    }
    // The next run starts from the same paper and orientation, with the page setup's margins.
    app::SequenceApp again(folders.Options());
    ASSERT_NE(again.Printer(), nullptr);
    const platform::PrinterChoice choice = again.Printer()->Choice();
    EXPECT_EQ(choice.paper.id(), QPageSize::A5);
    EXPECT_EQ(choice.orientation, QPageLayout::Landscape);
    EXPECT_EQ(again.Printer()->PageSetup().marginLeft, 750);
}

// A contig of the two strands in its window: its Info pane copies into a file, its menus and
// the read popup of its Graph pane show their images, and the reads' traces under the
// alignment's rows hide the tip before a click.
TEST_F(ProgramWindows, TheContigWindowCopiesItsInfoShowsImagesAndHidesTheTip) {
    CContigFrame* window = program_test::AssembleAndOpenContig(application_, *explorer_);
    ASSERT_NE(window, nullptr);

    window->ActivatePane(ContigView::Pane::info);
    const std::string path = output_ / "contig.rtf";
    int answered = 0;
    {
        const test_support::ModalAnswer answer = CameraIntoRtfFile(path, answered);
        ASSERT_TRUE(window->Actions().Run(cmd::kTextCamera));
    }
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(test_support::FileContents(path).starts_with("{\\rtf"));

    for (const cmd::Id id : {cmd::kFileSave, cmd::kFilePrint, cmd::kEditCopy, cmd::kTextCamera,
                             cmd::kContigAlignmentPane, cmd::kOpenFragment, cmd::kMoveFragment,
                             cmd::kReverseComplementFragment}) {
        const QAction* action = window->Actions().Find(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_FALSE(action->icon().isNull()) << id;
    }

    window->ActivatePane(ContigView::Pane::alignment);
    ASSERT_TRUE(window->Actions().Run(cmd::kShowAllChromatograms));
    graphs::CChromoAlignmentGraphWnd* lane = nullptr;
    for (auto* candidate : window->findChildren<graphs::CChromoAlignmentGraphWnd*>()) {
        if (candidate->isVisible() && candidate->ManagerWindow() != nullptr) {
            lane = candidate;
        }
    }
    ASSERT_NE(lane, nullptr);
    CTipWnd* tip = application_.Tips()->TipWindow();
    ASSERT_NE(tip, nullptr);
    tip->ShowTip("stale tip", {10, 10});
    ASSERT_TRUE(tip->isVisible());
    graphs::CDataClient& client = lane->ManagerWindow()->Client();
    QTest::mousePress(&client, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(&client, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(tip->isVisible());
}

// The caret mark over a contig row's traces follows the alignment's caret: it stands where the
// caret is, and nowhere else, as painted.
TEST_F(ProgramWindows, TheCaretMarkOverARowsTracesFollowsTheCaret) {
    CContigFrame* window = program_test::AssembleAndOpenContig(application_, *explorer_);
    ASSERT_NE(window, nullptr);
    window->ActivatePane(ContigView::Pane::alignment);
    ASSERT_TRUE(window->Actions().Run(cmd::kShowAllChromatograms));
    // The first read's traces, at the top of the alignment's reads.
    graphs::CChromoAlignmentGraphWnd* lane = nullptr;
    for (auto* candidate : window->findChildren<graphs::CChromoAlignmentGraphWnd*>()) {
        if (candidate->isVisible() && candidate->ManagerWindow() != nullptr &&
            (lane == nullptr || candidate->y() < lane->y())) {
            lane = candidate;
        }
    }
    ASSERT_NE(lane, nullptr);
    lanes::CSorlCtrl& ctrl = *window->Alignment().GetCtrl();
    graphs::CDataClient& traces = lane->ManagerWindow()->Client();
    // What the screen shows of the traces (not a fresh rendering of them).
    const auto painted = [&traces] {
        app_test::ProcessEventsUntil([] { return false; }, 50);
        QWidget* top = traces.window();
        const QPoint at = traces.mapTo(top, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(top->winId(), at.x(), at.y(), traces.width(), traces.height())
            .toImage();
    };
    // The x of every pixel column where the image differs from the one without a caret.
    const auto marked = [](const QImage& with, const QImage& without) {
        std::vector<int> xs;
        for (int x = 0; x < with.width(); ++x) {
            for (int y = 0; y < with.height(); ++y) {
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    xs.push_back(x);
                    break;
                }
            }
        }
        return xs;
    };
    // The alignment shown where the read's traces begin, without a caret.
    ctrl.Selection().SetCaret(lane->GetStart() + 10);
    ctrl.Selection().RemoveCaret();
    const QImage none = painted();
    const int shown = ctrl.GetFirstColumn();
    const int width = lane->AlignmentManager()->GetBaseRow()->GetBaseWidth();
    const int first = std::max(lane->GetStart(), shown);
    ASSERT_GT((ctrl.width() - lane->GetLeftMargin()) / width, first + 10 - shown);
    for (const int column : {first + 5, first + 9, first + 2}) {
        ctrl.Selection().SetCaret(column);
        ASSERT_EQ(ctrl.GetFirstColumn(), shown);
        EXPECT_EQ(marked(painted(), none), std::vector<int>{(column - shown) * width}) << column;
    }
    ctrl.Selection().RemoveCaret();
    EXPECT_TRUE(marked(painted(), none).empty());
}

// The program's dialogs as a user meets them: a message box and the file dialogs carry a title
// and a close button, no minimise or maximise button; Save As of a project never saved starts
// among the user's documents, not in the folder of the last import, and proposes the project's
// name; Export proposes the read's name; a file dialog opens large enough to show its places and
// every column of its files whole.
TEST_F(ProgramWindows, ItsDialogsShowTheirButtonsAFolderANameAndTheirColumns) {
    const auto noMinMax = [](const QWidget& dialog) {
        const Qt::WindowFlags flags = dialog.windowFlags();
        return flags.testFlag(Qt::CustomizeWindowHint) &&
               !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
               !flags.testFlag(Qt::WindowMaximizeButtonHint) &&
               flags.testFlag(Qt::WindowCloseButtonHint);
    };
    {
        test_support::ModalAnswer answer([&](QWidget& modal) {
            EXPECT_TRUE(noMinMax(modal));
            modal.close();
        });
        TwMessageBox(application_.Frames(), "Done.");
    }
    struct Shown {
        QString folder;
        QStringList files;
        bool titleBar = false;
        bool columnsWhole = false;
    };
    const auto dialogOf = [&](app::cmd::Id command) {
        Shown shown;
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* files = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(files, nullptr);
            shown.folder = files->directory().absolutePath();
            shown.files = files->selectedFiles();
            shown.titleBar = noMinMax(modal);
            auto* list = files->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* places = files->findChild<QListView*>(QStringLiteral("sidebar"));
            ASSERT_NE(list, nullptr);
            ASSERT_NE(places, nullptr);
            const QHeaderView* header = list->header();
            bool whole = header->length() <= list->viewport()->width() &&
                         places->viewport()->width() >=
                             static_cast<QAbstractItemView*>(places)->sizeHintForColumn(0);
            for (int c = 1; c < header->count(); ++c) {
                whole = whole && header->sectionSize(c) >= header->sectionSizeHint(c);
            }
            shown.columnsWhole = whole;
            files->reject();
        });
        EXPECT_TRUE(explorer_->RunCommand(command)) << command;
        return shown;
    };
    const Shown saveAs = dialogOf(cmd::kSaveAs);
    EXPECT_TRUE(saveAs.titleBar);
    EXPECT_TRUE(saveAs.columnsWhole);
    EXPECT_EQ(saveAs.folder, QString::fromStdString(NewDocumentFolder()));
    EXPECT_NE(saveAs.folder, QString::fromStdString(std::string(QV_TESTDATA_DIR) + "/mutations"));
    ASSERT_EQ(saveAs.files.size(), 1);
    EXPECT_TRUE(saveAs.files.front().endsWith(QStringLiteral("/Project.twp")));

    explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    explorer_->List().SelectAndFocus(0);
    const Shown exported = dialogOf(cmd::kExportGenBank);
    EXPECT_TRUE(exported.titleBar);
    ASSERT_EQ(exported.files.size(), 1);
    EXPECT_TRUE(exported.files.front().endsWith(QStringLiteral("/000256_11cF.gb")))
        << exported.files.front().toStdString();
}

// The explorer opens large enough to show every column of its list whole, or, on a screen too
// narrow for that, as wide as the screen.
TEST_F(ProgramWindows, TheExplorerOpensShowingEveryColumnOfItsList) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(explorer_));
    auto* table = qobject_cast<QTableView*>(explorer_->List().CurrentView());
    ASSERT_NE(table, nullptr);
    const QHeaderView* header = table->horizontalHeader();
    ASSERT_GE(header->count(), 6);
    const QScreen* screen = explorer_->screen();
    ASSERT_NE(screen, nullptr);
    const int room = screen->availableGeometry().width();
    const int width = explorer_->frameGeometry().width();
    EXPECT_LE(width, room);
    EXPECT_TRUE(header->length() <= table->viewport()->width() || width == room)
        << "columns " << header->length() << " in " << table->viewport()->width() << ", frame "
        << width << " on " << room;
}

// The Properties of a read open showing every property and its value whole: no value is cut
// ("In main frag...") and no row is out of sight.
TEST_F(ProgramWindows, ThePropertiesOfAReadShowEveryValueWhole) {
    explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    explorer_->List().SelectAndFocus(0);
    bool shown = false;
    test_support::ModalAnswer answer([&](QWidget& modal) {
        auto* table = modal.findChild<CXTableBox*>();
        ASSERT_NE(table, nullptr);
        shown = true;
        ASSERT_GE(table->topLevelItemCount(), 8);
        const QHeaderView* header = table->header();
        for (int c = 0; c < table->columnCount(); ++c) {
            EXPECT_GE(table->columnWidth(c),
                      static_cast<QAbstractItemView*>(table)->sizeHintForColumn(c))
                << c;
        }
        EXPECT_LE(header->length(), table->viewport()->width());
        EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
        modal.close();
    });
    ASSERT_TRUE(explorer_->RunCommand(cmd::kProperties));
    EXPECT_TRUE(shown);
}

}  // namespace window_services_test
