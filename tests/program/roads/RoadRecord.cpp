/*
 * Records what a user changed in read and contig windows, how the boxes of a step were answered
 * and what each project file held, and answers questions about these. ContentOf reduces a read or
 * contig to plain strings, and ShotOf gathers them for a whole project, so that Differences can
 * compare two states without touching live objects. The box queries search the boxes shown since
 * the last BeginStep, so a step that skips it would still see earlier answers. They recognise a
 * box by its wording alone, through WindowOfQuestion and the text constants, which must therefore
 * match the program's messages exactly.
 */
#include "tests/program/roads/RoadRecord.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"

namespace roads {

namespace {

constexpr const char* kSaveFragment = "Save changes to fragment ";
constexpr const char* kSaveContig = "Save changes to contig ";
// This is also the start of the two texts above, so a match alone does not tell a window's
// question from the project's.
constexpr const char* kSaveAny = "Save changes to ";
constexpr const char* kLockFragment = "The fragment \"";
constexpr const char* kLockContig = "The contig \"";
// Begins with the quotation mark that closes the name, so the name ends where this text is found.
constexpr const char* kLockEnd = "\" was changed and is going to switch to read-only mode";
constexpr const char* kRevertProject = "Are you sure to revert to previously saved copy";

// A box whose reply is still 0 matches no list of letters.
bool Has(const std::string& replies, char reply) {
    return replies.find(reply) != std::string::npos;
}

// The name of a save question after its start: up to the question mark that ends it, before the
// sentence that may follow.
std::string NameOfSaveQuestion(const std::string& text, std::size_t start) {
    // The longer ending is tried first, because a text with a sentence after the question need not
    // end in a question mark. The search runs from the back, so a name may itself hold one: "Save
    // changes to contig A?B?" gives "A?B".
    for (const char* after : {"? All ", "?"}) {
        const std::size_t end = text.rfind(after);
        if (end != std::string::npos && end >= start &&
            (std::string(after) != "?" || end + 1 == text.size())) {
            return text.substr(start, end - start);
        }
    }
    return {};
}

}  // namespace

// Searching backwards from position 0 tests that one place only, so a long text is not scanned. An
// empty start matches every text.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

std::size_t StampOfFile(const std::string& path) {
    // Its time of writing (to the nanosecond) and its size: a file written again differs in one.
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) {
        return 0;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The shift keeps equal hashes of time and size from cancelling to 0. If the size cannot be
    // read, the stamp rests on the time alone.
    return std::hash<std::int64_t>()(written.time_since_epoch().count()) ^
           (std::hash<std::uintmax_t>()(error ? 0 : size) << 1);
}

std::string WindowIdText(const WindowId& window) {
    return std::string(window.kind == app::ObjectWindowKind::fragment ? "read " : "contig ") +
           std::to_string(window.key);
}

Content ContentOf(const CKySeqFrag& read) {
    // What the window takes from the project: the read with its recorded operations undone.
    CKySeqFrag shown;
    // The operations are undone on a copy, so the project's own read keeps its edited state.
    shown.CopyFrom(read);
    if (shown.GetOperationsFlag() != 0) {
        shown.RevertOperations();
    }
    return {shown.m_sequence, {}};
}

Content ContentOf(const CKyContig& contig) {
    Content content{contig.m_consensus, {}};
    for (const auto& placement : contig.m_placements) {
        // A placement whose read is not found gets no row, rather than an empty one.
        if (const CKySeqFrag* row = contig.FindPlacedFragmentByKey(placement->m_key)) {
            content.rows[placement->m_key] = row->m_sequence;
        }
    }
    return content;
}

// Reads are keyed by their key and contigs by their id, gathered from the nodes of the assembly
// tree. A project without a list or a tree gives empty maps, not an error.
ProjectShot ShotOf(const CKySeqProject& project) {
    ProjectShot shot;
    if (const auto* reads = project.GetFragmentList()) {
        for (const auto& read : *reads) {
            shot.reads[read->m_key] = {read->m_name, ContentOf(*read)};
        }
    }
    if (const CAssemblyTree* root = project.GetAssemblyTree()) {
        for (const CAssemblyTree* node : root->CollectNodes(nullptr)) {
            if (const auto* contigs = node->GetContigList()) {
                for (const auto& contig : *contigs) {
                    shot.contigs[contig->GetId()] = {contig->GetName(), ContentOf(*contig)};
                }
            }
        }
    }
    return shot;
}

std::vector<std::string> Differences(const ProjectShot& saved, const ProjectShot& reopened) {
    std::vector<std::string> lines;
    // Each saved object yields at most one line, as the checks exclude one another: one that was
    // both renamed and changed is reported by its name only.
    const auto compare = [&lines](const char* noun, const auto& was, const auto& is) {
        for (const auto& [key, object] : was) {
            const auto found = is.find(key);
            if (found == is.end()) {
                lines.push_back(std::string(noun) + " " + object.first + " (" +
                                std::to_string(key) + ") is missing");
            } else if (found->second.first != object.first) {
                lines.push_back(std::string(noun) + " " + object.first + " is named " +
                                found->second.first);
            } else if (!(found->second.second == object.second)) {
                lines.push_back(std::string(noun) + " " + object.first + " differs");
            }
        }
        // The first loop walks the saved objects only, so additions need this second pass.
        for (const auto& [key, object] : is) {
            if (!was.contains(key)) {
                lines.push_back(std::string(noun) + " " + object.first + " (" +
                                std::to_string(key) + ") was not saved");
            }
        }
    };
    compare("the read", saved.reads, reopened.reads);
    compare("the contig", saved.contigs, reopened.contigs);
    return lines;
}

bool Changes::HeldBy(const Content& project) const {
    // Without rows there is only the sequence to compare, as for a read.
    if (after.rows.empty()) {
        return project.bases == after.bases;
    }
    bool rowChanged = false;
    for (const auto& [key, row] : after.rows) {
        const auto was = before.rows.find(key);
        // A row the user left alone is skipped whatever the project holds. With rows 1 "ACGT" and
        // 2 "GGCC" before, and 1 "ACTT" and 2 "GGCC" after, a project with 1 "ACTT" and 2 "GGAC"
        // still holds the changes.
        if (was != before.rows.end() && was->second == row) {
            continue;
        }
        rowChanged = true;
        const auto held = project.rows.find(key);
        if (held == project.rows.end() || held->second != row) {
            return false;
        }
    }
    // Reaching this point with a changed row means that each changed row matched, so the consensus
    // no longer counts.
    return rowChanged || project.bases == after.bases;
}

void RoadRecord::Changed(const WindowId& window, const Content& before, const Content& after,
                         bool unseen) {
    Changes& changes = changes_[window];
    // Only the first change since the last Settled sets the starting content. Going from "A" to
    // "C" and then to "G" leaves "A" before and "G" after.
    if (!changes.pending) {
        changes.before = before;
    }
    changes.pending = true;
    // Once set, this stays set until the entry is erased, even if later changes are visible ones.
    changes.unseen = changes.unseen || unseen;
    changes.after = after;
}

void RoadRecord::Settled(const WindowId& window) {
    // Erasing the entry makes the next change take a fresh starting content. The read-only and map
    // marks stay, unlike in Forget.
    changes_.erase(window);
}

bool RoadRecord::ReadOnlyByUser(const WindowId& window) const {
    const auto found = readOnly_.find(window);
    return found != readOnly_.end() && found->second;
}

void RoadRecord::Forget(const WindowId& window) {
    changes_.erase(window);
    readOnly_.erase(window);
    mapAnswered_.erase(window);
}

bool RoadRecord::AnsweredOwn(const WindowId& window, const std::string& name,
                             const std::string& replies) const {
    for (const Box& box : boxes_) {
        // One box must meet all three conditions. A box that came with no window in front equals
        // no window and is passed over.
        if (box.front == window && Has(replies, box.reply) &&
            IsQuestionOf(box.text, window.kind, name)) {
            return true;
        }
    }
    return false;
}

bool RoadRecord::CancelledSave() const {
    for (const Box& box : boxes_) {
        // The common start covers fragment, contig and project questions alike; a lock question
        // begins differently and does not count.
        if (box.reply == 'C' && StartsWith(box.text, kSaveAny)) {
            return true;
        }
    }
    return false;
}

bool RoadRecord::AnsweredProject(const std::string& replies) const {
    for (const Box& box : boxes_) {
        // The project's question is the save question that WindowOfQuestion cannot assign to a
        // window.
        if (StartsWith(box.text, kSaveAny) && !WindowOfQuestion(box.text) &&
            Has(replies, box.reply)) {
            return true;
        }
    }
    return false;
}

bool RoadRecord::RevertedProject() const {
    for (const Box& box : boxes_) {
        if (box.reply == 'Y' && StartsWith(box.text, kRevertProject)) {
            return true;
        }
    }
    return false;
}

void RoadRecord::Written(const std::string& path, std::optional<ProjectShot> shot) {
    // Replaces what was known of the path, even with an empty shot, so a stale state is not
    // compared with the newer file.
    files_[path] = std::move(shot);
}

const std::optional<ProjectShot>* RoadRecord::SavedIn(const std::string& path) const {
    const auto found = files_.find(path);
    // A null pointer means no write was recorded; a pointer to an empty optional means the file
    // was written with unknown content. The pointer leads into the map, so a later Written for the
    // same path changes what it shows.
    return found != files_.end() ? &found->second : nullptr;
}

std::optional<std::pair<app::ObjectWindowKind, std::string>> WindowOfQuestion(
    const std::string& text) {
    using Kind = app::ObjectWindowKind;
    if (StartsWith(text, kSaveFragment)) {
        return std::pair{Kind::fragment, NameOfSaveQuestion(text, std::strlen(kSaveFragment))};
    }
    if (StartsWith(text, kSaveContig)) {
        return std::pair{Kind::contig, NameOfSaveQuestion(text, std::strlen(kSaveContig))};
    }
    for (const auto& [start, kind] :
         {std::pair{kLockFragment, Kind::fragment}, std::pair{kLockContig, Kind::contig}}) {
        const std::size_t end = text.find(kLockEnd);
        if (StartsWith(text, start) && end != std::string::npos) {
            // The name lies between the two fixed parts: for a contig the start is 12 characters
            // long, so with the name "C1" the closing mark is at 14 and two characters are taken.
            const std::size_t from = std::strlen(start);
            return std::pair{kind, text.substr(from, end - from)};
        }
    }
    return std::nullopt;
}

bool IsQuestionOf(const std::string& text, app::ObjectWindowKind kind, const std::string& name) {
    const auto asked = WindowOfQuestion(text);
    // The whole name must be equal, so a question about "A1" is not taken for one about "A".
    return asked && asked->first == kind && asked->second == name;
}

}  // namespace roads
