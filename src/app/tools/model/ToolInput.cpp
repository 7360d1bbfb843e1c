/*
 * Decides whether a tool's command is enabled for the active window and, once the tool is chosen,
 * writes its input files and builds the launch. Both jobs start from the rule of the tool's input
 * type and mostly from CollectToolInput, which turns a context into a set of molecules. The
 * enabling tests only count contigs, while Plan has their consensus fragments made, lets Prepare
 * write the set and puts the resulting strings into the command line. Plan does not run the
 * enabling test, so Prepare checks the input again. The open project is asked for at each use and
 * not stored.
 */
#include "app/tools/model/ToolInput.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <exception>

#include "moldata/genetics/SequenceHelpers.h"
#include "moldata/model/KyMol.h"
#include "moldata/model/SiteLetters.h"
#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"
#include "platform/DiskFile.h"
#include "platform/Windows1252.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"

namespace app {

namespace {

using Check = ToolInputRule::Check;
using Prepare = ToolInputRule::Prepare;

std::int32_t KindOf(const CKyMol& molecule) {
    return molecule.IsProtein() ? toolKindProtein : toolKindNucleotide;
}

bool IsAssemblySet(const ToolContext& context) {
    return context.kind == ToolContext::Kind::explorer && context.currentSet &&
           context.currentSet->GetType() == objAssembly;
}

// The rule's kind, with the current kind resolved.
std::int32_t RuleKind(const ToolInputRule& rule, bool protein) {
    // Resolved to the input's own kind, toolKindCurrent fits whichever molecule is given and never
    // calls for a translation.
    if (rule.kind == toolKindCurrent) {
        return protein ? toolKindProtein : toolKindNucleotide;
    }
    return rule.kind;
}

bool CountFits(const ToolInputRule& rule, std::int32_t count) {
    // A maximum of 0 means no upper limit: 2 and 0 accept two or more, 2 and 2 accept exactly two.
    return count >= rule.minimum && (rule.maximum == 0 || count <= rule.maximum);
}

// Writes with a line stream; the reason on failure, with the file abandoned.
platform::Status WriteStream(const std::string& path,
                             const std::function<void(CKyStream&)>& write) {
    CKyStream stream;
    if (!stream.Open(path, CKyFile::modeCreate | CKyFile::modeWrite)) {
        return platform::Failure{"The file " + platform::TextOfFileName(path) +
                                 " cannot be written."};
    }
    try {
        write(stream);
        // Close stays inside the try so that an exception it throws is reported as a write failure
        // too.
        stream.Close();
    } catch (const std::exception& error) {
        stream.Abort();
        return platform::Failure{"The file " + platform::TextOfFileName(path) +
                                 " cannot be written: " + error.what()};
    }
    return platform::Done{};
}

}  // namespace

std::optional<ToolInputSet> CollectToolInput(const ToolContext& context, CKySeqProject* project,
                                             ConsensusMaking making) {
    if (project == nullptr) {
        return std::nullopt;
    }
    ToolInputSet set;
    // The kind is overwritten with each molecule, so a mixed selection is judged by its last one.
    const auto add = [&set](CKyMol* molecule) {
        set.molecules.push_back(molecule);
        ++set.count;
        set.kind = KindOf(*molecule);
    };
    // A contig gives its consensus, a nucleotide.
    const auto addConsensus = [&](const CKyContig& contig) {
        // Only the count and kind change here, so Last() can be null although Count() is not 0.
        // Code that works on a counted set must rely on Count() and kind.
        if (making == ConsensusMaking::countOnly) {
            ++set.count;
            set.kind = toolKindNucleotide;
            return;
        }
        // The set owns the new fragment and molecules points at the same object, so the set must
        // live until the input is written. Moving the set keeps the pointer valid, since the
        // fragment itself stays where it is.
        set.created.push_back(contig.CreateConsensusFragment(*project));
        add(set.created.back().get());
    };
    switch (context.kind) {
        case ToolContext::Kind::fragmentWindow:
            if (context.fragment == nullptr) {
                return std::nullopt;
            }
            add(context.fragment);
            // A -1 at either end means no selection. The ends may come in either order: 9 and 4
            // become 4 to 9, the last position included.
            if (context.selectionStart >= 0 && context.selectionEnd >= 0) {
                set.selectionStart = std::min(context.selectionStart, context.selectionEnd);
                set.selectionEnd = std::max(context.selectionStart, context.selectionEnd);
                set.hasSelection = true;
            }
            return set;
        case ToolContext::Kind::contigWindow: {
            if (context.contig == nullptr) {
                return std::nullopt;
            }
            addConsensus(*context.contig);
            if (context.selectionStart >= 0 && context.selectionEnd >= 0) {
                const std::int32_t first = std::min(context.selectionStart, context.selectionEnd);
                const std::int32_t last = std::max(context.selectionStart, context.selectionEnd);
                // The window selects columns with gaps counted, so both ends are converted to
                // ungapped positions. The end is one below the converted last column: if both
                // columns convert to 12, the range is 12 to 11, which is empty, and no selection
                // is offered.
                set.selectionStart = context.contig->GappedToUngapped(first);
                set.selectionEnd = context.contig->GappedToUngapped(last) - 1;
                set.hasSelection = set.selectionEnd >= set.selectionStart;
            }
            return set;
        }
        case ToolContext::Kind::explorer:
            // Nothing selected gives an empty set rather than no set, so a rule with
            // Check::anyInput still passes in IsToolEnabled.
            if (context.selection.empty()) {
                return set;
            }
            for (const CObjInfo& object : context.selection) {
                // Objects are looked up by their id as text. One that the project does not find,
                // or that is neither a fragment nor a contig, is passed over and the rest still
                // count.
                const std::string id = std::to_string(object.m_id);
                switch (object.GetType()) {
                    case objFragment:
                    case objFragmentInContig:
                    case objFragmentUnassembled:
                    case objFragmentNotParticipated:
                        if (CKySeqFrag* fragment = project->FindFragmentById(id, true)) {
                            add(fragment);
                        }
                        break;
                    case objContig:
                    case objContigItem:
                        if (const CKyContig* contig = project->FindContigById(id)) {
                            addConsensus(*contig);
                        }
                        break;
                    default:
                        break;
                }
            }
            if (set.Count() == 0) {
                return std::nullopt;
            }
            return set;
        case ToolContext::Kind::none:
            break;
    }
    return std::nullopt;
}

// The project is fetched through the callback at each use, so one opened or closed later is
// noticed. The callback must hold a target, since calling an empty std::function throws. Only a
// reference to the user is kept, so that object must outlive this one.
SequenceTools::SequenceTools(std::function<CKySeqProject*()> project, std::string inputFolder,
                             ToolUser& user)
    : project_(std::move(project)), inputFolder_(std::move(inputFolder)), user_(user) {}

bool SequenceTools::HasOpenData() const {
    return project_() != nullptr;
}

bool SequenceTools::IsProteinInput(const ToolContext& context) const {
    const std::optional<ToolInputSet> set =
        CollectToolInput(context, project_(), ConsensusMaking::countOnly);
    return set && set->Count() > 0 && set->kind == toolKindProtein;
}

bool SequenceTools::Check(const ToolInputRule& rule, const ToolContext& context,
                          const ToolInputSet& set) const {
    // The input's kind is read by way of Count() and not Last(), which is null when only contigs
    // were counted.
    const std::int32_t kind = RuleKind(rule, set.Count() > 0 && set.kind == toolKindProtein);
    switch (rule.check) {
        case Check::always:
            return true;
        case Check::oneSequence:
            // A nucleotide also passes for a protein rule that allows translation, and Prepare
            // then translates it. A protein for a nucleotide rule fails.
            return set.Count() == 1 && (set.kind == kind || (rule.translationAllowed &&
                                                             set.kind == toolKindNucleotide &&
                                                             kind == toolKindProtein));
        case Check::oneItem:
            return set.Count() == 1;
        case Check::anyInput:
            return true;
        case Check::assembly:
            return IsAssemblySet(context);
        case Check::molecules:
            return set.Count() > 0 && CountFits(rule, set.Count()) && set.kind == kind;
        case Check::never:
            return false;
    }
    return false;
}

bool SequenceTools::IsToolEnabled(const ToolContext& context, std::int32_t inputType) const {
    const std::optional<ToolInputRule> rule = InputRuleFor(inputType);
    if (!rule) {
        return false;
    }
    // This check and the assembly one are answered before collecting, because CollectToolInput
    // gives nothing when no project is open or the selection names no fragment or contig, and that
    // would disable the tool.
    if (rule->check == Check::always) {
        return true;
    }
    if (rule->check == Check::assembly) {
        return IsAssemblySet(context);
    }
    const std::optional<ToolInputSet> set =
        CollectToolInput(context, project_(), ConsensusMaking::countOnly);
    return set && Check(*rule, context, *set);
}

bool SequenceTools::IsCommandEnabled(const ToolContext& context, const CToolData& tool) const {
    // Input type 0 needs no project. Type 7 has the same rule in InputRuleFor but still requires
    // one here.
    if (tool.m_inputType == 0) {
        return true;
    }
    return HasOpenData() && IsToolEnabled(context, tool.m_inputType);
}

platform::Result<std::string> SequenceTools::NewInputFile(const std::string& stem) const {
    std::string pattern = inputFolder_ + "/" + stem + "-XXXXXX.txt";
    // mkstemps replaces the six X in place and creates the file, so the name is already taken when
    // it is returned. The 4 is the length of the suffix .txt and must change with it. The
    // descriptor is not needed further, because the writers open the file by its path.
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) {
        return platform::Failure{"No input file can be made in " + inputFolder_ + "."};
    }
    ::close(fd);
    return pattern;
}

