/*
 * Carries sequence objects out of the project into a file and brings pasted blocks, dropped files
 * and text in. An import finds each file's type, hands it to the sink for opening or to the
 * project's readers, and gathers failures and notices in a DroppedImport, from which Report makes
 * the user's text. Reasons steer the flow: in the import helpers an empty string means success,
 * and a missing optional means that nothing more is to be told. Fragments are read into a local
 * list before they join the project, or by the project itself for trace files.
 */
#include "explorer/model/ObjectTransfer.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>

#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerShell.h"
#include "moldata/stream/KyStream.h"
#include "platform/Exception.h"
#include "platform/Windows1252.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqFragList.h"
#include "sequencing/project/KySeqProject.h"

namespace explorer {

namespace {

std::string Reason(const platform::Result<FragmentFileImport>& report,
                   const std::string& fallback) {
    // The value may be read only after this test. The causes then go from the most specific to the
    // caller's fallback: refused proteins, a reading that stopped early, and last a file that
    // simply gave nothing.
    if (!report) {
        return report.reason();
    }
    const FragmentFileImport& read = report.value();
    if (!read.proteins.empty()) {
        return read.ProteinRefusal();
    }
    if (!read.ReadToTheEnd()) {
        return "it cannot be read (line " + std::to_string(read.line) + ").";
    }
    return fallback;
}

bool IsSequenceFileType(DocumentFileType type) {
    switch (type) {
        case docTypeGenBank:
        case docTypeEmbl:
        case docTypeFasta:
        case docTypeRawText:
        case docTypeCodedText:
            return true;
        default:
            return false;
    }
}

// Reads the whole sequence file first and adds its fragments only when it was read to its end;
// a notice of each protein entry it refused and of the features it left out goes to `notices`,
// under the name `unnamed`. The reason when nothing was added.
std::string ImportWholeSequenceFile(DroppedFileSink& sink, DocumentFileType type,
                                    const std::string& path, const std::string& unnamed,
                                    std::vector<std::string>& notices) {
    // Asked for before the reading, because the reader is itself a method of the project.
    CKySeqProject* project = sink.ProjectForImport();
    if (project == nullptr) {
        return "there is no project to import into.";
    }
    CKySeqProject::FragmentList fragments;
    const platform::Result<FragmentFileImport> report =
        project->ImportSequenceFile(type, path, fragments);
    // Up to here the fragments exist only in the local list, so returning drops them and the
    // project gains none. A file read whole but without fragments is a failure too.
    if (!ImportedWhole(report) || fragments.empty()) {
        return Reason(report, "it holds no sequence.");
    }
    for (auto& fragment : fragments) {
        // Plain sequence text carries no name of its own.
        if (fragment->m_name.empty() || type == docTypeRawText) {
            fragment->m_name = unnamed;
        }
        // Takes the fragment over, so it must not be used afterwards. Fragments added before a
        // refusal stay in the project, which is why the sink is told of the change even though a
        // reason is returned.
        if (!project->AddFragment(std::move(fragment))) {
            sink.ProjectChanged();
            return "the project refused one of its fragments.";
        }
    }
    sink.ProjectChanged();
    // Here some fragments did join, so the refused proteins are only a notice; with no fragments
    // the same text becomes the failure through Reason.
    if (!report.value().proteins.empty()) {
        notices.push_back("File " + unnamed + ": " + report.value().ProteinRefusal());
    }
    for (std::string& notice : report.value().Notices(unnamed)) {
        notices.push_back(std::move(notice));
    }
    return {};
}

// The reason when the file was not imported; empty on success. Nothing for a file opened as the
// project (or as the assembly settings) that did not open: the opening told the user why, or the
// user cancelled it in one of its questions, and nothing more is told of it.
std::optional<std::string> ImportOneFile(DroppedFileSink& sink, const std::string& path,
                                         const FileSniffer& sniff,
                                         std::vector<std::string>& notices) {
    const DocumentFileType type = sniff(path);
    switch (type) {
        case docTypeProject:
        case docTypeExchange:
        case docTypeAssemblySetup:
            if (sink.OpenFile(path)) {
                return std::string();
            }
            return std::nullopt;
        case docTypeAbif:
        case docTypeOtherTrace: {
            CKySeqProject* project = sink.ProjectForImport();
            if (project == nullptr) {
                return "there is no project to import into.";
            }
            // A trace file is read whole before its one fragment joins the project.
            const platform::Result<FragmentFileImport> report =
                project->ImportFragmentFile(type, path);
            // A report without an error but with no fragment imported counts as a failure as well.
            if (!report || report.value().imported == 0) {
                return Reason(report, "it cannot be read.");
            }
            sink.ProjectChanged();
            return std::string();
        }
        default:
            // Shares its list of types with ImportSequenceText, so a type added there is accepted
            // from files and from text alike.
            if (IsSequenceFileType(type)) {
                return ImportWholeSequenceFile(sink, type, path, platform::TitleOfPath(path),
                                               notices);
            }
            return "its kind is not recognised.";
    }
}

// A file error's text on the one line the report gives each file ("name: Cannot find this
// file." for the two lines of the file dialogs' wording).
std::string OneLine(std::string text) {
    // "a.txt\nCannot find this file." becomes "a.txt: Cannot find this file."; the replacement
    // holds no newline, so searching on from the same place comes to an end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, ": ");
    }
    return text;
}

}  // namespace

