// The checks after every step of a road, by the road's own record of what its user did.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>

#include "app/SequenceApp.h"
#include "app/model/ProjectDocument.h"
#include "baserow/EditableSequence.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/program/roads/RoadWalker.h"

namespace roads {

namespace {

constexpr const char* kRevertRead = "Your changes in fragment data will be lost.";

}  // namespace

void Walker::NoteChange(const WindowId& window, const Content& before, bool unseen) {
    if (WindowOf(window) == nullptr) {
        return;
    }
    const Content after = ContentIn(window);
    if (unseen || !(after == before)) {
        record_.Changed(window, before, after, unseen);
    }
}

void Walker::Check() {
    // The explorer paints what the project holds now.
    if (explorer_ != nullptr) {
        explorer_->grab();
    }
    CheckChanges();
    CheckNamesAndContents();
    CheckFiles();
    CheckTyping();
}

void Walker::CheckChanges() {
    const bool toolStep = step_.act == Act::tool;
    // The project that a Yes saved into was replaced by another file's in the step: what the
    // Yes saved is in that file (the record of the files holds it), not in the project open now.
    const app::ProjectDocument* document = App().GetProjectDoc();
    const bool otherFile = document != nullptr && document->GetPathName() != pathBefore_ &&
                           (App().Session().GetGeneration() != generation_ || restarted_);
    const std::map<WindowId, Changes> changes = record_.Windows();
    for (const auto& [window, change] : changes) {
        QWidget* frame = WindowOf(window);
        const std::string now = frame != nullptr ? NameIn(window) : std::string();
        // The window's question names its object as the object was named when it asked: before
        // a rename in the step, or after it.
        std::string was = now;
        for (const auto& [seen, name] : before_) {
            if (seen == window) {
                was = name;
            }
        }
        const std::string& name = now.empty() ? was : now;
        const auto answered = [this, id = window, &was, &now](const char* replies) {
            return record_.AnsweredOwn(id, was, replies) || record_.AnsweredOwn(id, now, replies);
        };
        // The window's own Save (Ctrl+S) in the step.
        const bool ownSave =
            (step_.act == Act::saveRead || step_.act == Act::saveContig) && !step_.keys.empty() &&
            step_.keys[0] == window.key &&
            (step_.act == Act::saveRead) == (window.kind == app::ObjectWindowKind::fragment);
        const std::string label = "the window of " + name + " (" + WindowIdText(window) + ")";
        if (frame != nullptr && frame->windowTitle().endsWith(" *")) {
            if (!change.unseen && !(ContentIn(window) == change.after)) {
                ADD_FAILURE() << label << " shows \"*\" but not what its user's changes left";
            }
            continue;
        }
        CKySeqProject* project = Project();
        std::optional<Content> inProject;
        if (project != nullptr && window.kind == app::ObjectWindowKind::fragment) {
            if (const CKySeqFrag* read = project->FindFragmentByKey(window.key)) {
                inProject = ContentOf(*read);
            }
        } else if (project != nullptr) {
            if (const CKyContig* contig = project->FindContigById(std::to_string(window.key))) {
                inProject = ContentOf(*contig);
            }
        }
        // A Cancel stops the action: no answer excuses a loss then. (A tool skips only the
        // object whose lock's question was cancelled.)
        const bool cancelled = toolStep ? answered("C") : record_.CancelledSave();
        // What the project cannot show (a viewing option) is taken as saved by the window's own
        // save: its Save, or its Yes in an action that went ahead.
        const bool savedWhole = ownSave || (answered("Y") && !cancelled);
        if (inProject && (!change.unseen || savedWhole) && change.HeldBy(*inProject)) {
            // Saved, or undone back to what the project holds.
            record_.Settled(window);
            if (frame == nullptr) {
                record_.Forget(window);
            }
            continue;
        }
        bool excused = false;
        if (!cancelled) {
            if (answered("N") || record_.RevertedProject()) {
                excused = true;
            } else if (answered("Y")) {
                // A Yes saved them: they are in the project, unless its object left it since,
                // the project's own No dropped them, a tool worked on what the Yes saved, or the
                // project was replaced by another file's.
                excused = !inProject || record_.AnsweredProject("N") || toolStep || otherFile;
                if (!excused) {
                    ADD_FAILURE() << label << " was answered Yes, but its changes are not in the "
                                  << "project";
                    excused = true;
                }
            } else if (step_.act == Act::revertRead && !step_.keys.empty() &&
                       step_.keys[0] == window.key &&
                       window.kind == app::ObjectWindowKind::fragment) {
                for (const Box& box : record_.Boxes()) {
                    excused = excused || (StartsWith(box.text, kRevertRead) && box.reply == 'Y');
                }
            }
        }
        if (!excused) {
            ADD_FAILURE() << "the changes of " << label << " went without its question"
                          << (cancelled ? ", although a Cancel stopped the action" : "")
                          << (frame != nullptr ? " (it is open without \"*\")" : "");
        }
        record_.Settled(window);
        if (frame == nullptr) {
            record_.Forget(window);
        }
    }
    // A window that went takes what its user made of it.
    for (const auto& [window, name] : before_) {
        if (WindowOf(window) == nullptr) {
            record_.Forget(window);
        }
    }
}

void Walker::CheckNamesAndContents() {
    CKySeqProject* project = Project();
    if (project == nullptr) {
        EXPECT_TRUE(OpenWindows().empty()) << "a window stayed after its project closed";
        return;
    }
    for (const WindowId& window : OpenWindows()) {
        QWidget* frame = WindowOf(window);
        const std::string title = frame->windowTitle().toStdString();
        const std::string name = NameIn(window);
        std::optional<Content> shown;
        std::string projectName;
        if (window.kind == app::ObjectWindowKind::fragment) {
            if (const CKySeqFrag* read = project->FindFragmentByKey(window.key)) {
                shown = ContentOf(*read);
                projectName = read->m_name;
            }
        } else if (const CKyContig* contig = project->FindContigById(std::to_string(window.key))) {
            shown = ContentOf(*contig);
            projectName = contig->GetName();
        }
        if (!shown) {
            ADD_FAILURE() << "the window " << title << " shows an object the project lacks";
            continue;
        }
        if (!StartsWith(title, name + " ") && title != name) {
            ADD_FAILURE() << "the window " << title << " is titled otherwise than its object "
                          << name;
        }
        const auto changes = record_.Windows().find(window);
        if (changes != record_.Windows().end() || title.ends_with(" *")) {
            continue;
        }
        if (name != projectName) {
            ADD_FAILURE() << "the window " << title << " names its object " << name
                          << ", which the project names " << projectName;
        }
        if (!(ContentIn(window) == *shown)) {
            ADD_FAILURE() << "the window " << title
                          << " does not show its object as the project holds it";
        }
    }
}

void Walker::CheckFiles() {
    app::ProjectDocument* document = App().GetProjectDoc();
    const std::uint64_t generation = App().Session().GetGeneration();
    for (auto& [path, hash] : fileStamps_) {
        const std::size_t now = StampOfFile(path);
        if (now != hash) {
            hash = now;
            // The record saw what was written when the project's own Yes took a project that
            // no window's Yes was to change; otherwise it cannot tell.
            record_.Written(path, pendingShot_);
        }
    }
    pendingShot_.reset();
    if (document != nullptr && (generation != generation_ || restarted_)) {
        // A project opened again: its file holds what it held when it was written.
        const std::string& path = document->GetPathName();
        const std::optional<ProjectShot>* saved = record_.SavedIn(path);
        if (saved != nullptr && saved->has_value()) {
            for (const std::string& line : Differences(**saved, ShotOf(*Project()))) {
                ADD_FAILURE() << "the project opened again from " << path << ": " << line;
            }
        }
        record_.Written(path, ShotOf(*Project()));
        if (!fileStamps_.contains(path)) {
            fileStamps_[path] = StampOfFile(path);
        }
    }
    generation_ = generation;
    restarted_ = false;
}

void Walker::CheckTyping() {
    for (const WindowId& window : OpenWindows()) {
        QWidget* frame = WindowOf(window);
        auto* child = qobject_cast<QMdiSubWindow*>(frame->parentWidget());
        if ((child != nullptr && child->isMinimized()) || record_.ReadOnlyByUser(window)) {
            continue;
        }
        if (!ProbeTyping(window)) {
            ADD_FAILURE() << "the window " << frame->windowTitle().toStdString()
                          << " refuses a letter without its edit question";
        }
    }
}

bool Walker::ProbeTyping(const WindowId& window) {
    // A letter typed, after No to the edit question that may come (which leaves the window
    // asking as before), or undone at once: the window is left as it was.
    QWidget* frame = WindowOf(window);
    const Content before = ContentIn(window);
    Activate(*frame);
    probing_ = true;
    probeQuestions_ = 0;
    if (auto* read = dynamic_cast<fragwin::CFragmentFrame*>(frame)) {
        auto* chrom = dynamic_cast<fragwin::CFragmentChromoView*>(read->ChromPane());
        // The first edit of a read with a functional map asks about the map, once: a question
        // the user's own typing is to meet, not the try's.
        const bool mapAsks =
            !read->Document().Fragment().m_features.empty() && !record_.MapWarningAnswered(window);
        if (chrom == nullptr || chrom->Window()->BaseRow() == nullptr || mapAsks) {
            probing_ = false;
            return true;
        }
        read->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
        // A letter inserted, which always changes the read.
        chrom->SetSelection(-1, -1);
        chrom->SetCaret(1);
        chrom->Window()->BaseRow()->setFocus();
        QTest::keyClick(read->window()->windowHandle(), Qt::Key_A);
    } else if (auto* contig = dynamic_cast<contigwin::CContigFrame*>(frame)) {
        contigwin::CContigAlignmentView& pane = contig->Alignment();
        if (pane.FragmentLanes().empty()) {
            probing_ = false;
            return true;
        }
        contigwin::ContigRowLane* lane = pane.FragmentLanes().front();
        contig->ActivatePane(contigwin::ContigView::Pane::alignment);
        pane.GetCtrl()->SelectPane(lane, 0, true);
        const int column = lane->GetStart() + 1;
        pane.SetSelection(column, column, false);
        QTest::keyClick(&pane, Qt::Key_A);
    }
    probing_ = false;
    if (record_.ReadOnlyByUser(window)) {
        return true;  // its first letter brought the map's warning, answered No
    }
    const bool asked = probeQuestions_ > 0;
    const bool took = !(ContentIn(window) == before);
    if (took) {
        QTest::keyClick(frame->window()->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        if (!(ContentIn(window) == before)) {
            ADD_FAILURE() << "the letter typed to try the window " << NameIn(window)
                          << " could not be undone";
        }
    }
    return asked || took;
}

}  // namespace roads
