/*
 * Small helpers for dates, file names and messages about reading molecule files. ImportProblem and
 * ImportNotice look at the same import result from two sides, errors and remarks, and a caller
 * that wants both asks each in turn. An empty optional from either means there is nothing to show.
 */
#include "app/model/ShellUtilities.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "moldata/model/SeqReadResult.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"
#include "platform/Windows1252.h"
#include "sequencing/project/KySeqProject.h"

namespace app {

std::string FormatDateTime(platform::CTime time) {
    std::tm local{};
    if (!time.GetLocalTm(local)) {
        // A time without a local form gives empty text.
        return {};
    }
    return FormatDateTime(local);
}

// Compares the files on disk, not the spelling, so a symbolic link and its target are the same.
// Two equal paths to a file that does not exist give false, as does an empty path.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::string GetFileBaseName(std::string_view path) {
    std::string name = platform::TitleOfPath(path);
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "reads.ab1.txt" gives "reads.ab1". A dot in first place is
    // part of the name, so ".reads" stays whole.
    if (dot != std::string::npos && dot != 0) {
        name.resize(dot);
    }
    return name;
}

// The line number appears only in the message for illegal characters. Codes without a case fall to
// the last text, so callers check for an error first, as ImportProblem does with ReadToTheEnd.
std::string FormatMoleculeReadError(std::string_view fileName, int line, int code) {
    const std::string file(fileName);
    switch (code) {
        case seqReadNoName:
            return "File " + file + ": No molecule name found";
        case seqReadProteinForNucleic:
            return "File " + file +
                   ": Protein file is indicated while DNA/RNA molecule file is expected";
        case seqReadNucleicForProtein:
            return "File " + file +
                   ": DNA/RNA molecule file is indicated while protein file is expected";
        case seqReadNoSequence:
            return "File " + file + ": No sequence data found";
        case seqReadNotSupported:
            return "Format Not Supported";
        case seqReadDisplayDataFailed:
            return "Failed to read serialized ORVL data";
        case seqReadIllegalCharacter:
            return "Sequence File " + file + ": Contains Illegal Character(s) in Line " +
                   std::to_string(line);
        default:
            return "No error detected!";
    }
}

std::string FormatMoleculeReadError(const CKyStream& reader, int line, int code) {
    return FormatMoleculeReadError(reader.GetFileName(), line, code);
}

std::optional<std::string> ImportProblem(const platform::Result<FragmentFileImport>& import,
                                         std::string_view path) {
    if (!import) {
        return import.reason();
    }
    const FragmentFileImport& report = import.value();
    const std::string file = platform::TitleOfPath(path);
    std::vector<std::string> lines;
    // Refused proteins and an early end are independent, so both can be reported, one per line and
    // the proteins first.
    if (!report.proteins.empty()) {
        lines.push_back(FormatMoleculeReadError(file, report.line, seqReadProteinForNucleic) +
                        ": " + report.ProteinRefusal());
    }
    if (!report.ReadToTheEnd()) {
        lines.push_back(FormatMoleculeReadError(file, report.line, report.ending));
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    return line_text::JoinWith(lines, "\n");
}

std::optional<std::string> ImportNotice(const platform::Result<FragmentFileImport>& import,
                                        std::string_view path) {
    if (!import) {
        // ImportProblem already gives the reason of a failed import, so it is not told twice.
        return std::nullopt;
    }
    const std::vector<std::string> notices = import.value().Notices(platform::TitleOfPath(path));
    if (notices.empty()) {
        return std::nullopt;
    }
    return line_text::JoinWith(notices, "\n");
}

}  // namespace app