platform::Status WriteDropFile(CKySeqProject& project, const std::vector<CObjInfo>& objects,
                               int exportFormat, const std::string& path) {
    // Any value other than the EMBL and FASTA codes is written as GenBank.
    const SequenceExportFormat format =
        exportFormat == exportEmbl ? exportEmbl
                                   : (exportFormat == exportFasta ? exportFasta : exportGenBank);
    // Used only once the file has been opened for writing; the two earlier refusals return without
    // removing anything.
    const auto discard = [&path](const std::string& reason) -> platform::Status {
        std::remove(path.c_str());
        return platform::Failure{reason};
    };
    if (objects.empty()) {
        return platform::Failure{"There is nothing to write."};
    }
    CKyStream stream;
    if (!stream.Open(path, CKyFile::modeCreate | CKyFile::modeWrite)) {
        return platform::Failure{"The file " + platform::TextOfFileName(path) +
                                 " cannot be written."};
    }
    for (const CObjInfo& object : objects) {
        const platform::Status written = project.ExportToStream(format, object, stream);
        if (!written.ok()) {
            // The stream is given up before the file is removed, since a file still held open may
            // not be deletable. One object that fails discards the whole file, including the
            // objects already written.
            stream.Abort();
            return discard(written.reason());
        }
    }
    // An error can still arise while closing; it is turned into a failure status here, and the
    // file is removed as for a failed object.
    try {
        stream.Close();
    } catch (const CException& e) {
        return discard("The file " + platform::TextOfFileName(path) +
                       " cannot be written: " + e.GetErrorMessage());
    }
    return platform::Done{};
}

bool PasteObjectBlock(ExplorerShell& shell, const ObjectExchangeBlock& block,
                      const ExchangeToken& token, std::int32_t position) {
    if (!block.IsFrom(token) || block.objects.empty()) {
        return false;
    }
    return AddObjectsToExplorerFolder(shell, position, block.objects, false);
}

std::string DroppedImport::Report() const {
    std::string text;
    // For text only the first failure is shown, without a file heading. For files, failures "a: x"
    // and "b: y" give "These files were not imported:" followed by one line each.
    if (ofText && !failures.empty()) {
        text = "The text was not imported: " + failures.front();
    } else if (!failures.empty()) {
        text =
            failures.size() == 1 ? "This file was not imported:" : "These files were not imported:";
        for (const std::string& line : failures) {
            text += "\n" + line;
        }
    }
    for (const std::string& line : notices) {
        // The line break is left out when no failure came first, so a report of notices alone does
        // not start with an empty line.
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

DroppedImport ImportDroppedFiles(DroppedFileSink& sink, const std::vector<std::string>& paths,
                                 const FileSniffer& sniff) {
    DroppedImport outcome;
    for (const std::string& path : paths) {
        if (std::optional<std::string> unreadable = sink.UnreadableText(path)) {
            // This text already names the file, so no title is put before it as is done for the
            // reasons below.
            outcome.failures.push_back(OneLine(std::move(*unreadable)));
            continue;
        }
        std::optional<std::string> reason;
        // The try stands inside the loop so that an exception becomes the failure of this one file
        // and the remaining paths are still imported.
        try {
            reason = ImportOneFile(sink, path, sniff, outcome.notices);
        } catch (const std::exception& e) {
            reason = std::string("reading it failed: ") + e.what();
        }
        // Neither counted as imported nor listed as failed, because the opening has already dealt
        // with the user.
        if (!reason) {
            continue;
        }
        if (reason->empty()) {
            ++outcome.imported;
        } else {
            outcome.failures.push_back(platform::TitleOfPath(path) + ": " + *reason);
        }
    }
    return outcome;
}

DroppedImport ImportSequenceText(DroppedFileSink& sink, const std::string& text,
                                 const std::string& scratchFolder, const FileSniffer& sniff) {
    // Serves both as the scratch file's name and as the name given to fragments that have none.
    static constexpr const char* kTextName = "Pasted sequence";
    DroppedImport outcome;
    outcome.ofText = true;
    const std::string path = scratchFolder + "/" + kTextName + ".txt";
    {
        // Binary mode keeps the line ends exactly as they came, and the enclosing block closes the
        // file, writing out its buffer, before it is sniffed and read.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!file.good()) {
            outcome.failures.push_back("it cannot be written out for reading.");
            return outcome;
        }
    }
    std::string reason;
    try {
        const DocumentFileType type = sniff(path);
        // Only sequence types go on, so text recognised as a project or a setup file is refused
        // rather than opened.
        reason = IsSequenceFileType(type)
                     ? ImportWholeSequenceFile(sink, type, path, kTextName, outcome.notices)
                     : "it is not a sequence.";
    } catch (const std::exception& e) {
        reason = std::string("reading it failed: ") + e.what();
    }
    // Placed after the catch, so the scratch file is removed after a standard exception as well as
    // after a normal reading.
    std::remove(path.c_str());
    if (reason.empty()) {
        ++outcome.imported;
    } else {
        outcome.failures.push_back(std::move(reason));
    }
    return outcome;
}

}  // namespace explorer
