// Every key a user may press (letters, digits, the navigation and function keys, each alone and
// with Shift, Ctrl and Alt) in every pane of the program's windows as the program opens them: a
// read's window, a contig's window in its own layout and maximised with each tab in front, the
// trimming window and the secondary-peak window. Each key returns; one that a pane does not take
// goes on unaccepted instead of round and round between the pane and its parts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/trim/FragTrimFrame.h"
#include "fragwin/FragmentFrame.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "textview/TextBox.h"

using contigwin::CContigFrame;
using contigwin::ContigView;

namespace {

namespace cmd = app::cmd;

struct SweptKey {
    int key;
    char text;  // the character the key types without modifiers; 0 for none
};

std::vector<SweptKey> SweptKeys() {
    std::vector<SweptKey> keys;
    for (char c = 'A'; c <= 'Z'; ++c) {
        keys.push_back({Qt::Key_A + (c - 'A'), static_cast<char>(c - 'A' + 'a')});
    }
    for (char c = '0'; c <= '9'; ++c) {
        keys.push_back({Qt::Key_0 + (c - '0'), c});
    }
    const SweptKey others[] = {
        {Qt::Key_Left, 0},          {Qt::Key_Right, 0},          {Qt::Key_Up, 0},
        {Qt::Key_Down, 0},          {Qt::Key_Home, 0},           {Qt::Key_End, 0},
        {Qt::Key_PageUp, 0},        {Qt::Key_PageDown, 0},       {Qt::Key_Tab, '\t'},
        {Qt::Key_Return, '\r'},     {Qt::Key_Enter, '\r'},       {Qt::Key_Space, ' '},
        {Qt::Key_Backspace, '\b'},  {Qt::Key_Delete, 0x7f},      {Qt::Key_Insert, 0},
        {Qt::Key_BracketLeft, '['}, {Qt::Key_BracketRight, ']'}, {Qt::Key_Minus, '-'},
        {Qt::Key_Menu, 0},
    };
    keys.insert(keys.end(), std::begin(others), std::end(others));
    for (int f = Qt::Key_F1; f <= Qt::Key_F12; ++f) {
        keys.push_back({f, 0});
    }
    return keys;
}

// The text a key types with the modifiers held, as the platform gives it.
QString KeyText(const SweptKey& key, Qt::KeyboardModifiers modifiers) {
    if (key.text == 0) {
        return {};
    }
    const bool letter = key.text >= 'a' && key.text <= 'z';
    if ((modifiers & Qt::ControlModifier) != 0) {
        return letter ? QString(QChar(key.text - 'a' + 1)) : QString();
    }
    if (letter && (modifiers & Qt::ShiftModifier) != 0) {
        return QString(QChar(key.text - 'a' + 'A'));
    }
    return QString(QChar(key.text));
}

// Sends every key to every pane the window shows (each widget that takes the focus), as the
// keyboard delivers it to the focused widget; the number of keys sent.
int SweepKeys(QWidget& window) {
    static const std::vector<SweptKey> keys = SweptKeys();
    static constexpr Qt::KeyboardModifiers kModifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                           Qt::ControlModifier, Qt::AltModifier};
    // Questions a key may raise (an edit guard's, a save's) are closed unanswered, and so are
    // the popup menus of the menu key.
    test_support::ModalAnswer closing([](QWidget& modal) { modal.close(); });
    QTimer popups;
    QObject::connect(&popups, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    popups.start(5);
    QList<QPointer<QWidget>> panes;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->focusPolicy() != Qt::NoFocus) {
            panes.append(widget);
        }
    }
    int sent = 0;
    for (const QPointer<QWidget>& pane : panes) {
        for (const SweptKey& key : keys) {
            for (const Qt::KeyboardModifiers modifiers : kModifiers) {
                if (pane.isNull() || !pane->isVisible()) {
                    break;
                }
                QKeyEvent press(QEvent::KeyPress, key.key, modifiers, KeyText(key, modifiers));
                QApplication::sendEvent(pane, &press);
                QKeyEvent release(QEvent::KeyRelease, key.key, modifiers, KeyText(key, modifiers));
                QApplication::sendEvent(pane, &release);
                ++sent;
            }
        }
    }
    return sent;
}

