// The explorer's Open on many objects: their windows open one after the other through the
// progress, which shows a modal dialog naming the object whose window opens once the open looks
// long; Cancel stops the open before the next window and the windows already open stay. A quick
// open shows nothing and opens every window.

#include "explorer/WindowOpenProgress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <chrono>
#include <string>
#include <vector>

#include "explorer/model/ObjectOpening.h"

namespace {

std::vector<CObjInfo> Reads() {
    std::vector<CObjInfo> reads;
    for (const char* name : {"A.scf", "B.scf", "C.scf", "D.scf"}) {
        reads.emplace_back(name, static_cast<std::int32_t>(reads.size() + 1), objFragment, -1);
    }
    return reads;
}

TEST(WindowOpenProgress, CancelStopsTheOpenBeforeTheNextWindow) {
    struct Case {
        const char* how;
        std::chrono::milliseconds showAfter;
        int cancelAt;  // the window whose opening the user cancels in; -1: none
        std::vector<std::string> opened;
        std::vector<std::string> shown;  // the dialog's title and label as each window opened
    };
    const std::vector<Case> cases = {
        {"long, cancelled",
         std::chrono::milliseconds(0),
         1,
         {"A.scf", "B.scf"},
         {"Open / Opening A.scf...", "Open / Opening B.scf..."}},
        {"long",
         std::chrono::milliseconds(0),
         -1,
         {"A.scf", "B.scf", "C.scf", "D.scf"},
         {"Open / Opening A.scf...", "Open / Opening B.scf...", "Open / Opening C.scf...",
          "Open / Opening D.scf..."}},
        {"quick", std::chrono::hours(1), -1, {"A.scf", "B.scf", "C.scf", "D.scf"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        explorer::WindowOpenProgress progress(nullptr, c.showAfter);
        std::vector<std::string> opened;
        std::vector<std::string> shown;
        const int count = explorer::OpenEach(
            Reads(),
            [&](const CObjInfo& read) {
                opened.push_back(read.m_name);
                auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) {
                    return;
                }
                shown.push_back(
                    (dialog->windowTitle() + " / " + dialog->labelText()).toStdString());
                if (static_cast<int>(opened.size()) == c.cancelAt + 1) {
                    dialog->cancel();  // the user presses Cancel while the window opens
                }
            },
            &progress);
        EXPECT_EQ(count, static_cast<int>(c.opened.size()));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
