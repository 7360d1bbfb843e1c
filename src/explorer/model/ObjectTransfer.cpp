#include "explorer/model/ObjectTransfer.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>

#include "app/model/PrivateFolder.h"
#include "app/model/ProjectDocument.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerShell.h"
#include "moldata/stream/KyStream.h"
#include "platform/Exception.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqFragList.h"
#include "sequencing/project/KySeqProject.h"

namespace {

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Reason(const FragmentFileImport& report, const std::string& fallback) {
    if (!report.error.empty()) {
        return report.error;
    }
    if (report.ending != seqReadNoMore) {
        return "it cannot be read (line " + std::to_string(report.line) + ").";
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

// Reads the whole sequence file first and adds its fragments only when every entry was read.
// The reason when nothing was added.
std::string ImportWholeSequenceFile(DroppedFileSink& sink, DocumentFileType type,
                                    const std::string& path, const std::string& unnamed) {
    CKySeqProject* project = sink.ProjectForImport();
    if (project == nullptr) {
        return "there is no project to import into.";
    }
    CKySeqProject::FragmentList fragments;
    const FragmentFileImport report = project->ImportSequenceFile(type, path, fragments);
    if (!report.ok() || fragments.empty()) {
        return Reason(report, "it holds no sequence.");
    }
    for (auto& fragment : fragments) {
        // Plain sequence text carries no name of its own.
        if (fragment->m_name.empty() || type == docTypeRawText) {
            fragment->m_name = unnamed;
        }
        if (!project->AddFragment(std::move(fragment))) {
            sink.ProjectChanged();
            return "the project refused one of its fragments.";
        }
    }
    sink.ProjectChanged();
    return {};
}

// The reason when the file was not imported; empty on success.
std::string ImportOneFile(DroppedFileSink& sink, const std::string& path,
                          const FileRecognitionProbes& probes) {
    const DocumentFileType type = SniffFileType(path, true, probes);
    switch (type) {
        case docTypeProject:
        case docTypeExchange:
        case docTypeAssemblySetup:
            return sink.OpenFile(path) ? std::string() : "it was not opened.";
        case docTypeAbif:
        case docTypeOtherTrace: {
            CKySeqProject* project = sink.ProjectForImport();
            if (project == nullptr) {
                return "there is no project to import into.";
            }
            // A trace file is read whole before its one fragment joins the project.
            const FragmentFileImport report = project->ImportFragmentFile(type, path);
            if (report.imported == 0) {
                return Reason(report, "it cannot be read.");
            }
            sink.ProjectChanged();
            return {};
        }
        default:
            if (IsSequenceFileType(type)) {
                return ImportWholeSequenceFile(sink, type, path, FileName(path));
            }
            return "its kind is not recognised.";
    }
}

FileRecognitionProbes WithoutQuestions(FileRecognitionProbes probes) {
    // Nobody is asked whether an unrecognised file is raw text: it is refused.
    probes.confirmRawText = nullptr;
    return probes;
}

}  // namespace

platform::Result<WrittenDropFile> WriteDropFile(CKySeqProject& project,
                                                const std::vector<CObjInfo>& objects,
                                                int exportFormat,
                                                const std::string& privateFolder) {
    std::vector<std::string> names;
    for (const CObjInfo& object : objects) {
        names.push_back(object.m_name);
    }
    const platform::Result<DropFileNames> made =
        MakeDropFileNames(names, exportFormat, privateFolder);
    if (!made) {
        return platform::Failure{made.reason()};
    }
    const DropFileNames& drop = made.value();
    const SequenceExportFormat format =
        exportFormat == exportEmbl ? exportEmbl
                                   : (exportFormat == exportFasta ? exportFasta : exportGenBank);
    const auto discard = [&drop](const std::string& reason) -> platform::Result<WrittenDropFile> {
        std::remove(drop.Path().c_str());
        std::remove(drop.folder.c_str());
        return platform::Failure{reason};
    };
    CKyStream stream;
    if (!stream.Open(drop.Path(), CKyFile::modeCreate | CKyFile::modeWrite)) {
        return discard("The file " + drop.Path() + " cannot be written.");
    }
    for (const CObjInfo& object : objects) {
        const platform::Status written = project.ExportToStream(format, object, stream);
        if (!written.ok()) {
            stream.Abort();
            return discard(written.reason());
        }
    }
    try {
        stream.Close();
    } catch (const CException& e) {
        return discard("The file " + drop.Path() + " cannot be written: " + e.GetErrorMessage());
    }
    return WrittenDropFile{drop.Path(), drop.title};
}

bool PasteObjectBlock(ExplorerShell& shell, const ObjectExchangeBlock& block,
                      const ExchangeToken& token, std::int32_t position) {
    if (!block.IsFrom(token) || block.objects.empty()) {
        return false;
    }
    return AddObjectsToExplorerFolder(shell, position, block.objects, false);
}

CKySeqProject* SessionFileSink::ProjectForImport() {
    if (session_.GetDocument() == nullptr && !session_.NewProject()) {
        return nullptr;
    }
    return session_.GetDocument() != nullptr ? &session_.GetDocument()->Project() : nullptr;
}

bool SessionFileSink::OpenFile(const std::string& path) {
    const ProjectSession::Opened opened = session_.OpenDocumentFile(path);
    return opened == ProjectSession::Opened::project || opened == ProjectSession::Opened::settings;
}

void SessionFileSink::ProjectChanged() {
    if (session_.GetDocument() != nullptr) {
        session_.GetDocument()->SetModifiedFlag(true);
    }
}

std::string DroppedImport::Report() const {
    if (failures.empty()) {
        return {};
    }
    std::string text =
        failures.size() == 1 ? "This file was not imported:" : "These files were not imported:";
    for (const std::string& line : failures) {
        text += "\n" + line;
    }
    return text;
}

DroppedImport ImportDroppedFiles(DroppedFileSink& sink, const std::vector<std::string>& paths,
                                 const FileRecognitionProbes& probes) {
    const FileRecognitionProbes quiet = WithoutQuestions(probes);
    DroppedImport outcome;
    for (const std::string& path : paths) {
        std::string reason;
        try {
            reason = ImportOneFile(sink, path, quiet);
        } catch (const std::exception& e) {
            reason = std::string("reading it failed: ") + e.what();
        }
        if (reason.empty()) {
            ++outcome.imported;
        } else {
            outcome.failures.push_back(FileName(path) + ": " + reason);
        }
    }
    return outcome;
}

DroppedImport ImportSequenceText(DroppedFileSink& sink, const std::string& text,
                                 const std::string& scratchFolder,
                                 const FileRecognitionProbes& probes) {
    static constexpr const char* kTextName = "Pasted sequence";
    DroppedImport outcome;
    const std::string path = scratchFolder + "/" + kTextName + ".txt";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!file.good()) {
            outcome.failures.push_back(std::string(kTextName) + ": it cannot be written out.");
            return outcome;
        }
    }
    std::string reason;
    try {
        const DocumentFileType type = SniffFileType(path, true, WithoutQuestions(probes));
        reason = IsSequenceFileType(type) ? ImportWholeSequenceFile(sink, type, path, kTextName)
                                          : "the text is not a sequence.";
    } catch (const std::exception& e) {
        reason = std::string("reading it failed: ") + e.what();
    }
    std::remove(path.c_str());
    if (reason.empty()) {
        ++outcome.imported;
    } else {
        outcome.failures.push_back(std::string(kTextName) + ": " + reason);
    }
    return outcome;
}
