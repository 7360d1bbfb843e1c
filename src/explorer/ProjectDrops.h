#pragma once

// The application's side of pastes and drops: files go into the application's project session,
// they are recognised by the program's file recognition without asking anyone, and the drop
// file of objects handed to other programs is written in the program's private folder.

#include <optional>
#include <string>
#include <vector>

#include "app/model/FileRecognition.h"
#include "explorer/model/ObjectTransfer.h"
#include "platform/Result.h"

namespace app {
class ProjectSession;
}  // namespace app

namespace explorer {

// The sink over the application's project session: a missing project is made new, project
// files and exchange documents are opened by the session, added fragments mark the document
// modified, a file that cannot be read is told as the program's file dialogs tell it.
class SessionFileSink final : public DroppedFileSink {
public:
    explicit SessionFileSink(app::ProjectSession& session) : session_(session) {}
    CKySeqProject* ProjectForImport() override;
    bool OpenFile(const std::string& path) override;
    void ProjectChanged() override;
    std::optional<std::string> UnreadableText(const std::string& path) const override;

private:
    app::ProjectSession& session_;
};

// Recognition of dropped files: a file that nothing recognises is refused (nobody is asked
// whether it is raw text).
FileSniffer DropFileSniffer(
    app::FileRecognitionProbes probes = app::DefaultFileRecognitionProbes());

// Writes the objects' drop file ("_TarnwickDrop.gb" for GenBank, else ".txt") into a new folder
// of its own inside `privateFolder`; its path, or the reason (nothing is left behind then).
platform::Result<std::string> WriteObjectsDropFile(CKySeqProject& project,
                                                   const std::vector<CObjInfo>& objects,
                                                   int exportFormat,
                                                   const std::string& privateFolder);

}  // namespace explorer
