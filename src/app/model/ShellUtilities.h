#pragma once

// Small functions of the application shell that other windows call: rounding (RoundToInt, from
// the sequencing utilities), the date and time text of information panes and reports, the base
// name of a path as a title, whether two paths name one file, and the messages of the molecule-file
// readers and of fragment imports.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/Time.h"
#include "sequencing/util/Utilities.h"

class CKyStream;
struct FragmentFileImport;

namespace app {

// "hh:mm AM" or "hh:mm PM" of the local time, then " Month dd, yyyy"; empty for an invalid time.
std::string FormatDateTime(platform::CTime time);

// The file name of the path without its folder and its extension (a leading dot starts no
// extension), as the program's text: "Project" for ".../Project.twp".
std::string GetFileBaseName(std::string_view path);

// Whether the two paths name one file, both there (neither empty).
bool SameFile(const std::string& a, const std::string& b);

// The message of a molecule reader's answer `code` (SeqReadResult) on the file; "%s" is the
// file's name and extension, "%d" the line.
std::string FormatMoleculeReadError(std::string_view fileName, int line, int code);
// The same for the reader's stream.
std::string FormatMoleculeReadError(const CKyStream& reader, int line, int code);
// What the user is told of an import of the file at `path`, one line each: the protein entries
// it refused, by name (a protein is no read), and why it failed or the reader's error that
// ended it early; nothing when every entry of the whole file was read.
std::optional<std::string> ImportProblem(const platform::Result<FragmentFileImport>& import,
                                         std::string_view path);
// What the user is told of an import of the file at `path` that did not fail, one line each:
// features of kinds the program does not know left out, entries shorter or longer than their
// header says, entries without sequence; nothing when there is nothing to tell or it failed.
std::optional<std::string> ImportNotice(const platform::Result<FragmentFileImport>& import,
                                        std::string_view path);

}  // namespace app
