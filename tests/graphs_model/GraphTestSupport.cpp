/*
 * Backs a graph manager with a window that notes requests in plain fields, and fills that manager
 * with graphs for tests to edit.
 */
#include "GraphTestSupport.h"

namespace graphs::testing {

FakeManagerWindow::FakeManagerWindow(CSize clientSize)
    : client(clientSize), measure_(std::make_unique<platform::CAnisotropicDC>(&recording_)) {}

void FakeManagerWindow::SetScrollBar(ScrollBarKind bar, const ScrollState&, bool visible,
                                     const CRect&) {
    (bar == ScrollBarKind::Horizontal ? horzVisible : vertVisible) = visible;
}

void FakeManagerWindow::InvalidateClient(const CRect* rect) {
    clientInvalidations.push_back(rect != nullptr ? *rect : CRect{0, 0, client.cx, client.cy});
}

ManagerFixture::ManagerFixture(int points, CSize client) : window(client) {
    constexpr int kBandHeight = 16;
    manager.Create(&window, points, kBandHeight);
}

CDatagram* ManagerFixture::Add(const std::string& title, std::vector<double> values) {
    auto graph = std::make_unique<CDatagram>(title);
    // The pointer is taken before the move, which hands ownership to the manager and leaves graph
    // null.
    CDatagram* g = graph.get();
    manager.AddGraph(std::move(graph));
    // The default values need the manager's point count: 1000 points give 0 to 999.
    if (values.empty()) {
        for (int i = 0; i < manager.GetPointCount(); ++i) {
            values.push_back(i);
        }
    }
    g->SetValues(std::move(values));
    return g;
}

}  // namespace graphs::testing
