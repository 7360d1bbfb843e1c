#pragma once

// An application shell for tests: an id counter, settings records the test provides, message
// boxes with scripted answers, and a record of every request made to the main frame.

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/AppServices.h"
#include "contigwin/core/ContigViewSettings.h"
#include "platform/Profile.h"
#include "sequencing/project/KySeqProject.h"

namespace test_support {

class FakeAppServices : public AppServices {
public:
    // --- What the test sets ---
    CKySeqProject* project = nullptr;
    bool projectOpen = true;        // without a project every id is 0
    std::int32_t lastObjectId = 0;  // the counter without a project; the first id drawn is 1
    const CAssemblySettings* assemblySettings = nullptr;
    const FragViewSettings* fragViewSettings = nullptr;
    ContigViewSettings contigViewSettings;
    bool assemblyAnswer = true;
    std::deque<std::int32_t> messageBoxAnswers;  // answered in order; IdOk when none is left
    std::string mainDataFolder = "/tmp/quorvane-test";

    // --- What the code under test did ---
    std::int32_t modifiedCalls = 0;
    bool documentModified = false;
    std::vector<std::string> messages;
    std::vector<std::uint32_t> messageTypes;
    std::vector<const CKyContig*> reloadedContigs;
    std::vector<const CKyContig*> closedContigs;
    std::vector<const CKySeqFrag*> closedFragments;
    std::vector<std::int32_t> editableUpdates;
    std::int32_t mainSetShown = 0;
    std::vector<const CAssemblyJob*> startedJobs;
    std::vector<const CAssemblyJob*> attachedJobs;

    CKySeqProject* GetProject() override { return project; }
    void SetProjectDocModified(bool modified) override {
        ++modifiedCalls;
        documentModified = modified;
    }
    // The project's counter when the test set a project, else the fake's own.
    std::int32_t GetNextObjectId() override {
        if (!projectOpen) {
            return 0;
        }
        return project != nullptr ? project->NextObjectId() : ++lastObjectId;
    }

    const CAssemblySettings& GetAssemblySettings() const override {
        if (assemblySettings == nullptr) {
            throw std::logic_error("the test set no assembly settings");
        }
        return *assemblySettings;
    }
    const FragViewSettings& GetFragViewSettings() const override {
        if (fragViewSettings == nullptr) {
            throw std::logic_error("the test set no fragment viewer settings");
        }
        return *fragViewSettings;
    }
    const ContigViewSettings& GetContigViewSettings() const override { return contigViewSettings; }

    bool StartAssemblyThread(CAssemblyJob* job) override {
        startedJobs.push_back(job);
        return job != nullptr && assemblyAnswer;
    }
    bool AttachAssemblyResult(CAssemblyJob* job) override {
        attachedJobs.push_back(job);
        return job != nullptr && assemblyAnswer;
    }
    void ReloadContigWindow(CKyContig* contig) override { reloadedContigs.push_back(contig); }
    void CloseContigWindow(CKyContig* contig) override { closedContigs.push_back(contig); }
    void CloseFragmentWindow(CKySeqFrag* fragment) override { closedFragments.push_back(fragment); }
    void UpdateFragmentEditable(std::int32_t key) override { editableUpdates.push_back(key); }
    void ShowMainSet() override { ++mainSetShown; }

    std::int32_t TwMessageBox(const std::string& text, std::uint32_t type,
                              std::uint32_t /*helpId*/) override {
        messages.push_back(text);
        messageTypes.push_back(type);
        if (messageBoxAnswers.empty()) {
            return IdOk;
        }
        const std::int32_t answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    }
    std::string GetMainDataFolder() const override { return mainDataFolder; }
    platform::Profile& GetProfile() override { return profile; }

    platform::MemoryProfile profile;
};

// Sets the services for the lifetime of the object and puts back what was set before.
class ScopedAppServices {
public:
    explicit ScopedAppServices(AppServices& services)
        : previous_(HasAppServices() ? &GetAppServices() : nullptr) {
        SetAppServices(&services);
    }
    ~ScopedAppServices() { SetAppServices(previous_); }
    ScopedAppServices(const ScopedAppServices&) = delete;
    ScopedAppServices& operator=(const ScopedAppServices&) = delete;

private:
    AppServices* previous_;
};

}  // namespace test_support
