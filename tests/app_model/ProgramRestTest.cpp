// What comes from outside the program waits until it is at rest: work is carried out only when no
// busy state holds, once, and nothing that comes to rest inside the work (the loop of its own
// message box) starts more work; a state that keeps out only work that closes windows lets work
// that adds go on; a mouse button held in one of the program's windows is such a state, from its
// press until its release or until the window system gives it up; the files of one later start
// are told in one message, each file that was not opened named with its reason.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/model/HandOverReport.h"
#include "app/model/MouseHold.h"
#include "app/model/ProgramRest.h"

namespace {

TEST(ProgramRest, WorkWaitsWhileAnyBusyStateHoldsAndRunsOnceAtRest) {
    bool dialogOpen = false;
    bool toolWindowOpen = false;
    app::ProgramRest rest;
    rest.Add({"a modal window", [&] { return dialogOpen; }});
    rest.Add({"a frame disabled", [&] { return toolWindowOpen; }});
    int done = 0;
    const auto work = [&done] { ++done; };

    struct Case {
        bool dialog;
        bool toolWindow;
        const char* busy;  // null: at rest
    };
    const Case cases[] = {
        {true, false, "a modal window"},
        {false, true, "a frame disabled"},
        {true, true, "a modal window"},
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        dialogOpen = c.dialog;
        toolWindowOpen = c.toolWindow;
        const int before = done;
        EXPECT_EQ(rest.WhenAtRest(work), c.busy == nullptr);
        EXPECT_EQ(done, before + (c.busy == nullptr ? 1 : 0));
        EXPECT_EQ(rest.Busy().value_or("at rest"), c.busy != nullptr ? c.busy : "at rest");
    }
}

// A dialog the user keeps open beside a window (a read window's Find) keeps out only work that
// would close that window: a project waits, reads go in. A name being typed keeps out all work.
// What the work does is asked only when the answer matters (it means reading the files).
TEST(ProgramRest, ADialogBesideAWindowKeepsOutOnlyWorkThatClosesWindows) {
    bool findOpen = false;
    bool renaming = false;
    app::ProgramRest rest;
    rest.Add({"a name being edited", [&] { return renaming; }});
    rest.Add({"a dialog beside a window", [&] { return findOpen; },
              app::ProgramRest::Keeps::workThatClosesWindows});
    using Work = app::ProgramRest::Work;

    struct Case {
        const char* what;
        bool find;
        bool rename;
        std::optional<Work> work;  // nothing: the work does not say
        const char* busy;          // null: at rest
        int asked;                 // how often the work was asked what it does
    };
    const Case cases[] = {
        {"a project during a Find", true, false, Work::closesWindows, "a dialog beside a window",
         1},
        {"reads during a Find", true, false, Work::adds, nullptr, 1},
        {"work that does not say during a Find", true, false, std::nullopt,
         "a dialog beside a window", 0},
        {"reads during a rename", false, true, Work::adds, "a name being edited", 0},
        {"reads during a Find and a rename", true, true, Work::adds, "a name being edited", 0},
        {"a project with nothing open", false, false, Work::closesWindows, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        findOpen = c.find;
        renaming = c.rename;
        int asked = 0;
        app::ProgramRest::WorkKind kind;
        if (c.work) {
            kind = [&asked, work = *c.work] {
                ++asked;
                return work;
            };
        }
        int done = 0;
        EXPECT_EQ(rest.WhenAtRest([&done] { ++done; }, kind), c.busy == nullptr);
        EXPECT_EQ(done, c.busy == nullptr ? 1 : 0);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(rest.Busy(kind).value_or("at rest"), c.busy != nullptr ? c.busy : "at rest");
    }
}

// The work's own message box brings the program back to its loops: no other work starts there,
// and once the work has ended the program is at rest again.
TEST(ProgramRest, NoWorkStartsInsideWork) {
    app::ProgramRest rest;
    std::vector<std::string> done;
    const bool first = rest.WhenAtRest([&] {
        done.push_back("first");
        EXPECT_FALSE(rest.AtRest());
        EXPECT_FALSE(rest.WhenAtRest([&] { done.push_back("inside"); }));
    });
    EXPECT_TRUE(first);
    EXPECT_TRUE(rest.AtRest());
    EXPECT_TRUE(rest.WhenAtRest([&] { done.push_back("second"); }));
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

// Each button pressed in one of the program's windows holds until a mouse event tells that it is
// up, or until the window system gives it up: the program's record of the buttons shows it up (a
// release that a modal dialog kept from its window), or the window of the press is gone. A button
// recorded down without a press of the program's own (as a drop from another program, or a
// release lost elsewhere, leaves the record) holds nothing, and keeps nothing held.
TEST(MouseHold, LastsFromAPressInTheProgramsWindowsUntilItsReleaseOrItsLoss) {
    using Buttons = app::MouseHold::Buttons;
    constexpr Buttons kLeft = 1;
    constexpr Buttons kRight = 2;
    // A mouse event: a press of `button`, a release of `button` leaving `down`, or a move with
    // `down` (`button` none).
    struct Event {
        enum { press, release, move } kind;
        Buttons button;
        Buttons down;
    };
    const Event pressLeft{Event::press, kLeft, kLeft};
    const Event pullLeft{Event::move, 0, kLeft};
    struct Case {
        const char* what;
        std::vector<Event> events;
        app::MouseHold::Now now;
        bool holds;
    };
    const Case cases[] = {
        {"a button recorded down, nothing pressed", {}, {kLeft, true}, false},
        {"a press pulled across the window", {pressLeft, pullLeft}, {kLeft, true}, true},
        {"released, wherever the pointer is",
         {pressLeft, pullLeft, {Event::release, kLeft, 0}},
         {kLeft, true},
         false},
        {"the right button pressed and released meanwhile",
         {pressLeft, {Event::press, kRight, kLeft | kRight}, {Event::release, kRight, kLeft}},
         {kLeft, true},
         true},
        {"released, the right button's release lost before",
         {{Event::press, kLeft, kLeft | kRight}, {Event::release, kLeft, kRight}},
         {kRight, true},
         false},
        {"a move that no longer reports the button",
         {pressLeft, {Event::move, 0, 0}},
         {kLeft, true},
         false},
        {"pressed again after a release",
         {pressLeft, {Event::release, kLeft, 0}, pressLeft},
         {kLeft, true},
         true},
        {"released while a modal dialog held the window", {pressLeft}, {0, true}, false},
        {"the record shows another button only", {pressLeft}, {kRight, true}, false},
        {"the window of the press gone", {pressLeft}, {kLeft, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::MouseHold hold;
        for (const Event& event : c.events) {
            switch (event.kind) {
                case Event::press:
                    hold.Pressed(event.button);
                    break;
                case Event::release:
                    hold.Released(event.button, event.down);
                    break;
                case Event::move:
                    hold.Moved(event.down);
                    break;
            }
        }
        EXPECT_EQ(hold.StillHeld(c.now), c.holds);
    }
}

// The busy state of a held button keeps a project out and lets reads in; a press that the window
// system gave up stays over, even when the record later shows the button down again that no
// window of the program's was pressed in: the project then goes in.
TEST(MouseHold, KeepsOutAProjectButNotReadsUntilThePressIsOver) {
    using Work = app::ProgramRest::Work;
    constexpr app::MouseHold::Buttons kLeft = 1;
    app::MouseHold hold;
    app::MouseHold::Now now{kLeft, true};
    app::ProgramRest rest;
    rest.Add({"a mouse button held", [&] { return hold.StillHeld(now); },
              app::ProgramRest::Keeps::workThatClosesWindows});
    const app::ProgramRest::WorkKind project = [] { return Work::closesWindows; };
    const app::ProgramRest::WorkKind reads = [] { return Work::adds; };

    hold.Pressed(kLeft);
    EXPECT_EQ(rest.Busy(project).value_or("at rest"), "a mouse button held");
    EXPECT_TRUE(rest.AtRest(reads));
    now.recordedDown = 0;  // released over a window that a modal dialog holds
    EXPECT_TRUE(rest.AtRest(project));
    now.recordedDown = kLeft;  // a drop from another program
    EXPECT_TRUE(rest.AtRest(project));
    hold.Pressed(kLeft);
    EXPECT_FALSE(rest.AtRest(project));
    hold.Released(kLeft, 0);
    EXPECT_TRUE(rest.AtRest(project));
}

TEST(HandOverReport, TellsEachFileNotOpenedWithItsReasonThenTheNotices) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::vector<std::string>>> notOpened;
        std::vector<std::string> notices;
        std::string text;
    };
    const Case cases[] = {
        {"nothing to tell", {}, {}, ""},
        {"one missing file",
         {{"/data/gone.scf", {"gone.scf\nCannot find this file."}}},
         {},
         "This file was not opened:\ngone.scf: Cannot find this file."},
        {"a reason that does not name its file",
         {{"/data/a.scf", {"its kind is not known."}}},
         {},
         "This file was not opened:\na.scf: its kind is not known."},
        // The file system names the file in UTF-8; the message in the program's text.
        {"a file named beyond ASCII",
         {{"/J\xC3\xBCrgen/\xC3\xA9.scf", {"\xE9.scf\nCannot find this file."}},
          {"/J\xC3\xBCrgen/\xC3\xB6.abi", {"its kind is not known."}}},
         {},
         "These files were not opened:\n\xE9.scf: Cannot find this file.\n\xF6.abi: its kind is "
         "not known."},
        {"three files, one cancelled by the user, and a notice",
         {{"/data/reads", {"Unable to read from reads, it is a folder."}},
          {"/data/p.twp", {}},
          {"/data/d.ztr", {"The trace file d.ztr is damaged: a chunk cannot be read."}}},
         {"The setup file \"/data/s.ysf\" was read:\nwith defaults."},
         "These files were not opened:\nUnable to read from reads, it is a folder.\nThe "
         "trace file d.ztr is damaged: a chunk cannot be read.\nThe setup file "
         "\"/data/s.ysf\" was read: with defaults."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::HandOverReport report;
        for (const auto& [path, reasons] : c.notOpened) {
            report.NotOpened(path, reasons);
        }
        for (const std::string& notice : c.notices) {
            report.Notice(notice);
        }
        EXPECT_EQ(report.Text(), c.text);
        EXPECT_EQ(report.NotOpenedCount(), static_cast<int>(c.notOpened.size()));
    }
}

}  // namespace
