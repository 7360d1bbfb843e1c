#include "resources/ProgramImages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <string>

namespace program_images_test {

// How many pixels of the image are not transparent.
int DrawnPixels(const QImage& image) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return drawn;
}

TEST(ProgramImages, EveryImageLoadsAsAnIconAtTheSizesMenusAndToolbarsUse) {
    const QStringList names = QDir(QStringLiteral(":/quorvane/images")).entryList();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& file : names) {
        const std::string name = file.chopped(4).toStdString();  // without ".svg"
        SCOPED_TRACE(name);
        EXPECT_TRUE(QSvgRenderer(resources::ImagePath(name)).isValid());
        EXPECT_TRUE(resources::HasImage(name));
        const QIcon icon = resources::OwnImage(name);
        ASSERT_FALSE(icon.isNull());
        for (const int size : {16, 24, 32}) {
            const QImage image = icon.pixmap(size, size).toImage();
            ASSERT_EQ(image.size(), QSize(size, size)) << "no SVG icon engine";
            EXPECT_GT(DrawnPixels(image), size * size / 10) << size;
        }
    }
}

// The program's own image, read only once it is drawn, draws as Qt's icon of its SVG file does:
// in every mode and state, at the sizes menus and toolbars use, at whole and fractional device
// pixel ratios, measured and painted into a rectangle of another shape.
TEST(ProgramImages, AnImageReadWhenDrawnDrawsAsTheIconOfItsFile) {
    const QStringList names = QDir(QStringLiteral(":/quorvane/images")).entryList();
    ASSERT_FALSE(names.isEmpty());
    const auto same = [](const QPixmap& a, const QPixmap& b) {
        return a.devicePixelRatio() == b.devicePixelRatio() && a.toImage() == b.toImage();
    };
    for (const QString& file : names) {
        const std::string name = file.chopped(4).toStdString();
        SCOPED_TRACE(name);
        const QIcon own = resources::OwnImage(name);
        const QIcon qt(resources::ImagePath(name));
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            EXPECT_TRUE(same(own.pixmap(QSize(16, 16), mode), qt.pixmap(QSize(16, 16), mode)));
        }
    }
    for (const char* name : {"save", "object-contig", "trim-ends"}) {
        SCOPED_TRACE(name);
        const QIcon own = resources::OwnImage(name);
        const QIcon qt(resources::ImagePath(name));
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                for (const int size : {16, 24, 32}) {
                    for (const qreal ratio : {1.0, 1.5, 2.0}) {
                        EXPECT_TRUE(same(own.pixmap(QSize(size, size), ratio, mode, state),
                                         qt.pixmap(QSize(size, size), ratio, mode, state)))
                            << mode << " " << state << " " << size << " " << ratio;
                    }
                }
            }
        }
        EXPECT_EQ(own.actualSize(QSize(32, 20)), qt.actualSize(QSize(32, 20)));
        EXPECT_EQ(own.availableSizes(), qt.availableSizes());
        const auto painted = [](const QIcon& icon) {
            QImage image(40, 28, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            icon.paint(&painter, QRect(3, 2, 34, 22), Qt::AlignCenter, QIcon::Disabled);
            painter.end();
            return image;
        };
        EXPECT_EQ(painted(own), painted(qt));
    }
}

TEST(ProgramImages, StandardActionsAskTheThemeAndFallBackToTheProgramsOwn) {
    // The offscreen platform has no icon theme: the program's own image stands in.
    struct Case {
        const char* name;
        const char* theme;
    };
    for (const Case& c :
         {Case{"save", "document-save"}, Case{"copy", "edit-copy"}, Case{"find", "edit-find"},
          Case{"trim-ends", ""}, Case{"object-contig", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resources::ThemeNameOf(c.name), c.theme);
        const QIcon icon = resources::ProgramImage(c.name);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixmap(16, 16).toImage(),
                  resources::OwnImage(c.name).pixmap(16, 16).toImage());
    }
    EXPECT_TRUE(resources::ProgramImage("no-such-image").isNull());
    EXPECT_FALSE(resources::HasImage(""));
    // Every standard action the program names has an image of its own to stand in for the
    // theme's, so that it shows an image on any desktop.
    for (const char* name : {"redo", "zoom-in", "zoom-out", "fit-to-screen", "undo", "print"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(resources::ThemeNameOf(name).empty());
        EXPECT_TRUE(resources::HasImage(name));
        EXPECT_FALSE(resources::ProgramImage(name).isNull());
    }
    EXPECT_FALSE(resources::ProgramIcon().isNull());
}

TEST(ProgramImages, CursorsActAtTheirHotSpotAndTheAnimationMoves) {
    using resources::ProgramCursor;
    struct Case {
        ProgramCursor cursor;
        QPoint hotSpot;
    };
    // Sizing at the middle of the bar; selecting at the tip of the arrow.
    for (const Case& c :
         {Case{ProgramCursor::sizeColumn, {16, 16}}, Case{ProgramCursor::sizeRow, {16, 16}},
          Case{ProgramCursor::selectColumn, {16, 29}}, Case{ProgramCursor::selectRow, {29, 16}}}) {
        const QCursor cursor = resources::MakeCursor(c.cursor);
        SCOPED_TRACE(static_cast<int>(c.cursor));
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        const QImage image = cursor.pixmap().toImage();
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_GT(qAlpha(image.pixel(c.hotSpot)), 0);
    }

    const std::vector<QPixmap> frames = resources::AssemblyAnimationFrames();
    ASSERT_GE(frames.size(), 2u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].size(), frames[0].size());
        EXPECT_NE(frames[i].toImage(), frames[i - 1].toImage()) << i;
    }
}

}  // namespace program_images_test
