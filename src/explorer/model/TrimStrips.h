#pragma once

// The trimming window's rules without its window: what a read's strip says (its base counts,
// the trimmed sequence as text, the trims), which reads the window lists and which windows it
// locks, when the explorer may start it, and how the checked trims are written into the
// project's fragments on the window's thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "explorer/model/ObjectRules.h"
#include "explorer/model/TrimCalculation.h"
#include "records/explorer/ObjInfo.h"

class CKySeqFrag;
class CKySeqProject;

namespace explorer {

// The two kinds of trimming window.
enum class TrimMode { ends, vector };

// The window's title and the noun of its buttons and label.
const char* TrimWindowTitle(TrimMode mode);
const char* TrimNoun(TrimMode mode);

// "%i good bases, (%i ambigs)" over the whole sequence (gaps count as good).
std::string GoodBasesText(const std::string& sequence);
// "Trim %i bases, (%i ambigs)" for the first (`fivePrime`) or last `count` bases.
std::string TrimBasesText(const std::string& sequence, std::int32_t count, bool fivePrime);

// The trimmed sequence as a strip shows it in `columns` characters: the cut 5' part, the kept
// part and the cut 3' part, each shortened around "..." to fit.
struct TrimStripText {
    std::string left;    // lower case
    std::string middle;  // as in the sequence
    std::string right;   // lower case
};
TrimStripText MakeTrimStripText(const std::string& sequence, TrimCounts counts,
                                std::int32_t columns);

// The explorer's "Trim Selected Fragments ..." commands: the list is active with at least one
// object selected, and the program can open fragment windows (the window shows a read in one).
bool CanStartTrimming(const ObjectCommandContext& scope, bool hasFragmentWindows);

// The project fragments the descriptors name, in order; descriptors of contigs and of objects
// the project does not hold are skipped, and so is a fragment already listed.
std::vector<CKySeqFrag*> FragmentsToTrim(const CKySeqProject& project,
                                         const std::vector<CObjInfo>& selection);

// The ids of the contigs (over all assemblies) that show the fragment: their windows are locked
// together with the fragment's own window.
std::vector<std::int32_t> ContigsShowingFragment(const CKySeqProject& project,
                                                 std::int32_t fragmentKey);

// What applying trims asks of the program; called on the window's thread.
class TrimApplyShell {
public:
    virtual ~TrimApplyShell() = default;
    // The question before trimming a read that belongs to an assembly; true: trim it.
    virtual bool ConfirmTrimAssembled(const std::string& question) = 0;
    // Before the read's assemblies are dismissed with every assembly below them: the open
    // windows of the contigs that go ask about their unsaved edits; false when the user
    // cancelled one (the read is then not trimmed).
    virtual bool ConfirmDismissal(const std::vector<std::int32_t>& contigIds) = 0;
    // Dismisses the assemblies holding the read.
    virtual void DismissAssemblies(const CObjInfo& fragment) = 0;
    // The project fragment with the key was written: an open window of it reloads.
    virtual void FragmentChanged(std::int32_t key) = 0;
    // Once after the last read when any was trimmed: the project is modified and the explorer
    // shows the trimmed reads.
    virtual void ProjectTrimmed() = 0;
};

// One strip's trims as the user left them.
struct StripTrims {
    std::int32_t key = 0;  // the fragment key
    TrimCounts counts;
    bool cut5 = true;  // the 5' box is checked
    bool cut3 = true;  // the 3' box is checked
};

// The question asked before trimming a read of an assembly.
std::string TrimAssembledQuestion(const std::string& name);

// Cuts the checked ends of the fragment: a copy is trimmed (3' end first, the counts clamped to
// the fragment's length as it is now) and the project fragment takes its edits as recorded
// deletions; its modification time becomes now. False when nothing was cut.
bool TrimFragmentEnds(CKySeqFrag& fragment, const StripTrims& trims);

// Applies every strip in order; a read of an assembly is trimmed only when the user agrees and
// the windows of the contigs that go with its assemblies have answered, and its assemblies are
// then dismissed. The number of reads trimmed.
std::int32_t ApplyTrims(CKySeqProject& project, const std::vector<StripTrims>& strips,
                        TrimApplyShell& shell);

}  // namespace explorer
