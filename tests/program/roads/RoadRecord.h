#pragma once

// The random roads' own record of what their user did, by which they judge the program instead
// of by its flags:
// - per window (its kind and object key), each change the user made through it (a letter typed,
//   a row reversed, a consensus edit, peaks called, a viewing option), with what the window held
//   after the last of them; and whether the user made it read-only (an edit question answered
//   read-only or No);
// - per step, every box that came up, the window in front when it came (the window that asks is
//   brought forward), and the reply;
// - per project file, what the project held when it was last written, so that a reopened file
//   is compared with it.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/api/AppShell.h"

class CKyContig;
class CKySeqFrag;
class CKySeqProject;

namespace roads {

struct WindowId {
    app::ObjectWindowKind kind;
    std::int32_t key;
    auto operator<=>(const WindowId&) const = default;
};

std::string WindowIdText(const WindowId& window);

bool StartsWith(const std::string& text, const std::string& start);

// A stamp of the file's writing that differs once it is written again (0 when it is not there).
std::size_t StampOfFile(const std::string& path);

// What a read or contig window shows of its object: a read's bases as the window holds them (its
// recorded operations undone), a contig's consensus and each placed read's row.
struct Content {
    std::string bases;
    std::map<std::int32_t, std::string> rows;
    bool operator==(const Content&) const = default;
};

// What a window would show of the project's object now.
Content ContentOf(const CKySeqFrag& read);
Content ContentOf(const CKyContig& contig);

// The changes the user made through one window that are neither saved nor dropped yet.
struct Changes {
    bool pending = false;
    // A change that its content does not show (a viewing option).
    bool unseen = false;
    Content before;  // what the window held before the first of them
    Content after;   // what the window held after the last change
    // Whether `project` holds them: a read's bases as the window left them; of a contig, each
    // read's row they changed (the consensus follows the rows, and a read's save elsewhere may
    // rewrite a row they did not touch), or its consensus when they changed no row.
    bool HeldBy(const Content& project) const;
};

// One box of a step.
struct Box {
    std::string text;
    char reply = 0;
    std::optional<WindowId> front;  // the window in front as it came
};

// The project as the record keeps it: its reads (name and bases) and contigs (name, consensus,
// rows).
struct ProjectShot {
    std::map<std::int32_t, std::pair<std::string, Content>> reads;
    std::map<std::int32_t, std::pair<std::string, Content>> contigs;
};
ProjectShot ShotOf(const CKySeqProject& project);
// The differences of `reopened` from `saved`, one line each; empty when none.
std::vector<std::string> Differences(const ProjectShot& saved, const ProjectShot& reopened);

class RoadRecord {
public:
    // --- Windows ----------------------------------------------------------------------------
    // The user changed the window, which now holds `after` (`unseen`: a change its content does
    // not show).
    void Changed(const WindowId& window, const Content& before, const Content& after,
                 bool unseen = false);
    // The window's changes are saved, dropped by its user's answer or command, or undone.
    void Settled(const WindowId& window);
    const std::map<WindowId, Changes>& Windows() const { return changes_; }
    void MadeReadOnly(const WindowId& window) { readOnly_[window] = true; }
    bool ReadOnlyByUser(const WindowId& window) const;
    // The window's user answered the warning its first edit gives when its read has a
    // functional map.
    void AnsweredMapWarning(const WindowId& window) { mapAnswered_.insert(window); }
    bool MapWarningAnswered(const WindowId& window) const { return mapAnswered_.contains(window); }
    // The window went: what the user made of it goes too.
    void Forget(const WindowId& window);

    // --- The step's boxes --------------------------------------------------------------------
    void BeginStep() { boxes_.clear(); }
    void Shown(Box box) { boxes_.push_back(std::move(box)); }
    const std::vector<Box>& Boxes() const { return boxes_; }
    // The window's own save question, or its lock's, came up in front of it in the step with a
    // reply among `replies`.
    bool AnsweredOwn(const WindowId& window, const std::string& name,
                     const std::string& replies) const;
    // A Cancel to a save question (a window's or the project's): the action did not go ahead.
    bool CancelledSave() const;
    // The project's own question, answered with one of `replies`.
    bool AnsweredProject(const std::string& replies) const;
    bool RevertedProject() const;

    // --- Project files ------------------------------------------------------------------------
    // The file was written in the step with the project as `shot` (nothing: in a way the record
    // could not see what it held).
    void Written(const std::string& path, std::optional<ProjectShot> shot);
    // What the file held when it was last written; nothing when not known.
    const std::optional<ProjectShot>* SavedIn(const std::string& path) const;

private:
    std::map<WindowId, Changes> changes_;
    std::map<WindowId, bool> readOnly_;
    std::set<WindowId> mapAnswered_;
    std::vector<Box> boxes_;
    std::map<std::string, std::optional<ProjectShot>> files_;
};

// Whether the box is a save question or a lock question of a window of the kind with the name.
bool IsQuestionOf(const std::string& text, app::ObjectWindowKind kind, const std::string& name);
// The kind and name a window's save or lock question names; nothing for any other box.
std::optional<std::pair<app::ObjectWindowKind, std::string>> WindowOfQuestion(
    const std::string& text);

}  // namespace roads
