// The secondary-peak window on the offscreen platform, over the heterozygous read of the test
// data imported into a project from both of its formats.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/api/CommandIds.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/peaks/FragCallPreview.h"
#include "platform/qt/draw/PrintPreview.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "seqdialogs/PositionDialogs.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "seqviewer/MolSeqManager.h"
#include "tests/explorer/ExplorerTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "uikit/CameraDlg.h"
#include "uikit/WyvStatusBar.h"

using seqdialogs::CSetCaretPosDialog;
using seqdialogs::CSetSelectionDialog;

namespace {

using test_support::FileContents;

using explorer::FragCallFrame;
using explorer_test::FakeApplication;
using Lock = FakeApplication::LockCall;

// The two positions where the read holds R calls.
constexpr std::size_t kFirstR = 11;
constexpr std::size_t kSecondR = 210;

// Imports the heterozygous read in both formats, each with its two R calls named as a caller
// that never saw the mixed peaks would have named them; answers their descriptors.
std::vector<CObjInfo> ImportHeterozygousReads(CKySeqProject& project) {
    std::vector<CObjInfo> descriptors;
    const std::pair<const char*, DocumentFileType> files[] = {
        {"heterozygous.scf", docTypeOtherTrace}, {"heterozygous.ab1", docTypeAbif}};
    for (const auto& [file, type] : files) {
        const std::string path = std::string(QV_TESTDATA_DIR) + "/scf/" + file;
        EXPECT_TRUE(project.ImportFragmentFile(type, path).ok()) << path;
        CKySeqFrag& read = *project.GetFragmentList()->back();
        EXPECT_EQ(read.m_sequence.at(kFirstR), 'R') << file;
        EXPECT_EQ(read.m_sequence.at(kSecondR), 'R') << file;
        read.m_sequence[kFirstR] = 'A';
        read.m_sequence[kSecondR] = 'G';
        read.RebuildComplement();
        descriptors.emplace_back(read.m_name, read.m_key, objFragment, -1);
    }
    return descriptors;
}

// Runs the event loop until the condition holds (a worker's result is posted); false after a
// generous bound, so that a lost result fails instead of hanging.
bool WaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Deletes a frame still open when the test ends, while the application whose locks it
// releases still lives: left for a later event loop it would release them into the next
// test's application.
class FrameGoneAtEnd {
public:
    explicit FrameGoneAtEnd(QPointer<FragCallFrame>& frame) : frame_(frame) {}
    ~FrameGoneAtEnd() { delete frame_.data(); }
    FrameGoneAtEnd(const FrameGoneAtEnd&) = delete;
    FrameGoneAtEnd& operator=(const FrameGoneAtEnd&) = delete;

private:
    QPointer<FragCallFrame>& frame_;
};

// Where the list draws the check box of the row and where its name, in the viewport.
QPoint CheckBoxPoint(QListWidget& list, int row) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualItemRect(list.item(row));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                      QStyleOptionViewItem::HasDecoration;
    option.text = list.item(row)->text();
    option.icon = list.item(row)->icon();
    option.decorationSize = list.iconSize().isValid() ? list.iconSize() : QSize(16, 16);
    return list.style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list)
        .center();
}
QPoint NamePoint(QListWidget& list, int row) {
    const QRect rect = list.visualItemRect(list.item(row));
    return {rect.left() + rect.width() / 2, rect.center().y()};
}

std::string Called(const CKySeqFrag& read, CallPeaksSettings settings) {
    CKySeqFrag copy(read);
    copy.CallSecondaryPeaks(&settings);
    return copy.m_sequence;
}

}  // namespace

// Over the explorer's size of window, the window of three mutation reads opens showing each
// read's name, whole rows of the preview and its status texts whole.
TEST(FragCallFrameTest, OpensShowingNamesRowsAndStatusWhole) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(3);
    std::vector<CObjInfo> selection;
    for (const auto& fragment : *project.GetFragmentList()) {
        selection.emplace_back(fragment->m_name, fragment->m_key, objFragment, -1);
    }
    explorer_test::ScriptedFileDialogs files;
    QWidget owner;
    owner.setGeometry(20, 20, 760, 540);
    owner.show();
    QPointer<FragCallFrame> frame =
        FragCallFrame::Open(app, app, files, selection, &owner, FragCallFrame::Worker::inlined);
    const FrameGoneAtEnd gone(frame);
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();
    QListWidget* list = frame->List();
    EXPECT_GE(list->viewport()->width(),
              static_cast<QAbstractItemView*>(list)->sizeHintForColumn(0));
    SequenceViewer::CFragMolSeqManager& viewer = frame->Preview()->Viewer();
    EXPECT_EQ(viewer.horizontalScrollBar()->maximum(), 0);
    frame->Preview()->UpdateStatus();
    const QLabel* peaks = frame->Preview()->PeakPane();
    ASSERT_NE(peaks, nullptr);
    ASSERT_FALSE(peaks->text().isEmpty());
    EXPECT_GE(peaks->width(), peaks->fontMetrics().horizontalAdvance(peaks->text()))
        << peaks->text().toStdString();
}

