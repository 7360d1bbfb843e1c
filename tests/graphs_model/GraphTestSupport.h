#pragma once

// A graph manager's window for tests: a fixed client size, text measured by the recording
// context's fixed-pitch fonts, and a record of what the manager asked of it.

#include <memory>
#include <optional>
#include <vector>

#include "graphs/model/DataManager.h"
#include "platform/draw/RecordingDc.h"

namespace graphs::testing {

class FakeManagerWindow final : public ManagerWindow {
public:
    explicit FakeManagerWindow(CSize client = {600, 400});

    CSize ClientSize() const override { return client; }
    int HorzBarHeight() const override { return kBar; }
    int VertBarWidth() const override { return kBar; }
    void PlaceClient(const CRect& rect) override { clientRect = rect; }
    void SetScrollBar(ScrollBarKind bar, const ScrollState& state, bool visible,
                      const CRect& where) override;
    void Redraw() override { ++redraws; }
    void InvalidateManager(const CRect*) override {}
    void InvalidateClient(const CRect* rect) override;
    void Beep() override { ++beeps; }
    void CaptureMouse(bool capture) override { captured = capture; }
    void SetAutoScrollTimer(bool running) override { timer = running; }
    void SetCursorShape(CursorShape shape) override { cursor = shape; }
    std::optional<CPoint> CursorPosition() const override { return cursorAt; }
    void HideTip() override {}
    platform::CAnisotropicDC& MeasuringDc() override { return *measure_; }

    static constexpr int kBar = 16;
    CSize client;
    CRect clientRect;
    bool horzVisible = false;
    bool vertVisible = false;
    int redraws = 0;
    int beeps = 0;
    bool captured = false;
    bool timer = false;
    CursorShape cursor = CursorShape::Arrow;
    std::optional<CPoint> cursorAt;
    std::vector<CRect> clientInvalidations;

private:
    platform::RecordingDc recording_;
    std::unique_ptr<platform::CAnisotropicDC> measure_;
};

// A manager bound to a fake window, with n positions.
struct ManagerFixture {
    explicit ManagerFixture(int points = 1000, CSize client = {600, 400});
    // Adds a graph of the values (each position's index when none are given).
    CDatagram* Add(const std::string& title, std::vector<double> values = {});

    FakeManagerWindow window;
    CDataManager manager;
};

}  // namespace graphs::testing
