// The assembly setup sheet under the decimal-comma locale: it shows its numbers as it reads them
// back, so that OK on what it shows keeps every value.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <optional>
#include <string>

#include "explorer/assembly/AssemblySetupSheet.h"
#include "explorer/model/AssemblySetup.h"
#include "tests/locale/LocaleTestSupport.h"
#include "tests/support/ModalAnswer.h"

using explorer::AssemblySetupField;
using explorer::AssemblySetupFields;
using explorer::CAssemblyOptionsPropertySheet;
using explorer::FormatAssemblySetupValue;
using explorer::TakeAssemblySetupValue;

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

namespace {

// Answers every request with no choice, so the sheet can be built without a file dialog ever
// opening.
class NoFiles final : public FileDialogService {
public:
    std::optional<FileDialogChoice> Run(const FileDialogRequest&) override { return std::nullopt; }
};

TEST(LocaleAssemblySetup, EveryValueShownIsTakenBack) {
    const CAssemblySettings block = locale_test::DecimalBlock();
    for (const AssemblySetupField& field : AssemblySetupFields()) {
        // Starts from default settings for each field, so a field that is not stored shows up as
        // different text below unless its default happens to read the same.
        CAssemblySettings taken;
        const std::string shown = FormatAssemblySetupValue(field, block);
        EXPECT_EQ(shown.find(','), std::string::npos) << field.label << " shows " << shown;
        EXPECT_TRUE(TakeAssemblySetupValue(field, shown, taken)) << field.label << " " << shown;
        // Compares text with text, so digits lost to rounding in the first formatting don't count
        // as a difference.
        EXPECT_EQ(FormatAssemblySetupValue(field, taken), shown) << field.label;
    }
}

TEST(LocaleAssemblySetup, TheSheetShowsPointsAndOkKeepsItsValues) {
    // Declared before the sheet, like the application settings, so both outlive it.
    NoFiles files;
    const CAssemblySettings application = locale_test::DecimalBlock();
    CAssemblyOptionsPropertySheet sheet(QStringLiteral("Assembly setup"), nullptr, files,
                                        application);
    sheet.SetValues(locale_test::DecimalBlock());
    // Identity is kept as a fraction but shown as a percentage: 0.85 reads "85", and the "90"
    // typed below comes back as 0.9.
    EXPECT_EQ(sheet.ContigPage().Edit(1018)->text().toStdString(), "85");
    EXPECT_EQ(sheet.ContigPage().Edit(1022)->text().toStdString(), "6.25");
    // Must exist before TakeValues, so that a message box would be answered and recorded instead
    // of waiting for a user. An empty record shows that no value was complained about.
    test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
    EXPECT_TRUE(sheet.TakeValues());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(sheet.Values(), locale_test::DecimalBlock());

    // What the user types is read the way the sheet shows it.
    sheet.ContigPage().Edit(1018)->setText(QStringLiteral("90"));
    EXPECT_TRUE(sheet.TakeValues());
    // The percentage is converted back to a fraction, so the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(sheet.Values().m_min_identity, 0.9f);
}

}  // namespace
