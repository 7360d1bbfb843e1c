#pragma once

// Recognition of the files handed to the program by their content, never by their extension:
// project, assembly setup and exchange documents by their first line, trace files by their first
// bytes (the trace library's probe for the formats it reads), sequence files by the sequence-file
// detector, and raw nucleotide text line by line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sequencing/project/DocumentFileType.h"

namespace app {

// What recognition asks of the world outside the file.
struct FileRecognitionProbes {
    // The trace library's type of the file (its trace types count: SCF, ABI, ALF, CTF, ZTR, and
    // experiment files that are no EMBL entries); nothing when the library cannot be asked.
    // Default: the trace library's reader program.
    std::function<std::optional<std::int32_t>(const std::string& path)> traceLibraryType;
    // Interactive recognition only: asks the user whether a file nothing recognised is to be
    // imported as raw sequence text. Default: no one to ask, so no.
    std::function<bool(const std::string& path)> confirmRawText;
};

// The probes of the running program.
FileRecognitionProbes DefaultFileRecognitionProbes();

// Classifies the file. The probes run in a fixed order and the first that matches decides:
// project, assembly setup, ABIF, the trace library, raw nucleotide text, exchange document,
// sequence-file formats. A file that nothing recognises is raw text when not `interactive`
// (the open operation then refuses it), and raw text only when the user confirms otherwise; an
// empty file or one of binary data is not offered. A file that cannot be opened or read is
// docTypeUnknown.
DocumentFileType SniffFileType(const std::string& path, bool interactive,
                               const FileRecognitionProbes& probes);
inline DocumentFileType SniffFileType(const std::string& path, bool interactive) {
    return SniffFileType(path, interactive, DefaultFileRecognitionProbes());
}

// Whether SniffFileType takes the file for a project or an exchange document, the two types that
// open as the project: told by the first line alone, without the other probes.
bool OpensAsProject(const std::string& path);

// The name of a type for messages and tables ("project", "GenBank", ...).
const char* FileContentTypeName(DocumentFileType type);

}  // namespace app
