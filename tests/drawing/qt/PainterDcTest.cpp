// The QPainter backend: the graph wrapper's emulated and passed-through mappings paint the same
// pixels, text stays upright under a y-up mapping, and pictures for the clipboard.

#include "platform/qt/draw/PainterDc.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/draw/AnisotropicDC.h"
#include "platform/draw/Metafile.h"
#include "platform/qt/draw/ClipboardPicture.h"
#include "platform/qt/draw/FontMeasurer.h"

namespace {

using namespace platform;

// The format has no alpha channel, so comparing two images compares their colours only.
QImage WhiteImage(int w = 320, int h = 220) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Counts the pixels darker than mid grey, which lets a test prove that something was painted at
// all.
int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++dark;
            }
        }
    }
    return dark;
}

// A graph's drawing through the wrapper: its y-up mapping, then lines, shapes and text.
void DrawGraph(CAnisotropicDC& dc) {
    const CRect graph{40, 100, 340, 300};
    dc.SetMapMode(MM_ANISOTROPIC);
    // The negative height turns the y axis over. Window and viewport have the same size, so one
    // logical unit is one pixel.
    dc.SetViewportExt(graph.Width(), -graph.Height());
    dc.SetWindowExt(graph.Width(), graph.Height());
    dc.SetWindowOrg(graph.left, graph.bottom);
    // The window origin (40, 300) lands on device (10, 10). Logical (40, 100) goes to x = 40 - 40
    // + 10 = 10 and y = 300 - 100 + 10 = 210, still inside the default image of 220 rows.
    dc.SetViewportOrg(10, 10);  // logical y 300 at the top of the image, 100 near its foot
    LogFont font;
    font.height = -14;
    font.faceName = "DejaVu Sans";
    dc.SelectObject(font);
    dc.SelectObject(LogPen{PS_SOLID, 0, RGB(0, 0, 0)});
    dc.SelectObject(LogBrush{BS_SOLID, RGB(0, 0, 200), 0});
    dc.MoveTo(40, 100);
    dc.LineTo(340, 300);
    dc.Rectangle(60, 120, 140, 180);
    const CPoint peak[] = {{200, 100}, {230, 260}, {260, 100}};
    dc.Polygon(peak, 3);
    dc.FillSolidRect(280, 110, 30, 20, RGB(200, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(60, 280, "ACGTN");
    // One advance for each character of the text; the array must be as long as the string.
    const std::int32_t spacing[] = {12, 12, 12};
    dc.ExtTextOut(60, 240, 0, nullptr, "TAG", spacing);
}

// Paints the same graph twice, once with the wrapper working out the mapping itself and once with
// the mapping handed to the device, and compares the images pixel by pixel.
TEST(PainterDc, EmulatedAndPassedThroughMappingsPaintTheSamePixels) {
    QImage emulatedImage = WhiteImage();
    QImage passedImage = WhiteImage();
    {
        // The inner scope ends the painter before the image is compared. The order of declaration
        // matters as well: wrapper, device and painter are destroyed in reverse, so neither
        // outlives what it draws on.
        QPainter painter(&emulatedImage);
        PainterDc device(painter);
        CAnisotropicDC dc(&device);
        DrawGraph(dc);
    }
    {
        QPainter painter(&passedImage);
        PainterDc device(painter);
        CAnisotropicDC dc(&device, true);
        DrawGraph(dc);
    }
    // Two blank images would also be equal, so this first makes sure that the graph was drawn.
    EXPECT_GT(DarkPixels(emulatedImage), 500);
    EXPECT_TRUE(emulatedImage == passedImage);
}

// The top row and bottom row of the dark pixels: their widths.
std::pair<int, int> TopAndBottomWidths(const QImage& image) {
    // -1 stands for no dark row yet; an image without dark pixels gives the widths 0 and 0.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                if (top < 0) {
                    top = y;
                }
                // Rows are visited downward, so the last assignment is the lowest dark row, while
                // top keeps the first.
                bottom = y;
            }
        }
    }
    auto width = [&](int y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        return count;
    };
    return {top < 0 ? 0 : width(top), bottom < 0 ? 0 : width(bottom)};
}

