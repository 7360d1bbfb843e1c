#pragma once

// The explorer's assembly commands, each a function over the objects it acts on, for the
// explorer's assembly command group: assembling the selection (also what dropping fragments on an
// object of the same list does), the assembly setup sheet, dismissing an assembly, turning a
// contig's consensus into a fragment and writing an assembly's summary. When each is enabled
// and what it acts on is in explorer/model/AssemblyCommandRules.h.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/explorer/ObjInfo.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QWidget;

namespace app {
class Application;
}

namespace explorer {

// What an assembly launch did: whether an assembly was added and, then, the name of its set,
// which the explorer shows (with the bar left as it is), refreshing everything and applying the
// set tree's selection.
struct AssemblyLaunchResult {
    bool added = false;
    std::string showSet;
};

// "&Assemble Selected Fragments" over the selection, from the set the explorer shows
// (`setName`, "MAIN" for the main set, of type `setType`): the reads of the selected fragments
// and contigs, each once, are assembled behind the progress dialog with the main frame
// disabled; the new assembly hangs below that set. Nothing happens from a set that is neither
// the main set nor an assembly. When no assembly was added (nothing to assemble, cancelled,
// failed, refused) "No contigs were assembled." is shown, owned by `parent`.
AssemblyLaunchResult AssembleFragments(app::Application& application, QWidget* parent,
                                       const std::vector<CObjInfo>& selection,
                                       const std::string& setName, std::int32_t setType);

// "Assembly &Setup...": the "Assembly setup" sheet over the open project's settings
// block (the application's without a project), with the main frame disabled while it shows.
// OK makes the values shown the project's, in its own block (the project is marked modified
// when they changed), and the application's, which new projects copy; the application's
// settings are then saved. True after OK; Cancel changes nothing.
bool RunAssemblySetup(app::Application& application, QWidget* parent,
                      uikit::FileDialogService& files);

// The question of "D&ismiss Assembly".
std::string DismissAssemblyQuestion(const std::string& assemblyName);

// "D&ismiss Assembly" of the named assembly: on Yes the main frame dismisses it and its
// child assemblies (closing their windows, each with unsaved edits asking its own question
// first) and the project is marked modified; the explorer then shows the main set. True when
// the assembly went.
bool DismissAssembly(app::Application& application, const std::string& assemblyName);

// "Conver&t Contig to Fragment": a new fragment of the contig's consensus without gaps,
// named after the contig (" (2)", " (3)" ... when the name is taken), at the end of the project's
// fragments. Its descriptor in the main set, which the explorer shows with the new fragment
// selected and its name open for editing; nothing when the contig is no longer in the project
// or no fragment could be made.
std::optional<CObjInfo> ConvertContigToFragment(app::Application& application,
                                                const CObjInfo& contig);

// "Assembly S&ummary...": asks for the ".log" file to write the summary of the named
// assembly to, and writes it; a failure is reported. True when written.
bool WriteAssemblySummaryFile(app::Application& application, uikit::FileDialogService& files,
                              const std::string& assemblyName);

}  // namespace explorer
