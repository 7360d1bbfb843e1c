#pragma once

// A click on a button as a user makes it: with the mouse, near its left edge, where a check
// box or radio button has its mark.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

namespace test_support {

inline void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

}  // namespace test_support