// The window previews on a worker what the caller run directly gives, finds both R calls, takes
// the threshold only when the slider is let go, and OK writes the checked reads back, tells the
// main frame, releases the locks and enables the explorer again.
TEST(FragCallFrameTest, PreviewsOnAWorkerAndOkWritesTheCheckedReads) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(0);
    std::vector<CObjInfo> selection = ImportHeterozygousReads(project);
    CKySeqFrag& scf = *project.FindFragmentByInfo(selection[0]);
    CKySeqFrag& ab1 = *project.FindFragmentByInfo(selection[1]);
    selection.emplace_back("gone", 99999, objFragment, -1);
    app.callPeaks = CallPeaksSettings{50, 0, 0};
    const std::string direct = Called(scf, app.callPeaks);
    ASSERT_EQ(direct[kFirstR], 'R');
    ASSERT_EQ(direct[kSecondR], 'R');

    explorer_test::ScriptedFileDialogs files;
    QWidget owner;
    owner.setGeometry(0, 0, 1000, 840);
    owner.show();
    QPointer<FragCallFrame> frame =
        FragCallFrame::Open(app, app, files, selection, &owner, FragCallFrame::Worker::thread);
    const FrameGoneAtEnd gone(frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(frame->windowTitle(), "Call secondary peaks");
    // Over the owner less a tenth of its width at the sides and a twelfth of its height at the
    // ends, grown where its content needs it, on the screen.
    const QRect part = owner.geometry().adjusted(100, 70, -100, -70);
    const QRect screen = frame->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame->geometry()));
    EXPECT_GE(frame->width(), std::min(part.width(), screen.width() - 16));
    EXPECT_EQ(frame->height(), part.height());
    ASSERT_EQ(frame->List()->count(), 2);
    EXPECT_EQ(frame->List()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(frame->List()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(frame->ThresholdLabel()->text(), "Threshold for secondary base calling:  50%");

    ASSERT_TRUE(WaitFor([&] { return frame->Session().Working() != nullptr; }));
    EXPECT_EQ(frame->Preview()->Shown().m_sequence, direct);
    const std::int32_t changed = frame->Session().ChangedCount();
    EXPECT_GE(changed, 2);
    frame->UpdateStatus();
    EXPECT_EQ(frame->Preview()->PeakPane()->text().toStdString(),
              "Fragment " + scf.m_name + ": " + std::to_string(changed) + " peak(s) changed");

    // Dragging changes nothing; letting go takes the new threshold.
    QSlider& slider = *frame->Slider();
    slider.setSliderDown(true);
    slider.setValue(90);
    EXPECT_EQ(app.callPeaks.m_min_percent, 50);
    EXPECT_EQ(frame->ThresholdLabel()->text(), "Threshold for secondary base calling:  50%");
    slider.setSliderDown(false);
    EXPECT_EQ(app.callPeaks.m_min_percent, 90);
    EXPECT_EQ(frame->ThresholdLabel()->text(), "Threshold for secondary base calling:  90%");
    slider.setValue(50);  // a step by key counts at once
    EXPECT_EQ(app.callPeaks.m_min_percent, 50);

    // A click on the second read's name previews it and leaves it unchecked; only a click on
    // its check box checks it. Going back to the first read's preview keeps it checked.
    QListWidget& list = *frame->List();
    const auto previewed = [&](const CKySeqFrag& read) {
        return WaitFor([&] {
            return frame->Session().Working() != nullptr &&
                   frame->Session().Working()->m_key == read.m_key;
        });
    };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, NamePoint(list, 1));
    ASSERT_TRUE(previewed(ab1));
    EXPECT_EQ(frame->Preview()->Shown().m_sequence, Called(ab1, app.callPeaks));
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(frame->Session().IsChecked(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBoxPoint(list, 1));
    EXPECT_EQ(list.item(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(frame->Session().IsChecked(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, NamePoint(list, 0));
    ASSERT_TRUE(previewed(scf));
    EXPECT_EQ(list.item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(frame->Session().IsChecked(0));
    // A second click on the box unchecks, a third checks again.
    for (const Qt::CheckState state : {Qt::Unchecked, Qt::Checked}) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBoxPoint(list, 1));
        EXPECT_EQ(list.item(1)->checkState(), state);
        EXPECT_EQ(frame->Session().IsChecked(1), state == Qt::Checked);
    }

    ASSERT_TRUE(frame->Actions().Run(app::cmd::kToolOk));
    ASSERT_TRUE(WaitFor([&] { return frame.isNull(); }));
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(scf.m_sequence, direct);
    EXPECT_EQ(ab1.m_sequence[kFirstR], 'R');
    EXPECT_EQ(ab1.m_sequence[kSecondR], 'R');
    EXPECT_FALSE(scf.IsModified());
    EXPECT_EQ(app.changedFragments, (std::vector<std::int32_t>{scf.m_key, ab1.m_key}));
    EXPECT_EQ(app.treeChanges, 1);
    EXPECT_TRUE(app.GetProjectDoc()->IsModified());
    using app::AppNotify;
    EXPECT_EQ(app.locks, (std::vector<Lock>{{AppNotify::lockFragment, 1, scf.m_key},
                                            {AppNotify::lockFragment, 1, ab1.m_key},
                                            {AppNotify::lockFragment, 0, ab1.m_key},
                                            {AppNotify::lockFragment, 0, scf.m_key}}));
}

// A read whose lock is refused is not listed; the options change the application's settings
// at once, and Cancel keeps them but changes no read; OK with nothing checked writes nothing.
TEST(FragCallFrameTest, CancelAndOkWithNothingCheckedChangeNoRead) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(0);
    const std::vector<CObjInfo> selection = ImportHeterozygousReads(project);
    const std::string before = project.FindFragmentByInfo(selection[1])->m_sequence;
    app.callPeaks = CallPeaksSettings{50, 0, 0};
    app.refusedLocks = {selection[0].m_id};
    explorer_test::ScriptedFileDialogs files;
    QWidget owner;

    QPointer<FragCallFrame> frame =
        FragCallFrame::Open(app, app, files, selection, &owner, FragCallFrame::Worker::inlined);
    const FrameGoneAtEnd gone(frame);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->List()->count(), 1);
    EXPECT_EQ(frame->List()->item(0)->text().toStdString(), selection[1].m_name);
    EXPECT_EQ(frame->Session().Working()->m_key, selection[1].m_id);
    ASSERT_TRUE(frame->Actions().Run(app::cmd::kCallPeaksReplaceNs));
    EXPECT_TRUE(frame->Actions().StateOf(app::cmd::kCallPeaksReplaceNs).checked);
    ASSERT_TRUE(frame->Actions().Run(app::cmd::kToolCancel));
    // Closing ends the run: its lock is released before the closed window is deleted.
    ASSERT_FALSE(frame.isNull());
    ASSERT_FALSE(app.locks.empty());
    EXPECT_EQ(app.locks.back(), (Lock{app::AppNotify::lockFragment, 0, selection[1].m_id}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(app.callPeaks, (CallPeaksSettings{50, 1, 0}));

    frame = FragCallFrame::Open(app, app, files, selection, &owner, FragCallFrame::Worker::inlined);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->Actions().Run(app::cmd::kCallPeaksUnselectAll));
    EXPECT_EQ(frame->List()->item(0)->checkState(), Qt::Unchecked);
    ASSERT_TRUE(frame->Actions().Run(app::cmd::kToolOk));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(project.FindFragmentByInfo(selection[1])->m_sequence, before);
    EXPECT_TRUE(app.changedFragments.empty());
    EXPECT_EQ(app.treeChanges, 0);
}

namespace {

// Presses a pane of the preview's status bar as the user does.
void PressPane(const FragCallFrame& frame, int index) {
    CWyvStatusBar& bar = *frame.Preview()->StatusBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(index).center());
}

// The popup's items as the user sees them: text and whether enabled, separators left out.
std::vector<std::pair<std::string, bool>> PopupItems(FragCallFrame& frame) {
    std::vector<std::pair<std::string, bool>> items;
    for (const QAction* action : frame.PreviewMenu()->actions()) {
        if (!action->isSeparator()) {
            items.emplace_back(action->text().toStdString(), action->isEnabled());
        }
    }
    return items;
}

}  // namespace

// Pressing the caret and selection panes opens their dialogs, proposing the caret and the
// selection (the whole read without one) with the application's gap choice; OK puts the caret
// or the ordered selection, keeps the dialog's gap choice in the application's settings and
// saves them; Cancel changes nothing. The popup names the selection in Copy and enables only
// what the preview can do; Copy puts the selected bases on the clipboard, Select All takes the
// whole read; a right click shows the popup and Print Preview shows the read's pages.
TEST(FragCallFrameTest, StatusPanesAndPopupActOnThePreview) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(0);
    const std::vector<CObjInfo> selection = ImportHeterozygousReads(project);
    app.callPeaks = CallPeaksSettings{50, 0, 0};
    app.fragViewSettings.m_dont_count_gaps = 1;
    explorer_test::ScriptedFileDialogs files;
    QWidget owner;
    QPointer<FragCallFrame> frame = FragCallFrame::Open(app, app, files, {selection[0]}, &owner,
                                                        FragCallFrame::Worker::inlined);
    const FrameGoneAtEnd gone(frame);
    ASSERT_NE(frame, nullptr);
    const std::string shown = frame->Preview()->Shown().m_sequence;
    const auto length = static_cast<std::int32_t>(shown.size());
    ASSERT_GT(length, 40);

    // The caret pane: the dialog proposes position 1 and the application's gap choice.
    std::vector<std::string> proposed;
    bool gapsProposed = false;
    {
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = dynamic_cast<CSetCaretPosDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            proposed = {dialog->PositionEdit()->text().toStdString()};
            gapsProposed = dialog->GapsCheck()->isChecked();
            dialog->PositionEdit()->setText(QStringLiteral("12"));
            dialog->GapsCheck()->setChecked(false);
            dialog->accept();
        });
        PressPane(*frame, 1);
    }
    EXPECT_EQ(proposed, std::vector<std::string>{"1"});
    EXPECT_TRUE(gapsProposed);
    EXPECT_EQ(frame->Preview()->Caret(), 11);
    EXPECT_EQ(frame->Preview()->Selection(), (std::pair<std::int32_t, std::int32_t>{-1, -1}));
    EXPECT_EQ(app.fragViewSettings.m_dont_count_gaps, 0);
    EXPECT_EQ(app.settingsSaved, 1);
    EXPECT_EQ(frame->Preview()->CaretPane()->text(), "Pos: 12/12");
    // At the read's end the pane shows the whole position, however wide the font.
    frame->Preview()->PutCaret(length - 1);
    frame->UpdateStatus();
    const QLabel& caretPane = *frame->Preview()->CaretPane();
    EXPECT_TRUE(caretPane.text().startsWith(QStringLiteral("Pos: %1/").arg(length)));
    EXPECT_GE(caretPane.contentsRect().width(),
              caretPane.fontMetrics().horizontalAdvance(caretPane.text()));
    frame->Preview()->PutCaret(11);
    frame->UpdateStatus();

    // The selection pane: the whole read is proposed; the two values come back ordered.
    {
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = dynamic_cast<CSetSelectionDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            proposed = {dialog->FromEdit()->text().toStdString(),
                        dialog->ToEdit()->text().toStdString()};
            dialog->FromEdit()->setText(QStringLiteral("30"));
            dialog->ToEdit()->setText(QStringLiteral("20"));
            dialog->accept();
        });
        PressPane(*frame, 2);
    }
    EXPECT_EQ(proposed, (std::vector<std::string>{"1", std::to_string(length)}));
    EXPECT_EQ(frame->Preview()->Selection(), (std::pair<std::int32_t, std::int32_t>{19, 29}));
    EXPECT_EQ(app.settingsSaved, 2);
    EXPECT_EQ(frame->Preview()->SelectionPane()->text(), "Sel: 20/20 : 30/30");

    // Cancel leaves the selection and the settings as they were.
    {
        test_support::ModalAnswer answer([](QWidget& modal) {
            auto* dialog = dynamic_cast<CSetSelectionDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->FromEdit()->text(), "20");
            EXPECT_EQ(dialog->ToEdit()->text(), "30");
            dialog->FromEdit()->setText(QStringLiteral("1"));
            dialog->reject();
        });
        PressPane(*frame, 2);
    }
    EXPECT_EQ(frame->Preview()->Selection(), (std::pair<std::int32_t, std::int32_t>{19, 29}));
    EXPECT_EQ(app.settingsSaved, 2);

    using Items = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(PopupItems(*frame), (Items{{"Print Pre&view", true},
                                         {"Ca&mera...", true},
                                         {"Cu&t", false},
                                         {"&Copy sequence from 20 bp to 30 bp", true},
                                         {"&Paste", false},
                                         {"Select &All", true}}));
    ASSERT_TRUE(frame->Actions().Run(app::cmd::kEditCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), shown.substr(19, 11));

    ASSERT_TRUE(frame->Actions().Run(app::cmd::kEditSelectAll));
    EXPECT_EQ(frame->Preview()->Selection(),
              (std::pair<std::int32_t, std::int32_t>{0, length - 1}));
    EXPECT_EQ(
        PopupItems(*frame)[3],
        std::make_pair("&Copy sequence from 1 bp to " + std::to_string(length) + " bp", true));

    frame->Preview()->PutCaret(3);
    EXPECT_EQ(PopupItems(*frame)[3], std::make_pair(std::string("&Copy"), false));
    EXPECT_FALSE(frame->Actions().Run(app::cmd::kEditCopy));

    // A right click over the viewer shows the popup; Print Preview shows the read's pages.
    QPointer<QMenu> popup;
    QTimer::singleShot(50, [&popup] {
        popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup) {
            popup->close();
        }
    });
    QWidget* viewport = frame->Preview()->Viewer().viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &click);
    EXPECT_EQ(popup, frame->PreviewMenu());
    bool previewed = false;
    {
        test_support::ModalAnswer answer([&previewed](QWidget& modal) {
            previewed = dynamic_cast<platform::PrintPreviewWindow*>(&modal) != nullptr;
            modal.close();
        });
        ASSERT_TRUE(frame->Actions().Run(app::cmd::kFilePrintPreview));
    }
    EXPECT_TRUE(previewed);
    frame->close();
    // Gone before the next test's project: a window deleted unclosed releases its locks then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {}  // namespace

