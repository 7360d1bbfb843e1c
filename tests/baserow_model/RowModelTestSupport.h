#pragma once

// A base row without a window for the model's tests: a real read as its fragment, notify
// windows that keep what they hear, a host whose answers the test sets, and a view that keeps
// the selection and the caret.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "baserow/model/RowEditHost.h"
#include "baserow/model/RowEditView.h"
#include "baserow/model/RowEditor.h"
#include "baserow/model/RowKeys.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "tests/support/NoticeLog.h"

namespace row_test {

// Reads of the test data the suites edit.
inline constexpr const char* kForwardRead = "mutations/000256_11cF.scf";
inline constexpr const char* kReverseRead = "mutations/000310_11cR.scf";
inline constexpr const char* kGuardRead = "mutations/000416_11cF.scf";
inline constexpr const char* kAbiRead = "abi/310.ab1";
// The flags of a fragment row in a contig window: gap mode, "-" from Space, block moves.
inline constexpr std::int32_t kContigRowFlags = 0x39;

// Loads a read of the test data ("mutations/000256_11cF.scf", "abi/310.ab1") as the program
// does, with its base map built.
std::unique_ptr<CKySeqFrag> LoadRead(const std::string& relativePath);

using NoticeLog = test_support::NoticeLog;
using Heard = test_support::HeardNotice;

class FakeHost : public baserow::RowEditHost {
public:
    explicit FakeHost(std::unique_ptr<CKySeqFrag> read) : fragment(std::move(read)) {}

    CKySeqFrag* GetMolecule() const override { return fragment.get(); }
    platform::MessageSink* GetNotifyWindow() const override { return &frame; }
    platform::MessageSink* GetSecondNotifyWindow() const override { return &view; }
    notices::WindowId GetSenderId() const override { return 7; }
    void ShiftTrailingBlanks(std::int32_t delta) override {
        trailingBlanks += delta;
        ++blankShifts;
    }
    void SetEditsModified(bool modified) override { editsModified = modified; }
    baserow::AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                            const std::string& objectWord) override {
        questions.push_back(question + "|" + objectWord);
        return assemblyAnswer;
    }
    bool AskFeatureMapEdit(const std::string& text) override {
        questions.push_back(text);
        return featureAnswer;
    }
    void Beep() override { ++beeps; }
    std::int32_t GetUndoLevel() const override { return undoLevel; }

    std::unique_ptr<CKySeqFrag> fragment;
    mutable NoticeLog frame;
    mutable NoticeLog view;
    std::int32_t trailingBlanks = 0;
    std::int32_t blankShifts = 0;  // how often the trace was laid out for its blanks
    bool editsModified = false;
    baserow::AssemblyAnswer assemblyAnswer;
    bool featureAnswer = true;
    std::vector<std::string> questions;
    std::int32_t beeps = 0;
    std::int32_t undoLevel = 100;
};

class FakeView : public baserow::RowEditView {
public:
    baserow::RowSelection GetSelection() const override { return selection; }
    void SetSelection(std::int32_t anchor, std::int32_t end, bool, bool) override {
        selection = {anchor >= 0 && end >= 0, anchor < 0 || end < 0 ? -1 : anchor,
                     anchor < 0 || end < 0 ? -1 : end};
    }
    std::int32_t GetCaretPos() const override { return caret; }
    baserow::CaretSide GetCaretSide() const override { return side; }
    void SetCaretPos(std::int32_t gap, baserow::CaretSide s) override {
        caret = gap < 0 ? 0 : gap;
        side = s;
    }
    void EnsureBaseVisible(std::int32_t) override {}
    bool IsBaseVisible(std::int32_t) const override { return true; }
    void ScrollOneBase() override {}
    void SetDragRightwards(bool rightwards) override { dragRightwards = rightwards; }
    void InvalidateRow() override {}
    void InvalidateBase(std::int32_t) override {}
    void InvalidateMovedRange(std::int32_t, std::int32_t, std::int32_t) override {}
    void LeaveMouseModes() override { ++mouseModesLeft; }

    baserow::RowSelection selection;
    std::int32_t caret = 0;
    baserow::CaretSide side = baserow::CaretSide::kBefore;
    bool dragRightwards = true;
    std::int32_t mouseModesLeft = 0;
};

// A row on a read: host, view and editor.
struct Row {
    // A row in gap mode (flag 0x8) has its trace resampled to the contig grid.
    explicit Row(const std::string& read, std::int32_t flags = baserow::kDefaultRowEditFlags);

    CKySeqFrag& Fragment() const { return *host.fragment; }
    const std::string& Bases() const { return host.fragment->m_sequence; }
    void Select(std::int32_t anchor, std::int32_t end) {
        view.SetSelection(anchor, end, false, false);
    }
    // Types the letters as keys.
    void Type(const std::string& letters);
    std::size_t UndoCount() const { return editor.History().UndoList().size(); }

    FakeHost host;
    FakeView view;
    baserow::RowEditor editor{host, view};
};

}  // namespace row_test