platform::Status SequenceTools::WriteMoleculeList(const std::vector<CKyMol*>& molecules, int format,
                                                  const std::string& path) const {
    if (molecules.empty()) {
        return platform::Failure{"There is nothing to write."};
    }
    return WriteStream(path, [&](CKyStream& stream) {
        for (CKyMol* molecule : molecules) {
            // The stored length and the text are separate fields and can disagree. Such a molecule
            // is skipped and the loop goes on, without turning the result into a failure.
            if (static_cast<std::int32_t>(molecule->m_sequence.size()) != molecule->m_length) {
                user_.ShowWarning("Inconsistent data found in " + molecule->m_name +
                                  ": molecule's length differs from the sequence length. The "
                                  "molecule won't be exported.");
                continue;
            }
            switch (format) {
                case 1:
                    molecule->WriteGenBank(stream, 2, 2);
                    break;
                case 2:
                    molecule->WriteEMBL(stream, 2, 2);
                    break;
                case 3:
                    molecule->WriteFASTA(stream, 2, 2);
                    break;
                case 4:
                    molecule->WriteNumberedSequence(stream, 2, 2);
                    break;
                default:
                    molecule->WriteRawSequence(stream, 2, 2);
                    break;
            }
        }
    });
}

// Writes the input the rule asks for and returns the strings for the command line: 0 is the file,
// 1 a name where there is one, 2 and 3 the chosen range. Nothing is returned when the input does
// not fit, the user cancels or writing fails.
std::optional<ToolSubstitutions> SequenceTools::Prepare(const ToolInputRule& rule,
                                                        const ToolContext& context,
                                                        ToolInputSet& set,
                                                        std::vector<std::string>& files) const {
    ToolSubstitutions strings;
    const bool protein = set.Last() != nullptr && set.kind == toolKindProtein;
    const std::int32_t kind = RuleKind(rule, protein);
    const auto newFile = [&](const std::string& stem) -> std::optional<std::string> {
        platform::Result<std::string> file = NewInputFile(stem);
        if (!file) {
            user_.ShowWarning(file.reason());
            return std::nullopt;
        }
        // The path is recorded before anything is written to it, so after a later failure the
        // caller still finds it in the plan's inputFiles and can remove the file.
        files.push_back(file.value());
        return file.value();
    };

    switch (rule.prepare) {
        case Prepare::nothing:
            return strings;
        case Prepare::never:
            return std::nullopt;
        case Prepare::sequence: {
            CKyMol* molecule = set.Last();
            if (molecule == nullptr) {
                return std::nullopt;
            }
            const bool translate = set.kind == toolKindNucleotide && kind == toolKindProtein;
            if (set.kind != kind && !translate) {
                return std::nullopt;
            }
            // The user is asked before the file is made, so cancelling leaves no file behind.
            const std::optional<SequenceChoice> choice =
                user_.ChooseSequence({set.kind == toolKindProtein, translate, set.hasSelection});
            if (!choice) {
                return std::nullopt;
            }
            const std::optional<std::string> file = newFile(rule.fasta ? "_fasta" : "_seq");
            if (!file) {
                return std::nullopt;
            }
            std::uint32_t start = 0;
            auto end = static_cast<std::uint32_t>(molecule->m_sequence.size());
            if (choice->selectionOnly && set.hasSelection) {
                start = static_cast<std::uint32_t>(set.selectionStart);
                // The set's last position is included while WriteSequenceFile excludes its end,
                // hence the + 1. A selection of 4 to 9 gives 4 and 10, which is six letters, and
                // strings 2 and 3 carry the same numbers. Without a selection they stay unset.
                end = static_cast<std::uint32_t>(set.selectionEnd) + 1;
                strings[2] = std::to_string(start);
                strings[3] = std::to_string(end);
            }
            const platform::Status written = WriteSequenceFile(
                *molecule, *file, start, end, translate, choice->complementary, rule.fasta);
            if (!written) {
                user_.ShowWarning("Cannot prepare input sequence");
                return std::nullopt;
            }
            strings[0] = *file;
            strings[1] = molecule->m_name;
            return strings;
        }
        case Prepare::genBank:
        case Prepare::embl: {
            // Unlike the sequence case, these formats have no translation step, so the kind must
            // match exactly.
            if (set.Count() != 1 || set.kind != kind) {
                return std::nullopt;
            }
            const bool genBank = rule.prepare == Prepare::genBank;
            const std::optional<std::string> file = newFile(genBank ? "_molgbk" : "_molembl");
            if (!file) {
                return std::nullopt;
            }
            CKyMol* molecule = set.Last();
            const platform::Status written = WriteStream(*file, [&](CKyStream& stream) {
                if (genBank) {
                    molecule->WriteGenBank(stream, 2, 2);
                } else {
                    molecule->WriteEMBL(stream, 2, 2);
                }
            });
            if (!written) {
                user_.ShowWarning(written.reason());
                return std::nullopt;
            }
            strings[0] = *file;
            strings[1] = molecule->m_name;
            return strings;
        }
        case Prepare::fastaList:
        case Prepare::genBankList:
        case Prepare::emblList: {
            // The same test as Check::molecules, repeated on the set that now holds the consensus
            // fragments.
            if (set.Count() == 0 || !CountFits(rule, set.Count()) || set.kind != kind) {
                return std::nullopt;
            }
            const int format = rule.prepare == Prepare::genBankList ? 1
                               : rule.prepare == Prepare::emblList  ? 2
                                                                    : 3;
            const std::optional<std::string> file = newFile(format == 1   ? "_molgbk"
                                                            : format == 2 ? "_molembl"
                                                                          : "_fasta");
            if (!file) {
                return std::nullopt;
            }
            const platform::Status written = WriteMoleculeList(set.molecules, format, *file);
            if (!written) {
                user_.ShowWarning(written.reason());
                return std::nullopt;
            }
            strings[0] = *file;
            return strings;
        }
        case Prepare::document: {
            CKySeqProject* project = project_();
            // A molecule is required although the whole project is written, because the name of
            // the last one is handed over with the file.
            if (set.Last() == nullptr || project == nullptr) {
                return std::nullopt;
            }
            const std::optional<std::string> file = newFile("_doc");
            if (!file) {
                return std::nullopt;
            }
            // A copy of the project for the tool: the document keeps its file, its name and
            // its modified flag.
            try {
                SaveProjectFile(*file, *project);
            } catch (const std::exception&) {
                user_.ShowWarning("Cannot prepare input document");
                return std::nullopt;
            }
            strings[0] = *file;
            strings[1] = set.Last()->m_name;
            return strings;
        }
        case Prepare::exchange: {
            CKySeqProject* project = project_();
            if (!IsAssemblySet(context) || project == nullptr) {
                return std::nullopt;
            }
            const CAssemblyTree* node = project->FindAssemblyByName(context.currentSet->m_name);
            if (node == nullptr) {
                return std::nullopt;
            }
            const std::optional<std::string> file = newFile("_seq");
            if (!file) {
                return std::nullopt;
            }
            try {
                platform::SafeFileWriter out(*file);
                bool exported = false;
                {
                    // The inner block destroys the archive before Commit, so nothing more can go
                    // through it once the writer is committed. If the export reports false, the
                    // function returns without committing.
                    CRhArchive ar(out, CRhArchive::store);
                    exported = project->ExportToExchange(node, ar);
                }
                if (!exported) {
                    return std::nullopt;
                }
                out.Commit();
            } catch (const std::exception&) {
                return std::nullopt;
            }
            strings[0] = *file;
            strings[1] = context.currentSet->m_name;
            return strings;
        }
    }
    return std::nullopt;
}

