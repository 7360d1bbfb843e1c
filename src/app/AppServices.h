#pragma once

// Two small services of the application: the window-free shell code's warnings shown in the
// program's message box, and what the project operations ask of the program (a new project of
// the program, the import of a trace or sequence file with its problems reported, the assembly
// settings replaced from a setup file).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/model/AppMessages.h"
#include "app/model/ProjectDocument.h"

namespace app {

class AppSettings;

}  // namespace app

class SequencingHost;

namespace app {

class TopFrames;

class AppMessages final : public AppMessageSink {
public:
    explicit AppMessages(const TopFrames& frames) : frames_(frames) {}
    void ShowWarning(const std::string& text) override;
    // While `texts` is set, a warning goes into it instead of a box (a step that tells its user
    // once, at its end); null: shown as it comes.
    void GatherInto(std::vector<std::string>* texts) { gathered_ = texts; }

private:
    const TopFrames& frames_;
    std::vector<std::string>* gathered_ = nullptr;
};

class AppProjectServices final : public ProjectServices {
public:
    // `settings` gives the application's settings (they are made at start-up).
    AppProjectServices(SequencingHost& host, AppMessageSink& messages,
                       std::function<AppSettings*()> settings)
        : host_(host), messages_(messages), settings_(std::move(settings)) {}

    std::unique_ptr<CKySeqProject> MakeProject() override;
    bool ImportFragmentFile(CKySeqProject& project, DocumentFileType type,
                            const std::string& path) override;
    bool LoadAssemblySettings(const std::string& path) override;

private:
    SequencingHost& host_;
    AppMessageSink& messages_;
    std::function<AppSettings*()> settings_;
};

}  // namespace app
