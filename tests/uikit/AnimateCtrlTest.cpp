/*
 * Steps a picture animation by hand with Advance and compares the frame number and the painted
 * colour, so that the result does not rest on timing.
 */
#include "uikit/AnimateCtrl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

using uikit::CAnimateCtrl;

namespace animate_ctrl_test {

QPixmap Filled(QColor colour) {
    QPixmap pixmap(24, 16);
    pixmap.fill(colour);
    return pixmap;
}

// The colour at the middle of what the control paints.
QColor Shown(CAnimateCtrl& control) {
    QImage image(control.size(), QImage::Format_ARGB32);
    // Cleared first, because a new QImage has undefined pixels; a control that paints nothing then
    // shows as transparent.
    image.fill(Qt::transparent);
    control.render(&image);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(CAnimateCtrl, PlaysItsPicturesInALoopFromOpeningUntilStopped) {
    CAnimateCtrl control;
    // An empty list of pictures is refused and starts nothing.
    EXPECT_FALSE(control.Open({}));
    EXPECT_FALSE(control.IsPlaying());

    ASSERT_TRUE(control.Open({Filled(Qt::red), Filled(Qt::green), Filled(Qt::blue)}));
    control.resize(control.sizeHint());
    EXPECT_EQ(control.sizeHint(), QSize(24, 16));
    EXPECT_TRUE(control.IsPlaying());
    // The fourth entry repeats the first to show the wrap: step 3 is frame 3 % 3 = 0.
    const std::vector<QColor> loop{Qt::red, Qt::green, Qt::blue, Qt::red};
    for (std::size_t step = 0; step < loop.size(); ++step) {
        EXPECT_EQ(control.CurrentFrame(), step % 3);
        EXPECT_EQ(Shown(control), loop[step]) << step;
        control.Advance();
    }
    control.Stop();
    EXPECT_FALSE(control.IsPlaying());
    // The loop advanced four times from frame 0, so the picture kept is 4 % 3 = 1, the green one.
    EXPECT_EQ(Shown(control), QColor(Qt::green)) << "a stopped animation keeps its picture";
    control.Play();
    EXPECT_TRUE(control.IsPlaying());

    // Opened again, it starts from the first picture; one picture alone has nothing to play.
    ASSERT_TRUE(control.Open({Filled(Qt::yellow)}));
    EXPECT_EQ(control.CurrentFrame(), 0u);
    EXPECT_FALSE(control.IsPlaying());
    EXPECT_EQ(Shown(control), QColor(Qt::yellow));
}

}  // namespace animate_ctrl_test
