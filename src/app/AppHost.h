#pragma once

// What the sequencing core asks of the program (SequencingHost), answered by the application.
// The core may call from worker threads (trimming and secondary-peak runs write into the
// project's fragments there): such calls never touch a window or the document from the worker.
// They become calls queued to the GUI thread that carry keys (a fragment key, a contig id, the
// project's generation), never pointers into the project, and a message box waits for the
// user's answer on the GUI thread.

#include <QObject>
#include <functional>

#include "sequencing/host/SequencingHost.h"

namespace app {

class SequenceApp;

class AppHost final : public SequencingHost {
public:
    // Made on the GUI thread, which then owns it.
    explicit AppHost(SequenceApp& application);

    const CAssemblySettings& GetAssemblySettings() const override;
    const FragViewSettings& GetFragViewSettings() const override;
    const ContigViewSettings& GetContigViewSettings() const override;

    void SetProjectDocModified(bool modified) override;
    void ReloadContigWindow(CKyContig* contig) override;
    void CloseContigWindow(CKyContig* contig) override;
    bool ConfirmWindowReach(const WindowReach& reach) override;
    void CloseFragmentWindow(CKySeqFrag* fragment) override;
    void UpdateFragmentEditable(std::int32_t key) override;
    void ShowMainSet() override;

    bool StartAssemblyThread(CAssemblyJob* job) override;
    bool AttachAssemblyResult(CAssemblyJob* job) override;

    std::int32_t TwMessageBox(const std::string& text, std::uint32_t type,
                              std::uint32_t helpId = 0) override;
    std::string GetMainDataFolder() const override;
    platform::Profile& GetProfile() override;

private:
    bool OnGuiThread() const;
    // Runs the call on the GUI thread: now when called there, else queued.
    void OnGui(std::function<void()> call);

    SequenceApp& application_;
    QObject gui_;  // lives on the GUI thread; queued calls run in its thread
};

}  // namespace app
