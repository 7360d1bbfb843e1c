#pragma once

// The base row's edit guards: before the first change of a fragment that belongs to assemblies,
// or that has a functional map, the user is asked whether editing may go on; the answer may be
// locked. The guard state is (permission, locked): (1, any) edits go ahead, (0, 0) the next
// edit asks, (0, 1) every edit is refused with a beep. An action outside the row's window (a
// tool at work on its read) holds the row apart from that state: while it holds, every edit is
// refused with a beep, and when it ends the row asks or edits as it did before, or as the
// permission set meanwhile says.

#include <cstdint>
#include <string>

namespace baserow {

class RowEditHost;
class RowEditView;

// Which row asks: a fragment row or the consensus row of a contig window, or the fragment
// window's row (any other value).
enum class EditContextKind : std::int32_t {
    kFragmentWindow = 0,
    kContigFragment = 2,
    kContigConsensus = 3,
};

// The assembly question and the object word of its read-only box for a context kind.
struct AssemblyQuestion {
    std::string text;
    std::string objectWord;
};
AssemblyQuestion AssemblyQuestionFor(std::int32_t contextKind);

// The warning shown once before the first edit of a fragment with features.
extern const char* const kFeatureMapWarning;

class EditGuards {
public:
    void SetPermission(std::int32_t permission, bool lock);
    // The permission in force: 0 while an outside action holds the row.
    std::int32_t GetPermission() const { return m_outside_lock ? 0 : m_permission; }
    // Editing may still happen: no outside action holds the row, and the permission is 1 or the
    // answer is not locked.
    bool IsEditAllowed() const { return !m_outside_lock && (m_permission == 1 || !m_locked); }
    // An outside action holds the row, or lets it go; the permission and the answer's lock stay
    // as they are under the hold.
    void SetOutsideLock(bool locked) { m_outside_lock = locked; }

    // The assembly question, asked when the permission is 0 and the answer is not locked; the
    // answer goes to the second notify window when it allows or is locked.
    std::int32_t ConfirmAssemblyEdit(RowEditHost& host, RowEditView& view,
                                     std::int32_t contextKind);
    // The feature-map warning, at most once while the permission is not 0.
    std::int32_t ConfirmFeatureMapEdit(RowEditHost& host, bool hasFeatures);
    // Both, the second only when the first allows.
    bool ConfirmEdit(RowEditHost& host, RowEditView& view, std::int32_t contextKind,
                     bool hasFeatures);

private:
    void ReportPermission(RowEditHost& host) const;

    std::int32_t m_permission = 1;
    bool m_locked = false;
    bool m_feature_warning_shown = false;
    bool m_outside_lock = false;
};

}  // namespace baserow