// Draws one letter at the same device point through a y-up mapping and through the default one.
// Equal images show that the mapping moves the text without mirroring it; the checks on the shape
// then make sure that both are not upside down.
TEST(PainterDc, TextStaysUprightWithTheYAxisPointingUp) {
    LogFont font;
    font.height = -40;
    font.weight = FW_BOLD;
    font.faceName = "DejaVu Sans";
    QImage upward = WhiteImage(100, 100);
    {
        QPainter painter(&upward);
        PainterDc dc(painter);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(100, -100);
        dc.SetViewportOrg(0, 100);  // logical (0, 0) at the lower left corner
        dc.SelectFont(font);
        // With the viewport origin at y 100 and the axis turned over, logical y 80 becomes 100 -
        // 80 = 20.
        dc.TextOut(30, 80, "T");  // device (30, 20)
    }
    QImage plain = WhiteImage(100, 100);
    {
        QPainter painter(&plain);
        PainterDc dc(painter);
        dc.SelectFont(font);
        dc.TextOut(30, 20, "T");
    }
    EXPECT_TRUE(upward == plain);
    // The T's bar is at the top: the topmost dark row is much wider than the bottommost.
    const auto [topWidth, bottomWidth] = TopAndBottomWidths(upward);
    EXPECT_GT(topWidth, 2 * bottomWidth);
    // Its cell starts at the reference point and extends downward on the device.
    const QRect glyph = [&] {
        QRect r;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (qGray(upward.pixel(x, y)) < 100) {
                    // Uniting with a null rectangle gives the other one, so r grows from the first
                    // dark pixel to the box around them all.
                    r |= QRect(x, y, 1, 1);
                }
            }
        }
        return r;
    }();
    EXPECT_GE(glyph.top(), 20);
    // The font is 40 pixels high; the limit of 50 leaves room for a cell somewhat taller than
    // that.
    EXPECT_LE(glyph.bottom(), 20 + 50);
}

TEST(PainterDc, ExtentsAreMeasuredInLogicalUnitsOfTheMapping) {
    QImage image = WhiteImage(100, 100);
    QPainter painter(&image);
    PainterDc dc(painter);
    LogFont font;
    font.height = -20;
    dc.SelectFont(font);
    const CSize device = dc.GetTextExtent("ACGT");
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(200, 200);
    dc.SetViewportExt(100, -100);  // a logical unit is half a pixel
    LogFont doubled = font;
    // 40 logical units at half a pixel each are 20 pixels, the size of the first font. The same
    // text therefore measures about twice as many units.
    doubled.height = -40;  // the same pixels as before
    dc.SelectFont(doubled);
    const CSize logical = dc.GetTextExtent("ACGT");
    // The tolerance of 2 logical units is one device pixel, for rounding in the measurement.
    EXPECT_NEAR(logical.cx, 2 * device.cx, 2);
    EXPECT_NEAR(logical.cy, 2 * device.cy, 2);
    TextMetric tm;
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    EXPECT_NEAR(tm.tmHeight, 2 * device.cy, 2);
}

// One context keeps the last font it matched: each font, met again after others, measures and
// draws as it does in a context of its own.
TEST(PainterDc, FontsMetAgainMeasureAndDrawAsInAFreshContext) {
    const auto font = [](int height, int weight, std::uint8_t italic) {
        LogFont f;
        f.height = height;
        f.weight = weight;
        f.italic = italic;
        f.faceName = "DejaVu Sans";
        return f;
    };
    // The fonts differ in weight, slant, size and the sign of the height, so a context that
    // confused two of them would show it in the extent, the metrics or the picture.
    const LogFont fonts[] = {font(-14, FW_NORMAL, 0), font(-14, FW_BOLD, 0),
                             font(-22, FW_NORMAL, 1), font(16, FW_NORMAL, 0)};
    struct Seen {
        CSize extent;
        TextMetric metrics;
        QImage picture;
    };
    const auto see = [](DeviceContext& dc, const QImage& image, const LogFont& f) {
        // The shared image still holds the text of the font before, which would spoil the
        // comparison with a fresh image.
        dc.FillSolidRect(0, 0, image.width(), image.height(), RGB(255, 255, 255));
        dc.SelectFont(f);
        dc.TextOut(4, 4, "ACGTN 12");
        Seen seen{dc.GetTextExtent("ACGTN 12"), {}, {}};
        dc.GetTextMetrics(seen.metrics);
        // A copy of the pixels as they are now, since the next font is drawn over the same image.
        seen.picture = image.copy();
        return seen;
    };
    QImage shared = WhiteImage(160, 40);
    QPainter painter(&shared);
    PainterDc dc(painter);
    // The order returns to a font both after one other (0, 1, 0) and after several (the second 1
    // and the last 0).
    for (const std::size_t i : {0, 1, 0, 2, 3, 1, 3, 0}) {
        const Seen again = see(dc, shared, fonts[i]);
        QImage alone = WhiteImage(160, 40);
        QPainter own(&alone);
        PainterDc fresh(own);
        const Seen first = see(fresh, alone, fonts[i]);
        EXPECT_EQ(again.extent, first.extent) << i;
        EXPECT_TRUE(again.metrics == first.metrics) << i;
        EXPECT_EQ(again.picture, first.picture) << i;
    }
}