ToolPlan SequenceTools::Plan(const ToolContext& context, const CToolData& tool,
                             const ToolFolders& folders) const {
    // A plan starts out declined, so returning it early tells the caller there is nothing to run.
    // Files recorded before a refusal are returned in it too.
    ToolPlan plan;
    const std::optional<ToolInputRule> rule = InputRuleFor(tool.m_inputType);
    if (!rule || (tool.m_inputType != 0 && !HasOpenData())) {
        return plan;
    }
    ToolSubstitutions strings;
    bool protein = false;
    if (rule->prepare != Prepare::nothing) {
        std::optional<ToolInputSet> set = CollectToolInput(context, project_());
        // An exchange file comes from the set the explorer shows, not from the selected molecules,
        // so missing input is replaced by an empty set instead of ending the plan.
        if (!set && rule->prepare != Prepare::exchange) {
            return plan;
        }
        ToolInputSet none;
        ToolInputSet& input = set ? *set : none;
        protein = input.Last() != nullptr && input.kind == toolKindProtein;
        std::optional<ToolSubstitutions> prepared = Prepare(*rule, context, input, plan.inputFiles);
        if (!prepared) {
            return plan;
        }
        strings = std::move(*prepared);
    } else {
        protein = IsProteinInput(context);
    }
    // Set after the prepared strings are moved in, which would otherwise replace it. Without any
    // input the answer is na.
    strings[5] = protein ? "aa" : "na";

    platform::Result<ToolLaunch> launch = PlanToolLaunch(
        tool.m_target, tool.m_runKind, BuildToolArguments(tool.m_command, strings), folders);
    if (!launch) {
        plan.state = ToolPlan::State::failed;
        plan.message = launch.reason();
        return plan;
    }
    plan.state = ToolPlan::State::ready;
    plan.launch = std::move(launch.value());
    return plan;
}

