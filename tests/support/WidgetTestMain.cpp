// The main of the test suites with widgets: the QApplication on the offscreen platform, so that
// they run without a display, then every test case on the GUI thread.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    return RUN_ALL_TESTS();
}