// A metafile has no pixels to measure on and relies on the measurer it is given; its extents and
// heights must agree with those of a painter on an image, or recorded layouts would shift.
TEST(PainterDc, MetafilesMeasureTheirTextsAsTheScreenDraws) {
    LogFont font;
    font.height = -18;
    font.faceName = "DejaVu Sans";
    MetafileDc picture({}, std::make_shared<QtFontMeasurer>(96));
    picture.SelectFont(font);
    QImage screen = WhiteImage(10, 10);
    QPainter painter(&screen);
    PainterDc dc(painter);
    dc.SelectFont(font);
    EXPECT_EQ(picture.GetTextExtent("Contig 12"), dc.GetTextExtent("Contig 12"));
    // Shows that the extents depend on the text, which equality alone would not if both were zero.
    EXPECT_GT(picture.GetTextExtent("Contig 12").cx, picture.GetTextExtent("Contig").cx);
    TextMetric fromPicture;
    TextMetric fromScreen;
    ASSERT_TRUE(picture.GetTextMetrics(fromPicture));
    ASSERT_TRUE(dc.GetTextMetrics(fromScreen));
    EXPECT_EQ(fromPicture.tmHeight, fromScreen.tmHeight);
}

// A picture for the clipboard: a framed box with a name.
void DrawPicture(DeviceContext& dc) {
    dc.SelectPen({PS_SOLID, 2, RGB(0, 0, 0)});
    dc.SelectBrush({BS_SOLID, RGB(0, 160, 0), 0});
    dc.Rectangle(10, 10, 110, 60);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(20, 70, "Contig 1");
}

TEST(ClipboardPicture, ThePictureGoesAsSvgAndPng) {
    // The drawing is passed as a function, so the same code can produce the vector and the pixel
    // form.
    const std::unique_ptr<QMimeData> data = MakePictureMimeData(200, 100, DrawPicture);
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    ASSERT_TRUE(data->hasFormat("image/png"));
    const QByteArray svg = data->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("Contig 1"));
    // RGB(0, 160, 0) in hexadecimal, 160 being a0.
    EXPECT_TRUE(svg.contains("#00a000"));  // the box's fill
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
    EXPECT_EQ(png.size(), QSize(200, 100));
    // (60, 35) is the middle of the box from (10, 10) to (110, 60); (150, 35) lies to its right,
    // where the background must be white.
    EXPECT_EQ(QColor(png.pixel(60, 35)), QColor(0, 160, 0));
    EXPECT_EQ(QColor(png.pixel(150, 35)), QColor(Qt::white));

    ASSERT_TRUE(CopyPictureToClipboard(200, 100, DrawPicture));
    // The clipboard owns this data, so the test must not delete it.
    const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(pasted->hasFormat("image/svg+xml"));
    EXPECT_TRUE(pasted->hasFormat("image/png"));
}

}  // namespace

namespace {

// Straight thin lines take a quicker path; their pixels stay those of the painter's own lines.
TEST(PainterDcLines, StraightLinesKeepThePaintersPixels) {
    struct Case {
        CPoint from, to;
    };
    // Vertical and horizontal lines are each drawn in both directions, as the end points must be
    // painted whichever way the line runs. The last case is slanted, along neither axis.
    const Case cases[] = {{{10, 5}, {10, 40}},
                          {{10, 40}, {10, 5}},
                          {{3, 20}, {50, 20}},
                          {{50, 21}, {3, 21}},
                          {{7, 7}, {30, 25}}};
    for (const Case& c : cases) {
        QImage expected(64, 48, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            // Width 0 is a cosmetic pen, one pixel wide under any transformation, and matches the
            // pen of width 0 selected below.
            painter.setPen(QPen(Qt::blue, 0));
            // The reference is drawn by Qt itself and includes both end points, so the context's
            // LineTo has to paint the last point too.
            painter.drawPolyline(QPolygon({QPoint(c.from.x, c.from.y), QPoint(c.to.x, c.to.y)}));
        }
        QImage actual(64, 48, QImage::Format_RGB32);
        actual.fill(Qt::white);
        {
            QPainter painter(&actual);
            platform::PainterDc dc(painter);
            dc.SelectPen({platform::PS_SOLID, 0, RGB(0, 0, 255)});
            dc.MoveTo(c.from.x, c.from.y);
            dc.LineTo(c.to.x, c.to.y);
        }
        EXPECT_EQ(actual, expected)
            << c.from.x << "," << c.from.y << " " << c.to.x << "," << c.to.y;
    }
}

}  // namespace