platform::Status WriteSequenceFile(const CKyMol& molecule, const std::string& path,
                                   std::uint32_t start, std::uint32_t end, bool translate,
                                   bool reverse, bool fasta) {
    const std::string& sequence = molecule.m_sequence;
    std::string text;
    // A start above the end joins the tail of the sequence to its head: with 10 letters, 8 and 3
    // give the last two letters followed by the first three.
    if (start > end) {
        if (start >= sequence.size() || end > sequence.size()) {
            return platform::Failure{"The range lies outside the sequence."};
        }
        text = sequence.substr(start) + sequence.substr(0, end);
    } else {
        // Testing the end is enough, as start is not above it. Without the test, substr would
        // silently shorten the range or throw.
        if (end > sequence.size()) {
            return platform::Failure{"The range lies outside the sequence."};
        }
        text = sequence.substr(start, end - start);
    }
    if (text.empty()) {
        return platform::Failure{"The range is empty."};
    }
    if (reverse) {
        // The strand is turned before translating, so that the protein is read from the
        // complementary strand. AACG is reversed to GCAA and then complemented to CGTT.
        std::reverse(text.begin(), text.end());
        for (char& c : text) {
            c = ComplementBaseLetter(c);
        }
    }
    if (translate) {
        text = TranslateSequence(text);
    }
    // The title line is added last so that neither the complement nor the translation touches it.
    if (fasta) {
        text = ">" + molecule.m_name + "\n" + text;
    }
    try {
        platform::SafeFileWriter out(path);
        out.Write(text.data(), text.size());
        out.Commit();
    } catch (const std::exception& error) {
        return platform::Failure{"The file " + platform::TextOfFileName(path) +
                                 " cannot be written: " + error.what()};
    }
    return platform::Done{};
}

}  // namespace app
