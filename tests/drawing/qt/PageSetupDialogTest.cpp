// The kit's page setup dialog: it shows the record in its units and gives back what the user
// set, keeping what cannot be read.

#include "uikit/print/PageSetupDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QRadioButton>

using uikit::CWyvPageSetupDialog;

namespace {

using platform::CPageSetupInfo;

// A Letter page in thousandths of an inch: 8500 is 8.5 inches and a margin of 750 is 0.75 inch.
CPageSetupInfo InchRecord() {
    CPageSetupInfo record;
    record.paperWidth = 8500;  // Letter
    record.paperHeight = 11000;
    record.marginLeft = 750;
    record.marginTop = 500;
    record.marginRight = 750;
    record.marginBottom = 500;
    record.orientation = 1;
    record.header = "&D&c";
    record.footer = "&s Page &p&l";
    return record;
}

// The C locale gives the fields a decimal point whatever the machine's language, which the
// expected texts such as "0.75" rely on. The destructor sets the system's locale again for later
// tests.
class PageSetupDialogTest : public ::testing::Test {
protected:
    PageSetupDialogTest() { QLocale::setDefault(QLocale::c()); }
    ~PageSetupDialogTest() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(PageSetupDialogTest, TheFieldsShowTheRecord) {
    CWyvPageSetupDialog dialog(InchRecord());
    EXPECT_EQ(dialog.paperBox()->currentData().toInt(), static_cast<int>(QPageSize::Letter));
    EXPECT_TRUE(dialog.portraitButton()->isChecked());
    EXPECT_EQ(dialog.marginEdit(0)->text(), QStringLiteral("0.75"));
    EXPECT_EQ(dialog.marginEdit(1)->text(), QStringLiteral("0.50"));
    EXPECT_EQ(dialog.marginEdit(0)->maxLength(), 7);
    EXPECT_EQ(dialog.headerEdit()->text(), QStringLiteral("&D&c"));
    EXPECT_EQ(dialog.footerEdit()->text(), QStringLiteral("&s Page &p&l"));
    // Unchanged, the dialog gives the record back.
    EXPECT_EQ(dialog.Result(), InchRecord());
}

TEST_F(PageSetupDialogTest, WhatTheUserSetsComesBackInTheRecordsUnits) {
    CPageSetupInfo metric = InchRecord();
    platform::ConvertPageSetupToUnits(metric, true);
    EXPECT_EQ(metric.metric, 1);
    // Metric records count hundredths of a millimetre: 750 thousandths of an inch are 19.05 mm,
    // hence 1905, and 8500 become 21590.
    EXPECT_EQ(metric.marginLeft, 1905);
    EXPECT_EQ(metric.paperWidth, 21590);
    CWyvPageSetupDialog dialog(metric);
    // The field shows one decimal, so 19.05 mm reads 19.1 although the record holds 1905.
    EXPECT_EQ(dialog.marginEdit(0)->text(), QStringLiteral("19.1"));
    dialog.paperBox()->setCurrentIndex(
        dialog.paperBox()->findData(static_cast<int>(QPageSize::A4)));
    dialog.landscapeButton()->setChecked(true);
    dialog.marginEdit(0)->setText(QStringLiteral("25"));
    dialog.marginEdit(2)->setText(QStringLiteral("wide"));  // not a number: kept
    dialog.headerEdit()->setText(QString::fromUtf8("Caf\u00e9 &p&r"));
    const CPageSetupInfo result = dialog.Result();
    // A4 is 210 by 297 mm. Landscape changes only the orientation; width and height stay those of
    // the upright sheet.
    EXPECT_EQ(result.paperWidth, 21000);
    EXPECT_EQ(result.paperHeight, 29700);
    EXPECT_EQ(result.orientation, 0);
    EXPECT_EQ(result.marginLeft, 2500);
    // The unreadable text leaves the record's own 1905, not a value parsed back from the rounded
    // 19.1.
    EXPECT_EQ(result.marginRight, 1905);
    // The two UTF-8 bytes of the accented letter come back as the single byte E9.
    EXPECT_EQ(result.header, "Caf\xE9 &p&r");  // Windows-1252
    EXPECT_EQ(result.metric, 1);
}

}  // namespace
