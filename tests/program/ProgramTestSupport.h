#pragma once

// The program's windows as the program registers them, for tests that start the whole
// application: the one registration the program itself runs (the real explorer, and the
// fragment and contig windows with all their panes), the explorer frame a started application
// shows and its activation, the start itself, the rows of the explorer's list acted on and
// opened, and the steps that lead to a contig's window (and bring it to the front), the project
// saved under a name, files chosen in the open dialog, the names of the project's reads, the
// open tool windows, the frames' commands brought up to date as their idle timer brings them;
// and the twenty mutation reads.

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "lanes/SorlCtrl.h"
#include "main/windows/ProgramWindows.h"
#include "platform/qt/Commands.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/support/ModalAnswer.h"

namespace program_test {

// The open tool window (a trimming window, the secondary-peak window) of the type, or null.
template <class Window>
Window* OpenToolWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<Window*>(widget);
            window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// The explorer the program shows.
inline app::ExplorerFactory RealExplorer() {
    return ProgramExplorerFactory();
}

// Every window the program registers: the explorer, and the fragment and contig windows with
// their Info, Chromatogram and Graph panes and the reads' chromatograms under the alignment's
// rows.
inline void RegisterProgram(app::SequenceApp& application) {
    RegisterProgramWindows(application);
}

inline explorer::CExplorerFrame* ExplorerOf(const app::SequenceApp& application) {
    return dynamic_cast<explorer::CExplorerFrame*>(application.Frame()->Explorer());
}

// Which windows a start registers: the program's own, or none (the explorer then opens no
// object in a window).
enum class Windows { program, none };

// Starts the program with the real explorer (and, unless told otherwise, every window it
// registers) and makes the explorer's list, showing the project, its active pane; the explorer,
// or null when the start failed. `makeExplorer` makes it (the program's, with services of the
// test's where the offscreen platform has none, such as a drag).
inline explorer::CExplorerFrame* StartWithExplorerList(
    app::SequenceApp& application, Windows windows = Windows::program,
    app::ExplorerFactory makeExplorer = RealExplorer()) {
    if (windows == Windows::program) {
        RegisterProgram(application);
    }
    application.SetExplorerFactory(std::move(makeExplorer));
    if (!application.InitInstance()) {
        return nullptr;
    }
    explorer::CExplorerFrame* explorer = ExplorerOf(application);
    if (explorer != nullptr) {
        explorer->RefreshAll();
        explorer->SetActivePane(explorer::CExplorerFrame::Pane::list);
    }
    return explorer;
}

// Shows the explorer and makes it the active window, as the user's click on it does; whether it
// became active.
inline bool ActivateExplorer(explorer::CExplorerFrame& explorer) {
    explorer.show();
    QApplication::setActiveWindow(&explorer);
    return QTest::qWaitForWindowActive(&explorer);
}

// The document window of type Frame that the main frame shows in front (or, without one in
// front, the last opened); null when none is open.
template <class Frame>
Frame* DocumentWindow(const app::SequenceApp& application) {
    QMdiArea* area = application.Frame()->MdiArea();
    if (QMdiSubWindow* active = area->activeSubWindow()) {
        if (auto* frame = dynamic_cast<Frame*>(active->widget())) {
            return frame;
        }
    }
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto* frame = dynamic_cast<Frame*>((*it)->widget())) {
            return frame;
        }
    }
    return nullptr;
}

// Shows the project again in the explorer's list, its active pane.
inline void ShowList(explorer::CExplorerFrame& explorer) {
    explorer.RefreshAll();
    explorer.SetActivePane(explorer::CExplorerFrame::Pane::list);
}

// Selects the rows of the explorer's list, shown again first, and nothing else, the first of
// them the current one, and runs the command on them; whether it ran.
inline bool RunOnRows(explorer::CExplorerFrame& explorer, const std::vector<int>& rows,
                      app::cmd::Id command) {
    ShowList(explorer);
    auto& list = explorer.List();
    list.UnselectAll();
    if (rows.empty() || list.SelectAndFocus(rows.front()) < 0) {
        return false;
    }
    std::vector<const CObjInfo*> others;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        others.push_back(list.Model().ObjectAt(list.Model().index(rows[i], 0)));
    }
    list.SelectObjects(others, true);
    return explorer.RunCommand(command);
}

