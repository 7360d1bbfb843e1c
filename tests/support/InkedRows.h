#pragma once

// How much of a painted image carries ink: the rows that hold a dark pixel.

#include <QImage>

namespace test_support {

inline int InkedRows(const QImage& image) {
    constexpr int kDark = 100;
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < kDark) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

}  // namespace test_support