// Closes a tool window and makes sure it is gone before the program that it locks reads in.
template <class Window>
void CloseToolWindow(QPointer<Window>& window) {
    if (!window.isNull()) {
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete window.data();
}

class KeySweep : public ::testing::Test {
protected:
    void SetUp() override {
        application_.SetExplorerFactory(program_test::RealExplorer());
        program_test::RegisterObjectWindows(application_);
        ASSERT_TRUE(application_.InitInstance());
        explorer_ = program_test::ExplorerOf(application_);
        ASSERT_NE(explorer_, nullptr);
        explorer_->RefreshAll();
        explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    }
    void TearDown() override {
        test_support::MessageBoxAnswer answer(QMessageBox::No);
        application_.EndProgram();
    }

    // Selects the explorer's rows and runs the command on them.
    bool RunOnRows(const std::vector<int>& rows, cmd::Id command) {
        explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
        auto& list = explorer_->List();
        list.SelectAndFocus(rows.front());
        std::vector<const CObjInfo*> others;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            others.push_back(list.Model().ObjectAt(list.Model().index(rows[i], 0)));
        }
        list.SelectObjects(others, true);
        return explorer_->RunCommand(command);
    }

    template <class Window>
    Window* TopWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<Window*>(widget);
                window != nullptr && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }

    template <class Frame>
    Frame* SubWindow() {
        for (QMdiSubWindow* window : application_.Frame()->MdiArea()->subWindowList()) {
            if (auto* frame = dynamic_cast<Frame*>(window->widget())) {
                return frame;
            }
        }
        return nullptr;
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{
        folders_.Options({std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf",
                          std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cR.scf",
                          std::string(QV_TESTDATA_DIR) + "/scf/heterozygous.scf"})};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

TEST_F(KeySweep, EveryKeyInEveryPaneOfEveryWindowReturns) {
    // A read of its own, in its window.
    ASSERT_TRUE(RunOnRows({2}, cmd::kOpen));
    auto* read = SubWindow<fragwin::CFragmentFrame>();
    ASSERT_NE(read, nullptr);
    EXPECT_GT(SweepKeys(*read), 0);

    // The two strands assembled, their contig in its window, in each layout.
    ASSERT_TRUE(RunOnRows({0, 1}, cmd::kAssemble));
    explorer_->RefreshAll();
    explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    ASSERT_TRUE(RunOnRows({0}, cmd::kOpen));
    ASSERT_EQ(application_.Frame()->MdiArea()->subWindowList().size(), 2);
    auto* contig = SubWindow<CContigFrame>();
    ASSERT_NE(contig, nullptr);
    EXPECT_GT(SweepKeys(*contig), 0);
    // The alignment maximised: the second tab holds the Info and Graph panes.
    contig->ActivatePane(ContigView::Pane::alignment);
    ASSERT_TRUE(contig->ToggleMaximized());
    auto* tabs = contig->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tab);
        tabs->setCurrentIndex(tab);
        tabs->currentWidget()->setFocus();
        EXPECT_GT(SweepKeys(*contig), 0);
        // Show Maximized (Alt+F6) restores the layout from either tab with a pane active, and
        // maximises the active pane again.
        ASSERT_TRUE(contig->Actions().Run(cmd::kShowMaximized));
        EXPECT_FALSE(contig->IsLayoutMaximized());
        EXPECT_NE(contig->ActivePane(), ContigView::Pane::none);
        ASSERT_TRUE(contig->Actions().Run(cmd::kShowMaximized));
        EXPECT_TRUE(contig->IsLayoutMaximized());
        tabs = contig->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
    }

    // The trimming and the secondary-peak windows over the reads of the main set; the windows
    // the keys edited drop their edits when the tools ask.
    explorer_->ShowMainSet();
    explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    {
        test_support::MessageBoxAnswer dropEdits(QMessageBox::No);
        ASSERT_TRUE(RunOnRows({0, 1, 2}, cmd::kTrimEnds));
    }
    QPointer<explorer::FragTrimFrame> trim = TopWindow<explorer::FragTrimFrame>();
    ASSERT_FALSE(trim.isNull());
    EXPECT_GT(SweepKeys(*trim), 0);
    CloseToolWindow(trim);
    {
        test_support::MessageBoxAnswer dropEdits(QMessageBox::No);
        ASSERT_TRUE(RunOnRows({0, 1, 2}, cmd::kCallPeaks));
    }
    QPointer<explorer::FragCallFrame> peaks = TopWindow<explorer::FragCallFrame>();
    ASSERT_FALSE(peaks.isNull());
    EXPECT_GT(SweepKeys(*peaks), 0);
    CloseToolWindow(peaks);
}

// A letter the contig's Info pane has no use for is left unaccepted by its text box, and the
// pane passes it on to the window instead of back to the box.
TEST_F(KeySweep, TheInfoPaneLeavesALetterItDoesNotTake) {
    ASSERT_TRUE(RunOnRows({0, 1}, cmd::kAssemble));
    explorer_->RefreshAll();
    explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    ASSERT_TRUE(RunOnRows({0}, cmd::kOpen));
    auto* contig = SubWindow<CContigFrame>();
    ASSERT_NE(contig, nullptr);
    auto* box = contig->findChild<textview::CTextBox*>();
    ASSERT_NE(box, nullptr);
    QKeyEvent toBox(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(box, &toBox);
    EXPECT_FALSE(toBox.isAccepted());
    QKeyEvent toPane(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(box->parentWidget(), &toPane);
}

}  // namespace
