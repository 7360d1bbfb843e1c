#pragma once

// The program's windows as the program registers them, for tests that start the whole
// application: the one registration the program itself runs (the real explorer, and the
// fragment and contig windows with all their panes), and the explorer frame a started
// application shows.

#include <QMessageBox>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "explorer/ExplorerFrame.h"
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

// Starts the program with every window it registers and makes the explorer's list its active
// pane; the explorer, or null when the start failed.
inline explorer::CExplorerFrame* StartWithExplorerList(app::SequenceApp& application) {
    RegisterProgram(application);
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

// Ends the program, answering No to every save question.
inline void EndWithoutSaving(app::SequenceApp& application) {
    test_support::MessageBoxAnswer answer(QMessageBox::No);
    application.EndProgram();
}

}  // namespace program_test
