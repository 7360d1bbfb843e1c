// Cases that end as they are asked to, for the check of the test machinery
// (planted_outcomes_test.py): QV_PLANTED_OUTCOMES names what to plant ("skip", "fail", "box");
// without it every case passes.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <cstdlib>
#include <string>

namespace {

bool Planted(const char* outcome) {
    const char* asked = std::getenv("QV_PLANTED_OUTCOMES");
    return asked != nullptr && std::string(asked).find(outcome) != std::string::npos;
}

TEST(PlantedOutcomes, Passes) {
    EXPECT_TRUE(true);
}

TEST(PlantedOutcomes, SkipsWhenAsked) {
    if (Planted("skip")) {
        GTEST_SKIP() << "the planted tool is not installed";
    }
}

TEST(PlantedOutcomes, FailsWhenAsked) {
    EXPECT_FALSE(Planted("fail")) << "the planted failure";
}

// A question that nothing in the case answers, as a program shows one when it cannot start.
TEST(PlantedOutcomes, LeavesABoxUnansweredWhenAsked) {
    if (Planted("box")) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Planted"),
                        QStringLiteral("The planted start-up error."), QMessageBox::Ok);
        box.exec();
    }
}

}  // namespace