// The ids of the objects the first `count` rows of the explorer's list show (a read's key);
// fewer when the list holds fewer.
inline std::vector<std::int32_t> IdsOfFirstRows(explorer::CExplorerFrame& explorer, int count) {
    std::vector<std::int32_t> ids;
    const auto& model = explorer.List().Model();
    for (int row = 0; row < count && row < model.rowCount(); ++row) {
        if (const CObjInfo* entry = model.ObjectAt(model.index(row, 0))) {
            ids.push_back(entry->m_id);
        }
    }
    return ids;
}

// The row of the explorer's list that shows the object with the id; -1 when none does.
inline int RowOf(explorer::CExplorerFrame& explorer, std::int32_t id) {
    const auto& model = explorer.List().Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const CObjInfo* object = model.ObjectAt(model.index(row, 0));
        if (object != nullptr && object->m_id == id) {
            return row;
        }
    }
    return -1;
}

// Opens the object of the explorer's row (the first by default) alone, as Open does on it; its
// window, of type Frame, or null when it did not open so.
template <class Frame>
Frame* OpenRow(app::SequenceApp& application, explorer::CExplorerFrame& explorer, int row = 0) {
    if (!RunOnRows(explorer, {row}, app::cmd::kOpen)) {
        return nullptr;
    }
    return DocumentWindow<Frame>(application);
}

// Assembles the objects of the explorer's rows (every row when none is named) from the list, as
// a user does, and opens the first contig of the new assembly, which the list then shows, in its
// window; the window, or null when a step failed.
inline contigwin::CContigFrame* AssembleAndOpenContig(app::SequenceApp& application,
                                                      explorer::CExplorerFrame& explorer,
                                                      const std::vector<int>& rows = {}) {
    if (rows.empty()) {
        ShowList(explorer);
        explorer.List().SelectAll();
        if (!explorer.RunCommand(app::cmd::kAssemble)) {
            return nullptr;
        }
    } else if (!RunOnRows(explorer, rows, app::cmd::kAssemble)) {
        return nullptr;
    }
    return OpenRow<contigwin::CContigFrame>(application, explorer);
}

// Assembles every read of the explorer's list and opens the contig, as AssembleAndOpenContig,
// then brings the main frame to the front, as the user works in it (its shortcuts take the
// keys), with the window's Alignment pane active; the window, or null when a step failed.
inline contigwin::CContigFrame* OpenContigInFront(app::SequenceApp& application,
                                                  explorer::CExplorerFrame& explorer) {
    contigwin::CContigFrame* window = AssembleAndOpenContig(application, explorer);
    if (window == nullptr) {
        return nullptr;
    }
    application.Frame()->activateWindow();
    if (!QTest::qWaitForWindowActive(application.Frame())) {
        return nullptr;
    }
    window->ActivatePane(contigwin::ContigView::Pane::alignment);
    return window;
}

// The twenty mutation reads of the test data: ten patients' forward and reverse reads of one
// amplicon, which assemble into one contig.
inline std::vector<std::string> MutationReads() {
    std::vector<std::string> paths;
    for (const char* name : {"000256", "000310", "000416", "000437", "000465", "000555", "000906",
                             "001135", "001321", "002461"}) {
        for (const char* strand : {"_11cF.scf", "_11cR.scf"}) {
            paths.push_back(std::string(QV_TESTDATA_DIR) + "/mutations/" + name + strand);
        }
    }
    return paths;
}

// The names of the open project's reads, in its order, as the program holds them.
inline std::vector<std::string> ReadNames(const app::SequenceApp& application) {
    std::vector<std::string> names;
    const CKySeqProject* project = application.GetProject();
    if (project != nullptr && project->GetFragmentList() != nullptr) {
        for (const auto& read : *project->GetFragmentList()) {
            names.push_back(read->m_name);
        }
    }
    return names;
}

// Saves the project under the path through the explorer's Save As and its file dialog, as the
// user does; whether the file is there.
inline bool SaveProjectAs(explorer::CExplorerFrame& explorer, const std::string& path) {
    bool ran = false;
    {
        test_support::ModalAnswer saveAs([&path](QWidget& modal) {
            auto* files = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(files, nullptr);
            files->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(files, "accept");
        });
        ran = explorer.RunCommand(app::cmd::kSaveAs);
    }
    return ran && std::filesystem::exists(path);
}

