// The explorer's Open on the twenty mutation reads, selected in its list, as a user meets it: the
// windows open one after the other and each has painted before the next one opens; once the open
// looks long its progress names the read whose window opens and offers Cancel, and a Cancel
// pressed while a window opens stops the open there, the windows already open staying open.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "explorer/WindowOpenProgress.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"

namespace explorer_open_many_test {

// Watches the read windows as an open brings them: the order they came in, which of them had
// painted (their contents, not only the frame around them) when the next one came, and calls
// `arrived` with the number come so far as each one comes, while it opens.
class ArrivingWindows final : public QObject {
public:
    explicit ArrivingWindows(std::function<void(int come)> arrived) : arrived_(std::move(arrived)) {
        QApplication::instance()->installEventFilter(this);
    }
    ~ArrivingWindows() override { QApplication::instance()->removeEventFilter(this); }
    ArrivingWindows(const ArrivingWindows&) = delete;
    ArrivingWindows& operator=(const ArrivingWindows&) = delete;

    int Count() const { return static_cast<int>(windows_.size()); }
    // The places (counted from 1) of the windows that had not painted when the next one came.
    const std::vector<int>& UnpaintedWhenTheNextCame() const { return unpainted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (QMdiSubWindow* window = WindowShowing(watched)) {
                painted_.insert(window);
            }
        } else if (event->type() == QEvent::Show) {
            auto* window = qobject_cast<QMdiSubWindow*>(watched);
            if (window != nullptr &&
                std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
                if (!windows_.empty() && !painted_.contains(windows_.back())) {
                    unpainted_.push_back(Count());
                }
                windows_.push_back(window);
                arrived_(Count());
            }
        }
        return false;
    }

private:
    // The read window whose contents the object is part of; null for any other object.
    static QMdiSubWindow* WindowShowing(QObject* object) {
        for (QObject* at = object; at != nullptr; at = at->parent()) {
            if (auto* window = qobject_cast<QMdiSubWindow*>(at->parent())) {
                return at == window->widget() ? window : nullptr;
            }
        }
        return nullptr;
    }

    std::function<void(int)> arrived_;
    std::vector<QMdiSubWindow*> windows_;
    std::set<const QMdiSubWindow*> painted_;
    std::vector<int> unpainted_;
};

// The progress dialog the open shows over the windows; null while none shows.
QProgressDialog* OpenProgress() {
    return qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
}

// Presses the dialog's Cancel with the mouse, as the window system delivers the click.
void PressCancel(QProgressDialog& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == QStringLiteral("Cancel")) {
            QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                              button->mapTo(&dialog, button->rect().center()));
            return;
        }
    }
    ADD_FAILURE() << "the open's progress offers no Cancel";
}

class ExplorerOpenMany : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        ASSERT_TRUE(program_test::ActivateExplorer(*explorer_));
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    // The names of the reads whose windows are open, in the order they opened.
    std::vector<std::string> OpenWindows() {
        std::vector<std::string> names;
        const QList<QMdiSubWindow*> windows = application_.Frame()->MdiArea()->subWindowList();
        for (const QMdiSubWindow* window : windows) {
            if (auto* frame = dynamic_cast<fragwin::CFragmentFrame*>(window->widget());
                frame != nullptr && window->isVisible()) {
                names.push_back(frame->Document().Fragment().m_name);
            }
        }
        return names;
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// Every read selected, Enter opens them. The first window takes as long as the progress waits
// before it shows, so that the open looks long; while the fourth window opens, the user presses
// Cancel in the progress.
TEST_F(ExplorerOpenMany, WindowsPaintAsTheyComeAndCancelStopsTheRest) {
    constexpr int kCancelledAt = 4;
    explorer::CXObjListBox& list = explorer_->List();
    ASSERT_EQ(list.Model().rowCount(), static_cast<int>(program_test::MutationReads().size()));
    std::vector<std::string> selected;
    for (int row = 0; row < list.Model().rowCount(); ++row) {
        selected.push_back(list.Model().ObjectAt(list.Model().index(row, 0))->m_name);
    }
    list.SelectAll();
    list.CurrentView()->setFocus();

    std::vector<std::string> progressShown;  // the progress's texts as each window came
    ArrivingWindows arriving([&progressShown](int come) {
        if (come == 1) {
            QTest::qSleep(static_cast<int>(explorer::WindowOpenProgress::kShowAfter.count()));
            return;
        }
        QProgressDialog* progress = OpenProgress();
        progressShown.push_back(progress != nullptr ? progress->labelText().toStdString() : "");
        if (come == kCancelledAt && progress != nullptr) {
            PressCancel(*progress);
        }
    });
    QTest::keyClick(explorer_->windowHandle(), Qt::Key_Return);

    const std::vector<std::string> opened(selected.begin(), selected.begin() + kCancelledAt);
    EXPECT_EQ(OpenWindows(), opened) << "Cancel did not stop the open where it was pressed";
    EXPECT_EQ(arriving.Count(), kCancelledAt);
    EXPECT_EQ(arriving.UnpaintedWhenTheNextCame(), std::vector<int>{})
        << "windows that had not painted when the next one came";
    std::vector<std::string> named;
    for (int come = 2; come <= std::min(arriving.Count(), kCancelledAt); ++come) {
        named.push_back("Opening " + selected[static_cast<std::size_t>(come - 1)] + "...");
    }
    EXPECT_EQ(progressShown, named) << "the progress did not name each read as its window came";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress stays after the open";
}

}  // namespace explorer_open_many_test
