// The graph manager window painted offscreen: two graphs with their axes, rulers and a
// selection highlight, checked pixel by pixel where the layout fixes them, and the drag
// feedback that a second drawing takes away.

#include "graphs/framework/DataManagerWnd.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "graphs/framework/DataClient.h"
#include "graphs/model/GraphMath.h"
#include "platform/draw/AnisotropicDC.h"
#include "platform/qt/draw/PainterDc.h"

namespace graphs {
namespace {

constexpr int kPoints = 1000;

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 100;
}

bool IsWhite(QRgb pixel) {
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

class DataManagerWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<CDataManagerWnd>(std::make_unique<CDataManager>());
        window_->resize(600, 400);
        ASSERT_TRUE(window_->Create(kPoints));
        for (const char* title : {"First graph", "Second graph"}) {
            auto graph = std::make_unique<CDatagram>(title);
            CDatagram* g = graph.get();
            ASSERT_TRUE(manager().AddGraph(std::move(graph)));
            std::vector<double> values;
            for (int i = 0; i < kPoints; ++i) {
                values.push_back((i % 10) / 10.0);  // 0 .. 0.9: the top is free at most columns
            }
            g->SetValues(std::move(values));
            graphs_.push_back(g);
        }
        manager().SetScale(kPoints, false);  // a pixel per position
    }

    CDataManager& manager() { return window_->Manager(); }

    QImage Paint() {
        CDataClient& client = window_->Client();
        QImage image(client.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        client.Render(painter);
        return image;
    }

    // The client y of a graph-local y (upward from the graph's lower edge).
    static int ClientY(const CDatagram& g, int localY) { return g.GetRect().bottom - localY; }

    std::unique_ptr<CDataManagerWnd> window_;
    std::vector<CDatagram*> graphs_;
};

TEST_F(DataManagerWndTest, AxisLinesStandAtTheDataAreasLeftEdge) {
    const QImage image = Paint();
    for (const CDatagram* g : graphs_) {
        const CRect axis = g->GetArea(kVertArea)->GetRect();
        const int x = axis.right;
        for (int y = ClientY(*g, axis.top) + 1; y < ClientY(*g, axis.bottom); ++y) {
            if (y >= 0 && y < image.height()) {
                ASSERT_TRUE(IsDark(image.pixel(x, y))) << x << "," << y;
            }
        }
    }
}

TEST_F(DataManagerWndTest, RulerTicksStandUnderTheirPositions) {
    const QImage image = Paint();
    const CDatagram& g = *graphs_[0];
    const CRect scale = g.GetArea(kScaleArea)->GetRect();
    platform::CAnisotropicDC& dc = window_->MeasuringDc();
    const platform::LogFont old = dc.SelectObject(manager().GetFont());
    platform::TextMetric metrics;
    dc.GetTextMetrics(metrics);
    dc.SelectObject(old);
    const int step =
        RulerStep([&](int s) { return manager().PosToPixel(s); }, metrics.tmMaxCharWidth);
    ASSERT_GE(step, 10);
    const int row = ClientY(g, scale.top) + 1;  // the tick's second pixel, below the baseline
    const int left = scale.left;
    // Labels read 1, step, 2 step ...: ticks at positions 0, step - 1, 2 step - 1.
    for (const int pos : {step - 1, 2 * step - 1}) {
        EXPECT_TRUE(IsDark(image.pixel(left + manager().PosToPixel(pos), row))) << pos;
    }
    EXPECT_TRUE(IsWhite(image.pixel(left + manager().PosToPixel(step / 2), row)));
}

TEST_F(DataManagerWndTest, TheHighlightCoversTheDataAreasOnly) {
    manager().SetSelection(11, 13);
    const QImage image = Paint();
    const CDatagram& g = *graphs_[0];
    const CRect data = g.GetArea(kDataArea)->GetRect();
    const int left = data.left;
    // Above every bar but those of 0.9 (positions 9, 19 ...), whose outline takes the column
    // of the next position too.
    const int nearTop = ClientY(g, data.top) + 2;
    for (const int pos : {11, 12, 13}) {
        EXPECT_TRUE(IsDark(image.pixel(left + pos, nearTop))) << pos;  // white inverted
    }
    EXPECT_TRUE(IsWhite(image.pixel(left + 8, nearTop)));
    EXPECT_TRUE(IsWhite(image.pixel(left + 14, nearTop)));
    // Not over the axis labels' column or the description.
    EXPECT_TRUE(IsWhite(image.pixel(left - 3, nearTop + 20)));
    const CRect description = g.GetArea(kDescribeArea)->GetRect();
    EXPECT_TRUE(IsWhite(image.pixel(description.right - 2, ClientY(g, description.bottom) - 2)));
    // The scale strip under the data is not highlighted.
    const CRect scale = g.GetArea(kScaleArea)->GetRect();
    EXPECT_TRUE(IsWhite(image.pixel(left + 11, ClientY(g, scale.bottom) - 1)));
}

TEST_F(DataManagerWndTest, ScrollingMovesTheHighlightWithItsPositions) {
    manager().SetSelection(42, 42);
    manager().HorzScroll().DoScroll(ScrollCode::ThumbPosition, 30);
    ASSERT_EQ(manager().GetFirstVisible(), 30);
    const QImage image = Paint();
    const CDatagram& g = *graphs_[1];
    const CRect data = g.GetArea(kDataArea)->GetRect();
    const int y = ClientY(g, data.top) + 2;
    EXPECT_TRUE(IsDark(image.pixel(data.left + 12, y)));
    EXPECT_TRUE(IsWhite(image.pixel(data.left + 13, y)));
}

TEST_F(DataManagerWndTest, DragFeedbackDrawnTwiceLeavesThePicture) {
    const QImage before = Paint();
    const OverlayBand band{{0, 50, 300, 53}, false};
    const OverlayBand frame{{10, 20, 200, 150}, true};
    manager().Feedback().ToggleOverlay(band);
    manager().Feedback().ToggleOverlay(frame);
    const QImage during = Paint();
    EXPECT_NE(during, before);
    EXPECT_NE(during.pixel(100, 51), before.pixel(100, 51));
    EXPECT_NE(during.pixel(11, 100), before.pixel(11, 100));    // the frame's left edge
    EXPECT_EQ(during.pixel(100, 100), before.pixel(100, 100));  // inside the frame
    manager().Feedback().ToggleOverlay(band);
    manager().Feedback().ToggleOverlay(frame);
    EXPECT_EQ(Paint(), before);
}

TEST_F(DataManagerWndTest, TrackersOfTheSelectedGraphAreInverted) {
    const CDatagram& g = *graphs_[0];
    ASSERT_TRUE(g.IsSelected());
    const QImage image = Paint();
    // The top-left tracker covers the graph's corner: white background inverted to black.
    EXPECT_TRUE(IsDark(image.pixel(2, g.GetRect().top + 2)));
    manager().DeselectAll();
    EXPECT_TRUE(IsWhite(Paint().pixel(2, g.GetRect().top + 2)));
}

// A bar graph zoomed out so that each pixel column holds many positions, with values on both
// sides of zero, flat stretches and a stretch at zero.
class ZoomedOutGraphTest : public ::testing::Test {
protected:
    static constexpr int kManyPoints = 9000;

