/*
 * Connects pastes and drops to the project session and to the file system. SessionFileSink asks
 * the session for its document on each call instead of keeping it, so a project opened or replaced
 * between two files is picked up. The two free functions supply file recognition and the drop
 * file.
 */
#include "explorer/ProjectDrops.h"

#include <cstdio>

#include "app/model/PrivateFolder.h"
#include "app/model/ProjectDocument.h"
#include "uikit/model/FileSpec.h"

using app::DropFileNames;
using app::FileRecognitionProbes;
using app::MakeDropFileNames;
using app::ProjectSession;
using app::SniffFileType;

namespace explorer {

// Null means that no project was open and none could be made. The document is asked for again
// after NewProject, because the first answer was null.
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

std::optional<std::string> SessionFileSink::UnreadableText(const std::string& path) const {
    return uikit::CWyvFileSpec(path, uikit::wyvFileTypeNone).UnreadableText();
}

// The probes are taken by value and copied into the returned function, so clearing the question
// leaves the caller's probes alone and the function may outlive them.
FileSniffer DropFileSniffer(FileRecognitionProbes probes) {
    probes.confirmRawText = nullptr;
    return [probes](const std::string& path) { return SniffFileType(path, true, probes); };
}

platform::Result<std::string> WriteObjectsDropFile(CKySeqProject& project,
                                                   const std::vector<CObjInfo>& objects,
                                                   int exportFormat,
                                                   const std::string& privateFolder) {
    std::vector<std::string> names;
    for (const CObjInfo& object : objects) {
        names.push_back(object.m_name);
    }
    // The names come first because they settle the path to write to; if this fails, no write is
    // attempted.
    const platform::Result<DropFileNames> made =
        MakeDropFileNames(names, exportFormat, privateFolder);
    if (!made) {
        return platform::Failure{made.reason()};
    }
    const platform::Status written =
        WriteDropFile(project, objects, exportFormat, made.value().Path());
    if (!written) {
        std::remove(made.value().folder.c_str());
        return platform::Failure{written.reason()};
    }
    return made.value().Path();
}

}  // namespace explorer
