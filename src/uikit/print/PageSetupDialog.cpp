/*
 * Lets the user edit a page setup record in inches or millimetres and hands the result back to
 * where it came from. WyvRunPageSetup takes a working copy from the caller's record or the
 * profile, brings it to the locale's units and only then builds the dialog, which shows and
 * matches sizes by the record's own metric flag. Result lays the fields over the dialog's copy of
 * the record, so what the fields cannot express is carried through. Cancel returns before anything
 * is written back.
 */
#include "uikit/print/PageSetupDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <cmath>

#include "platform/qt/draw/Win1252.h"
#include "uikit/print/PrintDialogParts.h"

using platform::CPageSetupInfo;

namespace uikit {

// Only MetricSystem counts, so a desktop set to US or UK imperial measures gets inches.
bool WyvIsMetricLocale() {
    return QLocale::system().measurementSystem() == QLocale::MetricSystem;
}

namespace {

// A size of the record (thousandths of an inch or hundredths of a millimetre) in inches or
// millimetres, and back.
double ToShown(std::int32_t value, bool metric) {
    // 2540 in a metric record gives 25.4 mm; 1000 in the other kind gives 1.0 inch.
    return metric ? value / 100.0 : value / 1000.0;
}
std::int32_t FromShown(double value, bool metric) {
    // Rounding matters because decimals are inexact in binary: 0.29 mm times 100 comes out just
    // under 29, and a plain cast would store 28.
    return static_cast<std::int32_t>(std::lround(value * (metric ? 100.0 : 1000.0)));
}

QSizeF PaperSize(QPageSize::PageSizeId id, bool metric) {
    return QPageSize(id).size(metric ? QPageSize::Millimeter : QPageSize::Inch);
}

}  // namespace

CWyvPageSetupDialog::CWyvPageSetupDialog(const CPageSetupInfo& record, QWidget* parent)
    : QDialog(parent), record_(record) {
    setWindowTitle(tr("Page Setup"));
    const bool metric = record_.metric != 0;

    const PaperGroup paper = MakePaperGroup(this);
    paper_ = paper.paper;
    for (int i = 0; i < paper_->count(); ++i) {
        const int id = paper_->itemData(i).toInt();
        // This entry's -1 is no page size id, so it must be skipped before the cast below.
        if (id == kPrintersPaper) {
            continue;
        }
        const QSizeF size = PaperSize(static_cast<QPageSize::PageSizeId>(id), metric);
        // Both sides must lie within 2 percent, which for A4 is 4.2 mm on the width of 210. That
        // absorbs rounding yet keeps Letter (215.9 mm wide) apart from A4. With no match the first
        // entry, the printer's default, stays selected.
        if (std::abs(ToShown(record_.paperWidth, metric) - size.width()) < 0.02 * size.width() &&
            std::abs(ToShown(record_.paperHeight, metric) - size.height()) < 0.02 * size.height()) {
            paper_->setCurrentIndex(i);
        }
    }

    // Orientation 0 is landscape; any other value opens as portrait, which Result writes as 1.
    const OrientationGroup orientation = MakeOrientationGroup(this, record_.orientation == 0);
    portrait_ = orientation.portrait;
    landscape_ = orientation.landscape;

    auto* marginGroup =
        new QGroupBox(metric ? tr("Margins (millimeters)") : tr("Margins (inches)"), this);
    auto* marginLayout = new QFormLayout(marginGroup);
    const QString labels[4] = {tr("&Left:"), tr("&Top:"), tr("&Right:"), tr("&Bottom:")};
    const std::int32_t values[4] = {record_.marginLeft, record_.marginTop, record_.marginRight,
                                    record_.marginBottom};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = new QLineEdit(marginGroup);
        margins_[i]->setMaxLength(7);
        // Result parses with the same default locale, so the decimal sign agrees. It reads the
        // digits shown: 1256 in inches appears as 1.26 and comes back as 1260.
        margins_[i]->setText(QLocale().toString(ToShown(values[i], metric), 'f', metric ? 1 : 2));
        marginLayout->addRow(labels[i], margins_[i]);
    }

    auto* bannerGroup = new QGroupBox(tr("Banners"), this);
    auto* bannerLayout = new QFormLayout(bannerGroup);
    header_ = new QLineEdit(platform::qtdraw::FromWin1252(record_.header), bannerGroup);
    footer_ = new QLineEdit(platform::qtdraw::FromWin1252(record_.footer), bannerGroup);
    bannerLayout->addRow(tr("&Header:"), header_);
    bannerLayout->addRow(tr("&Footer:"), footer_);

    LayOutPrintDialog(*this, {paper.group, orientation.group, marginGroup, bannerGroup});
}

CPageSetupInfo CWyvPageSetupDialog::Result() const {
    CPageSetupInfo out = record_;
    const bool metric = out.metric != 0;
    const int paper = paper_->currentData().toInt();
    // The printer's default entry is negative and leaves the record's own paper size in place,
    // also one that matched no entry. A4 in metric units gives 21000 by 29700.
    if (paper >= 0) {
        const QSizeF size = PaperSize(static_cast<QPageSize::PageSizeId>(paper), metric);
        out.paperWidth = FromShown(size.width(), metric);
        out.paperHeight = FromShown(size.height(), metric);
    }
    out.orientation = landscape_->isChecked() ? 0 : 1;
    std::int32_t* targets[4] = {&out.marginLeft, &out.marginTop, &out.marginRight,
                                &out.marginBottom};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double value = QLocale().toDouble(margins_[i]->text(), &ok);
        // Empty or unreadable text, negative numbers and values from 1000 up leave the margin as
        // the record had it.
        if (ok && value >= 0 && value < 1000) {
            *targets[i] = FromShown(value, metric);
        }
    }
    out.header = platform::qtdraw::ToWin1252(header_->text());
    out.footer = platform::qtdraw::ToWin1252(footer_->text());
    return out;
}

bool WyvRunPageSetup(QWidget* parent, platform::Profile& profile, CPageSetupInfo* record,
                     QPrinter* printer) {
    CPageSetupInfo working;
    if (record != nullptr) {
        working = *record;
    } else {
        platform::WyvReadStoredPageSetup(&profile, working);
    }
    const bool metric = WyvIsMetricLocale();
    // Must precede the dialog, which takes its units from the record; the printer's size below
    // relies on the same flag.
    platform::ConvertPageSetupToUnits(working, metric);

    CWyvPageSetupDialog dialog(working, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const CPageSetupInfo chosen = dialog.Result();
    if (record != nullptr) {
        *record = chosen;
    } else {
        platform::WyvWritePageSetup(profile, chosen);
    }
    if (printer != nullptr) {
        printer->setPageOrientation(chosen.orientation == 0 ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
        // A side of zero or less makes no valid page size, so the printer then keeps its paper.
        if (chosen.paperWidth > 0 && chosen.paperHeight > 0) {
            const QSizeF size(ToShown(chosen.paperWidth, metric),
                              ToShown(chosen.paperHeight, metric));
            // QPageSize matches fuzzily by default, so a size slightly off a standard one still
            // becomes that standard size.
            printer->setPageSize(QPageSize(size, metric ? QPageSize::Millimeter : QPageSize::Inch));
        }
    }
    return true;
}

}  // namespace uikit
