#pragma once

// The program's data for its tools: what the active top-level frame offers (the explorer's
// selection, or the sequence of a fragment or contig window), whether a tool's command is
// enabled for it, and the input files a tool gets, written into the user's private folder
// under names no one else can take or foresee.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/model/ToolCommandLine.h"
#include "app/tools/model/ToolData.h"
#include "app/tools/model/ToolInputRules.h"
#include "records/explorer/ObjInfo.h"

class CKyContig;
class CKyMol;
class CKySeqFrag;
class CKySeqProject;

namespace app {

// What the active top-level frame gives a tool.
struct ToolContext {
    enum class Kind { none, explorer, fragmentWindow, contigWindow };
    Kind kind = Kind::none;
    // The explorer: the selected objects and the set it shows.
    std::vector<CObjInfo> selection;
    std::optional<CObjInfo> currentSet;
    // A fragment window's working fragment, or a contig window's working contig, with the
    // window's selection (a fragment's base positions, a contig's columns); -1 when none.
    CKySeqFrag* fragment = nullptr;
    const CKyContig* contig = nullptr;
    std::int32_t selectionStart = -1;
    std::int32_t selectionEnd = -1;
};

// The molecules a context gives, in order.
struct ToolInputSet {
    std::vector<CKyMol*> molecules;                    // not owned
    std::vector<std::unique_ptr<CKySeqFrag>> created;  // consensus fragments made for the tool
    std::int32_t count = 0;                            // the molecules given, listed or not
    std::int32_t kind = toolKindNucleotide;            // of the last molecule
    std::int32_t selectionStart = -1;                  // ungapped positions
    std::int32_t selectionEnd = -1;
    bool hasSelection = false;

    std::int32_t Count() const { return count; }
    CKyMol* Last() const { return molecules.empty() ? nullptr : molecules.back(); }
};

// Whether collecting a context's input makes the consensus of each contig it gives (to write
// for a tool), or only counts it as a nucleotide (to decide whether a tool is enabled, as often
// as the menus are brought up to date).
enum class ConsensusMaking { make, countOnly };

// The input of the context in the project; nothing when the context gives none (the explorer
// gives an empty set when nothing is selected, and nothing when its selection names no
// fragment or contig).
std::optional<ToolInputSet> CollectToolInput(const ToolContext& context, CKySeqProject* project,
                                             ConsensusMaking making = ConsensusMaking::make);

// The user's answer in the "Sequence Data" dialog.
struct SequenceChoice {
    bool selectionOnly = false;
    bool complementary = false;
};
struct SequenceChoiceRequest {
    bool protein = false;       // the molecule's kind is protein
    bool translate = false;     // a nucleotide goes to a protein tool
    bool hasSelection = false;  // "Selection Only" is offered (and preselected)
};

// Where preparing input reaches the user.
class ToolUser {
public:
    virtual ~ToolUser() = default;
    // The range and strand of a sequence; nothing when the user cancelled.
    virtual std::optional<SequenceChoice> ChooseSequence(const SequenceChoiceRequest& request) = 0;
    // A warning ("Cannot prepare input sequence", a molecule left out of a list).
    virtual void ShowWarning(const std::string& text) = 0;
};

// How a chosen tool comes to be started.
struct ToolPlan {
    enum class State {
        declined,  // nothing to run: no input, wrong input, or the user cancelled
        failed,    // the message says why (the user is to be told)
        ready,     // start `launch`
    };
    State state = State::declined;
    std::string message;
    ToolLaunch launch;
    std::vector<std::string> inputFiles;  // written for this run
};

// The tools' side of the program: enabling and input preparation over the open project.
class SequenceTools {
public:
    // `project` answers the open project (null while none is open); input files go into
    // `inputFolder`, which must be private to the user.
    SequenceTools(std::function<CKySeqProject*()> project, std::string inputFolder, ToolUser& user);

    // A project is open.
    bool HasOpenData() const;
    // The input of the context is a protein.
    bool IsProteinInput(const ToolContext& context) const;
    // Whether a tool of the input type is enabled in the context.
    bool IsToolEnabled(const ToolContext& context, std::int32_t inputType) const;
    // Whether the command of the tool is enabled: input type 0 always, any other while a
    // project is open and the input type's test passes.
    bool IsCommandEnabled(const ToolContext& context, const CToolData& tool) const;

    // Prepares the tool's input and its command line.
    ToolPlan Plan(const ToolContext& context, const CToolData& tool,
                  const ToolFolders& folders) const;

    // The molecules written one after the other in the format (1 GenBank, 2 EMBL, 3 FASTA,
    // 4 numbered, 5 raw) to the path; a molecule whose text is not as long as it says is left
    // out with a warning. The reason when the file cannot be written.
    platform::Status WriteMoleculeList(const std::vector<CKyMol*>& molecules, int format,
                                       const std::string& path) const;

private:
    bool Check(const ToolInputRule& rule, const ToolContext& context,
               const ToolInputSet& set) const;
    std::optional<ToolSubstitutions> Prepare(const ToolInputRule& rule, const ToolContext& context,
                                             ToolInputSet& set,
                                             std::vector<std::string>& files) const;
    // A new file of the stem in the input folder; the reason when none can be made.
    platform::Result<std::string> NewInputFile(const std::string& stem) const;

    std::function<CKySeqProject*()> project_;
    std::string inputFolder_;
    ToolUser& user_;
};

// The part of the molecule's sequence from `start` up to `end` (excluded; with start above end
// across the origin), reverse-complemented and translated as asked, as raw text or as FASTA
// text (a ">name" line first); written without a line end. False for an empty range or a file
// that cannot be written.
platform::Status WriteSequenceFile(const CKyMol& molecule, const std::string& path,
                                   std::uint32_t start, std::uint32_t end, bool translate,
                                   bool reverse, bool fasta);

}  // namespace app
