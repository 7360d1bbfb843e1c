/*
 * Answers the calls of the sequencing code from public fields and records what was requested. A
 * test fills the first group of fields, runs the code and then reads the second group. Requests
 * for windows and assemblies are only noted: nothing is opened, closed, assembled or attached, so
 * a test that needs such an effect has to produce it itself.
 */
#pragma once

// A host for tests: settings records the test provides, message boxes with scripted answers,
// and a record of every request made to the document, its windows and the main frame.

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "records/contigwin/ContigViewSettings.h"
#include "sequencing/host/SequencingHost.h"

namespace test_support {

class FakeSequencingHost : public SequencingHost {
public:
    // --- What the test sets ---
    const CAssemblySettings* assemblySettings = nullptr;
    // Borrowed from the test, which must keep the record alive while the host is in use. While it
    // is null the getter throws, so a forgotten setup fails with a clear message.
    const FragViewSettings* fragViewSettings = nullptr;
    ContigViewSettings contigViewSettings;
    // Shared by starting an assembly and attaching its result; a null job gets false whatever is
    // set here.
    bool assemblyAnswer = true;
    std::deque<std::int32_t> messageBoxAnswers;  // answered in order; IdOk when none is left
    std::string mainDataFolder = "/tmp/quorvane-test";

    // --- What the code under test did ---
    std::int32_t modifiedCalls = 0;
    bool documentModified = false;
    // Texts and types are added together, so the same index in both lists belongs to one message
    // box.
    std::vector<std::string> messages;
    std::vector<std::uint32_t> messageTypes;
    // These lists hold plain pointers and own nothing; an entry may be followed only while its
    // object still exists.
    std::vector<const CKyContig*> reloadedContigs;
    std::vector<const CKyContig*> closedContigs;
    std::vector<const CKySeqFrag*> closedFragments;
    std::vector<std::int32_t> editableUpdates;
    std::int32_t mainSetShown = 0;
    std::vector<const CAssemblyJob*> startedJobs;
    std::vector<const CAssemblyJob*> attachedJobs;

    void SetProjectDocModified(bool modified) override {
        ++modifiedCalls;
        documentModified = modified;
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
        // The job is recorded before it is checked, so a null job also appears in the list.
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
        // With two answers queued, a third box gets IdOk, so code that asks more often than
        // expected does not stop the test; the recorded messages show the extra box.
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

}  // namespace test_support
