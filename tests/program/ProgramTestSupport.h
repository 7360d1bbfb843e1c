#pragma once

// The program's windows as the program registers them, for tests that start the whole
// application: the one registration the program itself runs (the real explorer, and the
// fragment and contig windows with all their panes), the explorer frame a started application
// shows, the start itself, and the steps that lead to a contig's window.

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "main/windows/ProgramWindows.h"
#include "tests/support/ModalAnswer.h"

namespace program_test {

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

// The names the program's tests used before they all took the program's own registration.
inline void RegisterFragmentWindows(app::SequenceApp& application) {
    RegisterProgram(application);
}
inline void RegisterObjectWindows(app::SequenceApp& application) {
    RegisterProgram(application);
}

inline explorer::CExplorerFrame* ExplorerOf(const app::SequenceApp& application) {
    return dynamic_cast<explorer::CExplorerFrame*>(application.Frame()->Explorer());
}

// Which windows a start registers: the program's own, or none (the explorer then opens no
// object in a window).
enum class Windows { program, none };

// Starts the program with the real explorer (and, unless told otherwise, every window it
// registers) and makes the explorer's list, showing the project, its active pane; the explorer,
// or null when the start failed.
inline explorer::CExplorerFrame* StartWithExplorerList(app::SequenceApp& application,
                                                       Windows windows = Windows::program) {
    application.SetExplorerFactory(RealExplorer());
    if (windows == Windows::program) {
        RegisterProgram(application);
    }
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

// Assembles every object of the explorer's list from the list, as a user does, and opens the
// first contig of the new assembly, which the list then shows, in its window; the window, or
// null when a step failed.
inline contigwin::CContigFrame* AssembleAndOpenContig(app::SequenceApp& application,
                                                      explorer::CExplorerFrame& explorer) {
    ShowList(explorer);
    explorer.List().SelectAll();
    if (!explorer.RunCommand(app::cmd::kAssemble)) {
        return nullptr;
    }
    ShowList(explorer);
    explorer.List().SelectAndFocus(0);
    if (!explorer.RunCommand(app::cmd::kOpen)) {
        return nullptr;
    }
    return DocumentWindow<contigwin::CContigFrame>(application);
}

// Ends the program, answering No to every save question.
inline void EndWithoutSaving(app::SequenceApp& application) {
    test_support::MessageBoxAnswer answer(QMessageBox::No);
    application.EndProgram();
}

}  // namespace program_test
