// The graph property page: what it reads back, its threshold and scale box handling, and the
// preview following each change.

#include "graphs/framework/GraphPropsPage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "graphs/framework/GraphShow.h"
#include "uikit/ColorComboBox.h"

using uikit::PaletteRgb;

namespace graphs {
namespace {

// The starting record mixes the three box states: -1 is undecided for the scale, 1 is on for the
// axis and 0 is off for the description. Each test gets its own copy to change.
CGraphProps StartProps() {
    CGraphProps props;
    props.color = PaletteRgb(0, 0, 204);
    props.type = kTypeBar;
    props.scaleArea = -1;
    props.vertAxis = 1;
    props.description = 0;
    props.threshold = 0.5;
    return props;
}

TEST(GraphPropsPage, ShowsTheRecordAndReadsItBack) {
    CGraphPropsPage page(StartProps(), GraphPaletteColors());
    EXPECT_EQ(page.ScaleBox().checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(page.AxisBox().isChecked());
    EXPECT_FALSE(page.DescriptionBox().isChecked());
    EXPECT_EQ(page.TypeList().currentText(), "Bar");
    EXPECT_FALSE(page.ThresholdEdit().isEnabled());
    const CGraphProps read = page.Read();
    EXPECT_EQ(read.scaleArea, -1);
    EXPECT_EQ(read.type, kTypeBar);
    EXPECT_EQ(read.color, PaletteRgb(0, 0, 204));
    // The threshold counts as set although its field is disabled for a bar graph: disabling stops
    // editing but does not drop the 0.5.
    EXPECT_TRUE(read.thresholdSet);
    // The preview holds the undecided scale as 2, where the record holds -1.
    EXPECT_EQ(page.Preview().Preview(), (PreviewProps{2, 1, 0, kTypeBar, PaletteRgb(0, 0, 204)}));
}

TEST(GraphPropsPage, ThresholdIsEditedForBooleanGraphsAndValidated) {
    CGraphPropsPage page(StartProps(), GraphPaletteColors());
    page.TypeList().setCurrentIndex(page.TypeList().findText("Boolean"));
    // Choosing the type enables the field and updates the preview at once, before Apply is called.
    EXPECT_TRUE(page.ThresholdEdit().isEnabled());
    EXPECT_EQ(page.Preview().Preview().type, kTypeBoolean);
    // Empty text, text that is no number and zero all count as no threshold, so a threshold of 0
    // cannot be set through this page.
    for (const char* text : {"", "none", "0"}) {
        page.ThresholdEdit().setText(text);
        page.Apply();
        EXPECT_FALSE(page.Applied().thresholdSet) << text;
    }
    page.ThresholdEdit().setText("0.75");
    page.Apply();
    EXPECT_TRUE(page.Applied().thresholdSet);
    EXPECT_EQ(page.Applied().threshold, 0.75);
    EXPECT_EQ(page.Applied().type, kTypeBoolean);
}

TEST(GraphPropsPage, ClickingTheIndeterminateScaleBoxUnchecksIt) {
    CGraphPropsPage page(StartProps(), GraphPaletteColors());
    // A tristate QCheckBox would by default step from partially checked to checked. Here the first
    // click clears the box and the second checks it, without passing through the undecided state
    // again.
    QTest::mouseClick(&page.ScaleBox(), Qt::LeftButton);
    EXPECT_EQ(page.ScaleBox().checkState(), Qt::Unchecked);
    EXPECT_EQ(page.Preview().Preview().scale, 0);
    QTest::mouseClick(&page.ScaleBox(), Qt::LeftButton);
    EXPECT_EQ(page.ScaleBox().checkState(), Qt::Checked);
    EXPECT_EQ(page.Read().scaleArea, 1);
}

TEST(GraphPropsPage, NoTypeMeansNoGraphInThePreview) {
    CGraphProps props = StartProps();
    // Type 0 matches no entry in the list, so nothing is selected, and the page reads back -1
    // rather than the original 0.
    props.type = 0;
    CGraphPropsPage page(props, GraphPaletteColors());
    EXPECT_EQ(page.TypeList().currentIndex(), -1);
    EXPECT_EQ(page.Preview().Preview().type, -1);
    EXPECT_EQ(page.Read().type, -1);
}

TEST(GraphPropsPage, ColoursComeFromThePaletteOrTheChooser) {
    CGraphProps props = StartProps();
    props.color = PaletteRgb(10, 200, 90);  // nearest palette colour: 0, 204, 102
    CGraphPropsPage page(props, GraphPaletteColors());
    // The starting colour is replaced by a palette entry, here one that differs by 10, 4 and 12 in
    // its components.
    EXPECT_EQ(page.Read().color, PaletteRgb(0, 204, 102));
    page.ColorList().setCurrentIndex(0);
    EXPECT_EQ(page.Preview().Preview().color, PaletteRgb(0, 0, 0));
    // A chosen colour is kept exactly as given, unlike the starting colour, which moves to the
    // nearest palette entry.
    page.SetChosenColor(RGB(1, 2, 3));
    EXPECT_EQ(page.Read().color, PaletteRgb(1, 2, 3));
}

TEST(GraphPropsPage, PreviewPaintsTheGraphInItsColour) {
    CGraphShow show;
    show.resize(180, 120);
    const auto paint = [&] {
        QImage image(show.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        show.Render(painter);
        return image;
    };
    // Counts clearly red pixels. The limits accept slightly blended shades but leave out the
    // background and the other drawing, so the count measures the graph alone.
    const auto reds = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ? 1 : 0;
            }
        }
        return n;
    };
    show.SetPreview({1, 1, 1, kTypeBar, PaletteRgb(255, 0, 0)});
    const int bars = reds(paint());
    EXPECT_GT(bars, 500);
    show.SetPreview({1, 1, 1, kTypeLinear, PaletteRgb(255, 0, 0)});
    const int line = reds(paint());
    EXPECT_GT(line, 20);
    // Bars fill areas while a line colours only a thin path, so comparing the counts shows that
    // the type changes the drawing without fixing exact pixels.
    EXPECT_LT(line, bars);
    // With type -1 no graph is drawn, so no red may remain even though the colour is still red and
    // the other parts are switched on.
    show.SetPreview({1, 1, 1, -1, PaletteRgb(255, 0, 0)});
    EXPECT_EQ(reds(paint()), 0);
}

}  // namespace
}  // namespace graphs