// The camera writes the selection or the whole read into the file chosen, as RTF when its
// extension is "rtf" in any case and as plain text otherwise; a cancelled file dialog writes
// nothing, and a file that cannot be written is named in a warning and nothing is left behind.
TEST(FragCallFrameTest, CameraWritesTheChosenRangeAsTheExtensionSays) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(0);
    const std::vector<CObjInfo> selection = ImportHeterozygousReads(project);
    explorer_test::ScriptedFileDialogs files;
    QWidget owner;
    QPointer<FragCallFrame> frame = FragCallFrame::Open(app, app, files, {selection[0]}, &owner,
                                                        FragCallFrame::Worker::inlined);
    const FrameGoneAtEnd gone(frame);
    ASSERT_NE(frame, nullptr);
    test_support::TempFolder folder;
    struct Case {
        const char* name;
        bool selectionOnly;
        std::string path;  // empty: the file dialog is cancelled
        bool rtf;
        bool fails;
    };
    const Case cases[] = {
        {"the selection as RTF", true, folder / "part.RTF", true, false},
        {"the whole read as text", false, folder / "all.txt", false, false},
        {"cancelled", false, "", false, false},
        {"an unwritable folder", false, folder / "missing/none.rtf", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->Preview()->Select(0, 9);
        test_support::ModalAnswer answer([&](QWidget& modal) {
            if (auto* camera = dynamic_cast<CCameraDlg*>(&modal)) {
                EXPECT_EQ(camera->m_nRange, 1);  // the selection is proposed
                camera->findChild<QRadioButton*>(c.selectionOnly ? "selection" : "all")
                    ->setChecked(true);
                camera->findChild<QRadioButton*>("file")->setChecked(true);
                QMetaObject::invokeMethod(camera, "accept");
            }
        });
        test_support::MessageBoxAnswer boxes;
        files.answers.push_back(c.path.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.path});
        ASSERT_TRUE(frame->Actions().Run(app::cmd::kTextCamera));
        EXPECT_EQ(files.requests.back().filter,
                  "Rich text format file (*.rtf)|*.rtf|Text file (*.txt)|*.txt||");
        if (c.path.empty()) {
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        const std::string text = FileContents(c.path);
        if (c.fails) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(text.empty());
            continue;
        }
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(text.rfind("{\\rtf", 0) == 0, c.rtf) << text.substr(0, 40);
        const platform::Result<std::string> expected =
            frame->Preview()->Viewer().SaveToMemory(c.rtf ? 2 : 1, c.selectionOnly);
        ASSERT_TRUE(expected);
        EXPECT_EQ(text, expected.value());
    }
    frame->close();
    // Gone before the next test's project: a window deleted unclosed releases its locks then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
