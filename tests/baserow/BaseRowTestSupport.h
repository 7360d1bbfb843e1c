#pragma once

// A base row on a real read for the widget tests: a host with a plain mapping of two pixels per
// data position that scrolls by moving its first visible position, notify windows that keep
// what they hear, and the row itself, sized and shown.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "baserow/BaseRowHost.h"
#include "baserow/EditableSequence.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "tests/support/NoticeLog.h"

namespace row_widget_test {

inline constexpr const char* kForwardRead = "mutations/000465_11cF.scf";
inline constexpr const char* kAbiRead = "abi/3100.ab1";
// Pixels per data position of the fake host.
inline constexpr int kPixelsPerPosition = 2;
inline constexpr int kRowWidth = 400;
inline constexpr int kRowHeight = 20;

class FakeRowHost : public baserow::BaseRowHost {
public:
    explicit FakeRowHost(std::unique_ptr<CKySeqFrag> read);

    CKySeqFrag* GetMolecule() const override { return fragment.get(); }
    platform::MessageSink* GetNotifyWindow() const override { return &frame; }
    platform::MessageSink* GetSecondNotifyWindow() const override { return &view; }
    notices::WindowId GetSenderId() const override { return 3; }
    void ShiftTrailingBlanks(std::int32_t delta) override { trailing += delta; }
    void SetEditsModified(bool modified) override { editsModified = modified; }
    baserow::AssemblyAnswer AskAssemblyEdit(const std::string&, const std::string&) override {
        return {true, false};
    }
    bool AskFeatureMapEdit(const std::string&) override { return true; }
    void Beep() override {}
    std::int32_t GetUndoLevel() const override { return 100; }

    std::int32_t GetPointCount() const override;
    std::int32_t GetFirstVisible() const override { return firstVisible; }
    std::int32_t GetLeadingBlanks() const override { return 0; }
    std::int32_t GetScale() const override { return GetPointCount() * kPixelsPerPosition; }
    std::int32_t PosToPixel(std::int32_t position) const override {
        return position * kPixelsPerPosition;
    }
    std::int32_t PixelToPos(std::int32_t pixel) const override;
    std::int32_t GetScrollStep() const override { return scrollStep; }
    void SetScrollStep(std::int32_t step) override { scrollStep = step; }
    bool HasHorzScrollBar() const override { return true; }
    std::int32_t GetScrollPos() const override { return firstVisible; }
    void ScrollTo(baserow::RowScroll code, std::int32_t position) override;
    void InvalidateRange(std::int32_t, std::int32_t) override {}
    void RedrawBand() override {}
    platform::LogFont GetFont0() const override;
    bool QueryAlignmentOffset(notices::AlignmentOffsetQuery&) override { return false; }
    bool QueryAlignmentCaret(notices::AlignmentCaretQuery&) override { return false; }
    void SetExportFlag(bool on) override { calls.push_back(on ? "export on" : "export off"); }
    void SetDataSelection(std::int32_t from, std::int32_t to) override {
        calls.push_back("select " + std::to_string(from) + ".." + std::to_string(to));
    }
    platform::Status SaveToFile(const std::string& path, bool limited) override {
        calls.push_back("file " + path + (limited ? " limited" : ""));
        return platform::Done{};
    }
    platform::Status CopyPictureToClipboard(bool limited) override {
        calls.push_back(std::string("clipboard") + (limited ? " limited" : ""));
        return platform::Done{};
    }

    std::unique_ptr<CKySeqFrag> fragment;
    mutable test_support::NoticeLog frame;
    mutable test_support::NoticeLog view;
    std::int32_t firstVisible = 0;
    std::int32_t scrollStep = 20;
    std::int32_t trailing = 0;
    bool editsModified = false;
    std::vector<std::string> calls;
};

// A shown row of kRowWidth × kRowHeight pixels on a read.
struct ShownRow {
    explicit ShownRow(const std::string& read, std::int32_t flags = baserow::kDefaultRowEditFlags);

    // The centre of base i's letter box.
    QPoint CentreOf(std::int32_t i) const;
    // The row as a user sees it.
    QImage Picture();

    FakeRowHost host;
    QWidget parent;
    baserow::CEditableSequence row{host};
};

}  // namespace row_widget_test
