/*
 * Checks a property sheet of three pages: which page it opens on, how its button row is laid out
 * without Apply, and how it runs modally. The first two tests show the sheet as an ordinary window
 * and read its state or geometry; the last runs it through WyvRunPropertySheet with a tip on
 * screen, which must be gone while the sheet is open.
 */
#include "uikit/WyvPropertySheet.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QPushButton>
#include <QTest>

#include "tests/support/ModalAnswer.h"
#include "uikit/TipWindow.h"

using uikit::CWyvDialog;
using uikit::CWyvPropertyPage;
using uikit::CWyvPropertySheet;
using uikit::CWyvTipOwner;
using uikit::TipEnvironment;
using uikit::WyvRunPropertySheet;

namespace {

// A sheet of three pages that opens on the second.
struct SheetFixture : ::testing::Test {
    // Page indexes count from 0, so 1 is the second page, the one with template id 201.
    SheetFixture() : sheet(QStringLiteral("Options"), nullptr, 1) {
        for (int i = 0; i < 3; ++i) {
            sheet.AddPage(new CWyvPropertyPage(200 + i, QStringLiteral("Page %1").arg(i)));
        }
    }

    CWyvPropertySheet sheet;
};

TEST_F(SheetFixture, OpensOnThePageAskedFor) {
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetActivePage()->TemplateId(), 201);
    // With three pages, 3 is one past the last index and is refused.
    EXPECT_FALSE(sheet.SetActivePage(3));
    EXPECT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetActivePage()->Caption(), QStringLiteral("Page 2"));
}

TEST_F(SheetFixture, HidingApplySpreadsTheOtherButtonsEvenly) {
    // Apply is hidden below, but its preferred width is still the width that OK and Cancel must
    // have.
    const int applyWidth = sheet.Button(CWyvPropertySheet::IdApply)->sizeHint().width();
    sheet.HideApplyButton();
    sheet.resize(600, 300);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_FALSE(sheet.Button(CWyvPropertySheet::IdApply)->isVisible());
    // The program has no help: the sheet offers none.
    EXPECT_FALSE(sheet.Button(CWyvPropertySheet::IdHelp)->isVisible());
    const QRect ok = sheet.Button(CWyvDialog::IdOk)->geometry();
    const QRect cancel = sheet.Button(CWyvDialog::IdCancel)->geometry();
    for (const QRect& button : {ok, cancel}) {
        EXPECT_EQ(button.width(), applyWidth);
        EXPECT_EQ(button.top(), ok.top());
    }
    // (W - 2w) / 3 before, between and after, W the row's width.
    const int margin = sheet.layout()->contentsMargins().left();
    const int row = sheet.width() - margin - sheet.layout()->contentsMargins().right();
    // For a row of 580 and buttons of 80 the gap is (580 - 160) / 3 = 140.
    const int gap = (row - 2 * applyWidth) / 3;
    EXPECT_NEAR(ok.left() - margin, gap, 1);
    // The right edge of a QRect is its last pixel, left + width - 1, hence the extra 1. The
    // tolerance takes up the remainder of the division.
    EXPECT_NEAR(cancel.left() - ok.right() - 1, gap, 1);
}

TEST_F(SheetFixture, RunsModallyWithTheTipHidden) {
    struct World {
        CPoint cursor{5, 5};
    } world;
    TipEnvironment environment = TipEnvironment::System();
    // A fixed cursor keeps the real mouse from deciding whether the tip stays up.
    environment.cursor = [&world] { return world.cursor; };
    CWyvTipOwner tips(environment);
    tips.WyvCreateTipWindow(400);
    tips.TipWindow()->ShowTip("shown", CPoint{5, 24});
    ASSERT_TRUE(tips.TipWindow()->isVisible());

    // Starts as true, so the test also fails if the function below never runs.
    bool tipVisibleWhileRunning = true;
    test_support::ModalAnswer answer([&](QWidget& modal) {
        tipVisibleWhileRunning = tips.TipWindow()->isVisible();
        static_cast<CWyvPropertySheet&>(modal).Button(CWyvDialog::IdOk)->click();
    });
    EXPECT_EQ(WyvRunPropertySheet(sheet, &tips), CWyvDialog::IdOk);
    EXPECT_FALSE(tipVisibleWhileRunning);
}

}  // namespace