// Chooses the files of a folder in the open dialog, typed into its name box in order, and keeps
// the texts of the message boxes, each answered with `answer` (closed without one).
class ChooseFiles {
public:
    ChooseFiles(const std::string& folder, const std::vector<std::string>& names,
                QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answer_([this, folder, names, answer](QWidget& modal) {
              if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
                  files->setDirectory(QString::fromStdString(folder));
                  QString typed;
                  for (const std::string& name : names) {
                      typed += "\"" + QString::fromStdString(name) + "\" ";
                  }
                  auto* box = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                  ASSERT_NE(box, nullptr);
                  box->setText(typed);
                  QMetaObject::invokeMethod(files, "accept");
              } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                  messages.push_back(box->text().toStdString());
                  if (QAbstractButton* button = box->button(answer)) {
                      button->click();
                  } else {
                      box->reject();
                  }
              } else {
                  modal.close();
              }
          }) {}

    // As the boxes show them (UTF-8).
    std::vector<std::string> messages;

private:
    test_support::ModalAnswer answer_;
};

// Runs the program's main loop, as it runs between its user's actions, until `done` holds (or
// `ms` have passed); whether it holds. Files a later start hands over are carried out there only,
// when the program is at rest, never in a loop that merely lets events through.
inline bool RunMainLoopUntil(const std::function<bool()>& done, int ms = 30000) {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    look.start(10);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done()) {
        loop.exec();
    }
    return done();
}

// Brings the commands of every frame that shows them up to date, as their idle timer does
// (platform::qt::CommandActions::IdleInterval) while the user reads a box: a test that answers a
// box at once meets what the timer would have run while the box was up.
inline void UpdateShownCommands() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QObject* child : top->findChildren<QObject*>()) {
            auto* actions = dynamic_cast<platform::qt::CommandActions*>(child);
            auto* frame = actions != nullptr ? qobject_cast<QWidget*>(actions->parent()) : nullptr;
            if (frame != nullptr && platform::qt::ShowsItsCommands(*frame)) {
                actions->UpdateAll();
            }
        }
    }
}

// Ends the program, answering No to every save question.
inline void EndWithoutSaving(app::SequenceApp& application) {
    test_support::MessageBoxAnswer answer(QMessageBox::No);
    application.EndProgram();
}

// A click into a contig row's letters at the left edge of the column, as the user puts the
// alignment's insertion point before it; false when the column is not in view.
inline bool ClickBefore(contigwin::ContigRowLane& lane, int column) {
    int x = 0;
    while (x < lane.width() && lane.GetFirstVisiblePos() + lane.PositionFromX(x) != column) {
        ++x;
    }
    if (x == lane.width()) {
        return false;
    }
    QTest::mouseClick(&lane, Qt::LeftButton, {}, QPoint(x + 1, lane.height() / 2));
    return true;
}

// Types a letter into the row of the read with the key in the contig window, ten columns into
// it, as the user adds a base the read missed (the caller answers the edit question); whether
// the row took it.
inline bool TypeIntoReadRow(contigwin::CContigFrame& window, std::int32_t key) {
    contigwin::CContigAlignmentView& pane = window.Alignment();
    for (contigwin::ContigRowLane* lane : pane.FragmentLanes()) {
        if (lane->Row().Key() != key) {
            continue;
        }
        const std::size_t length = lane->GetText().size();
        const int column = lane->GetStart() + 10;
        window.ActivatePane(contigwin::ContigView::Pane::alignment);
        pane.GetCtrl()->SelectPane(lane, 0, true);
        pane.SetSelection(column, column, false);
        QTest::keyClick(&pane, Qt::Key_A);
        return lane->GetText().size() == length + 1;
    }
    return false;
}

// Starts the program (its file `program`) again with the files as its command line, as a user's
// later start from a shell on the same display: offscreen, with the running program's runtime
// folder, so that it hands the files over to the running program.
inline void StartProgramAgain(QProcess& second, const char* program, const std::string& runtimeDir,
                              const std::vector<std::string>& files) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtimeDir));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    QStringList arguments;
    for (const std::string& file : files) {
        arguments << QString::fromStdString(file);
    }
    second.start(QString::fromUtf8(program), arguments);
}

}  // namespace program_test
