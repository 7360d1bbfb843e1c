#pragma once

// What a paste or a drop does to the project: objects of this run are copied into the main
// fragment set, files from outside are imported through the program's readers with their
// checks, and text from outside is imported as a sequence. Every file is read whole before
// anything joins the project, so a file that cannot be read changes nothing; the files that
// could not be read are named in one report.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "explorer/model/ObjectExchange.h"
#include "sequencing/project/DocumentFileType.h"

class CKySeqProject;
namespace explorer {

class ExplorerShell;

// Whether "&Move Here" is offered for a drag. Moving would copy the objects into the main set
// and then remove them from the assembly they came from; this program does not remove objects
// from an assembly, so a move would only copy and is never offered.
inline bool IsMoveOffered() {
    return false;
}

// Copies the block's objects into the main set before `position` (-1: at the end), as new
// fragments with new keys and copy names; contigs become fragments of their consensus. True
// when the last object was added. A block of another run is not used (false).
bool PasteObjectBlock(ExplorerShell& shell, const ObjectExchangeBlock& block,
                      const ExchangeToken& token, std::int32_t position);

// Writes the objects one after another (fragments as they are, contigs as their consensus) in
// the export format (1 GenBank, 2 EMBL, 3 FASTA) into a new file at `path` (in a folder of the
// program's own); the reason when it could not be written (no file is left behind then).
platform::Status WriteDropFile(CKySeqProject& project, const std::vector<CObjInfo>& objects,
                               int exportFormat, const std::string& path);

// What kind of file a path holds, by its content (the program's file recognition). A file that
// nothing recognises must come back as docTypeUnknown: it is refused, never taken as raw text.
using FileSniffer = std::function<DocumentFileType(const std::string& path)>;

// Where dropped files go.
class DroppedFileSink {
public:
    virtual ~DroppedFileSink() = default;
    // The open project, or a new empty one when none is open; null when none can be had.
    virtual CKySeqProject* ProjectForImport() = 0;
    // Opens a project file or an exchange document as the project, or loads an assembly setup
    // file; false when nothing was opened (the opening reports its own failures).
    virtual bool OpenFile(const std::string& path) = 0;
    // Fragments were added to the project.
    virtual void ProjectChanged() = 0;
    // Why the file at `path` cannot be read at all (it is missing, the user may not read it,
    // it is a folder), told as the program tells file errors, naming the file; nothing when it
    // can be read.
    virtual std::optional<std::string> UnreadableText(const std::string& path) const = 0;
};

// What an import of dropped files or text did.
struct DroppedImport {
    int imported = 0;  // files (or texts) that added fragments or were opened
    // One line per file that was not read: "name: reason", or the file error's own sentence,
    // which names the file, when it could not be read at all.
    std::vector<std::string> failures;
    // One line per imported file that left features of unknown kinds out.
    std::vector<std::string> notices;
    // The import was of text, not of files: a failure is the text's reason alone.
    bool ofText = false;

    // The report for the user: the failures, then the notices; empty when there is neither.
    std::string Report() const;
};

// Imports every path in order by its recognised content: a project file or exchange document
// is opened as the project, an assembly setup file is loaded, trace and sequence files add
// fragments to the project (one made when none is open). A file that cannot be read at all, is
// not recognised, is empty or cannot be read whole is named in the failures and adds nothing.
DroppedImport ImportDroppedFiles(DroppedFileSink& sink, const std::vector<std::string>& paths,
                                 const FileSniffer& sniff);

// Imports text from outside (Windows-1252 bytes) as sequences: it is written to a file in
// `scratchFolder` and read as GenBank, EMBL, FASTA, coded or raw nucleotide text; a fragment
// without a name is called "Pasted sequence". Anything else is refused and changes nothing.
DroppedImport ImportSequenceText(DroppedFileSink& sink, const std::string& text,
                                 const std::string& scratchFolder, const FileSniffer& sniff);

}  // namespace explorer
