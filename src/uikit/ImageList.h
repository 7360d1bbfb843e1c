#pragma once

// A row of small images of one size, cut from one picture in which a mask colour stands for
// transparent pixels, as the kit's lists draw before their items.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <optional>
#include <vector>

class QPainter;

namespace uikit {

class ImageList {
public:
    static constexpr int ImageWidth = 16;

    ImageList() = default;
    // The images of `strip`, each `width` pixels wide from the left (a narrower rest is
    // dropped), with the pixels of the mask colour transparent.
    static ImageList FromStrip(const QImage& strip, QColor mask, int width = ImageWidth);
    // The kit's two check images of a list: 0 not selected, 1 selected.
    static ImageList CheckImages();

    int Count() const { return static_cast<int>(images_.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    int Width() const { return width_; }

    // Draws the image with its top left corner at `at`; with a highlight colour the image is
    // blended with it, as selected items show their images. Nothing for an index outside.
    void Draw(QPainter& painter, int index, QPoint at,
              std::optional<QColor> highlight = std::nullopt) const;

private:
    std::vector<QPixmap> images_;
    int width_ = ImageWidth;
};

}  // namespace uikit
