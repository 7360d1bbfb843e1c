#pragma once

// The kit's page setup dialog: paper size, orientation and margins in the units of the user's
// locale, and the header and footer banners; and the routine that runs it over the page setup
// of the profile or a record the caller holds.

#include <QDialog>

#include "platform/Profile.h"
#include "platform/print/PageSetup.h"

class QComboBox;
class QLineEdit;
class QPrinter;
class QRadioButton;

namespace uikit {

// Whether the user's locale measures in metric units.
bool WyvIsMetricLocale();

class CWyvPageSetupDialog : public QDialog {
public:
    // Starts from the record, whose sizes are in the units its metric flag names.
    CWyvPageSetupDialog(const platform::CPageSetupInfo& record, QWidget* parent = nullptr);

    // The record as the dialog's fields give it. Margins that are not numbers keep the values
    // the dialog started with.
    platform::CPageSetupInfo Result() const;

    QComboBox* paperBox() const { return paper_; }
    QRadioButton* portraitButton() const { return portrait_; }
    QRadioButton* landscapeButton() const { return landscape_; }
    // Left, top, right, bottom.
    QLineEdit* marginEdit(int side) const { return margins_[side]; }
    QLineEdit* headerEdit() const { return header_; }
    QLineEdit* footerEdit() const { return footer_; }

private:
    platform::CPageSetupInfo record_;
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QLineEdit* margins_[4] = {};
    QLineEdit* header_ = nullptr;
    QLineEdit* footer_ = nullptr;
};

// Runs the dialog over `record`, or over the profile's page setup when no record is given.
// The sizes are shown in the locale's units. On OK the paper, margins, orientation and banners
// go back into the record, or into the profile ("IsMetric" as the locale's), and the
// application's printer (when given) takes the paper and orientation. True on OK.
bool WyvRunPageSetup(QWidget* parent, platform::Profile& profile, platform::CPageSetupInfo* record,
                     QPrinter* printer);

}  // namespace uikit