    void SetUp() override {
        window_ = std::make_unique<CDataManagerWnd>(std::make_unique<CDataManager>());
        window_->resize(640, 360);
        ASSERT_TRUE(window_->Create(kManyPoints));
        auto graph = std::make_unique<CDatagram>("Zoomed out");
        CDatagram* g = graph.get();
        ASSERT_TRUE(manager().AddGraph(std::move(graph)));
        std::vector<double> values;
        for (int i = 0; i < kManyPoints; ++i) {
            const double wave = std::sin(i * 0.01) * 80.0 + (i % 13) * 2.0;
            const bool flat = i / 1500 == 2;
            const bool zero = i / 1500 == 4;
            values.push_back(zero ? 0.0 : flat ? 40.0 : wave);
        }
        g->SetValues(std::move(values));
        manager().SetScale(manager().GetZoomLevel(), false);  // the whole range in the window
        manager().RecalcLayout();
    }

    CDataManager& manager() { return window_->Manager(); }

    // The client painted as the window paints it, or with the mapping left to the painter's
    // context, where the bars are drawn line by line.
    QImage Paint(bool passThrough) {
        CDataClient& client = window_->Client();
        QImage image(client.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        platform::PainterDc device(painter);
        platform::CAnisotropicDC dc(&device, passThrough);
        dc.FillSolidRect(0, 0, client.width(), client.height(), kWindowColor);
        manager().PaintClient(&dc);
        return image;
    }

    std::unique_ptr<CDataManagerWnd> window_;
};

TEST_F(ZoomedOutGraphTest, BarsFilledAsRectanglesHoldThePixelsOfTheirLines) {
    ASSERT_GT(manager().PixelToPos(manager().GetZoomLevel()), 5 * manager().GetZoomLevel())
        << "the graph must hold many positions per pixel column";
    const QImage lines = Paint(true);
    const QImage tiled = Paint(false);
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < lines.height(); ++y) {
        for (int x = 0; x < lines.width(); ++x) {
            differing += lines.pixel(x, y) != tiled.pixel(x, y) ? 1 : 0;
            inked += IsWhite(lines.pixel(x, y)) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, lines.width() * lines.height() / 10);  // the bars are there to compare
}

}  // namespace
}  // namespace graphs
