#include "platform/qt/draw/PrintPreview.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/qt/draw/PainterDc.h"
#include "platform/qt/draw/PrinterSetup.h"
#include "platform/qt/draw/Printing.h"

namespace platform {

namespace {

// The resolution the preview draws its pages at: the screen's, so that zoom 1 is the page's
// real size on a usual screen.
constexpr int kPreviewDpi = 96;
constexpr double kZoomStep = 1.25;
constexpr double kLeastZoom = 0.1;
constexpr double kMostZoom = 8.0;
// The grey around the paper and the room left beside the page.
constexpr QRgb kDesk = 0xFF808080;
constexpr int kDeskMargin = 16;

// One page drawn into an image of the page's printable area, which reports the preview's
// resolution as its own, as a printer reports its own.
class ImageTarget final : public PrintTarget {
public:
    ImageTarget(QPainter& painter, QSize size) : dc_(painter, true), size_(size) {}

    DeviceContext& Dc() override { return dc_; }
    CRect PageRect() const override { return {0, 0, size_.width(), size_.height()}; }
    // The preview draws one page at a time.
    bool NewPage() override { return false; }

private:
    PainterDc dc_;
    QSize size_;
};

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(QWidget* parent, QPrinter& printer, PrintJob& job,
                                       const CPrintInfo& prepared)
    : QDialog(parent), printer_(printer), job_(job), prepared_(prepared) {
    setWindowTitle(QStringLiteral("Print Preview"));
    bar_ = new QToolBar(this);
    first_ = bar_->addAction(QStringLiteral("First Page"), [this] { ShowPage(1); });
    previous_ =
        bar_->addAction(QStringLiteral("Previous Page"), [this] { ShowPage(current_ - 1); });
    number_ = new QLabel(this);
    number_->setContentsMargins(8, 0, 8, 0);
    bar_->addWidget(number_);
    next_ = bar_->addAction(QStringLiteral("Next Page"), [this] { ShowPage(current_ + 1); });
    last_ = bar_->addAction(QStringLiteral("Last Page"), [this] { ShowPage(pageCount_); });
    bar_->addSeparator();
    bar_->addAction(QStringLiteral("Zoom In"), [this] { SetZoom(zoom_ * kZoomStep); });
    bar_->addAction(QStringLiteral("Zoom Out"), [this] { SetZoom(zoom_ / kZoomStep); });
    bar_->addSeparator();
    bar_->addAction(QStringLiteral("Print..."), [this] { Print(); });
    bar_->addAction(QStringLiteral("Close"), [this] { reject(); });
    previous_->setShortcut(QKeySequence(Qt::Key_PageUp));
    next_->setShortcut(QKeySequence(Qt::Key_PageDown));
    first_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    last_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));

    // A window to read pages in: it may be minimised and maximised, as a dialog may not.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    paper_ = new QLabel;
    paper_->setAlignment(Qt::AlignCenter);
    area_ = new QScrollArea(this);
    area_->setWidget(paper_);
    area_->setWidgetResizable(true);
    area_->setBackgroundRole(QPalette::Dark);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar_);
    column->addWidget(area_, 1);

    ShowPage(1);
    // As wide as the buttons need and the paper at its size, as high as the paper or the screen.
    const QRect paper = printer_.pageLayout().fullRectPixels(kPreviewDpi);
    QSize size(std::max(bar_->sizeHint().width(), paper.width() + 2 * kDeskMargin) + 24,
               bar_->sizeHint().height() + paper.height() + 2 * kDeskMargin);
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size.expandedTo(QSize(bar_->sizeHint().width(), 0)));
}

QImage PrintPreviewWindow::DrawPage(int page) {
    const QRect paint = printer_.pageLayout().paintRectPixels(kPreviewDpi);
    QImage image(paint.size(), QImage::Format_RGB32);
    const int dotsPerMetre =
        static_cast<int>(std::lround(kPreviewDpi * 1000 / kMillimetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    ImageTarget target(painter, paint.size());
    CPrintInfo info = prepared_;
    info.m_bPreview = true;
    info.SetFromPage(page);
    info.SetToPage(page);
    const int printed = RunPrintJob(job_, info, target);
    ++drawn_;
    if (info.GetMaxPage() != CPrintInfo::kUnknownMaxPage) {
        pageCount_ = info.GetMaxPage();
    }
    return printed > 0 ? image : QImage();
}

void PrintPreviewWindow::ShowPage(int page) {
    if (page < 1 || (pageCount_ > 0 && page > pageCount_) || page == current_) {
        return;
    }
    QImage drawn = DrawPage(page);
    if (drawn.isNull()) {
        lastKnown_ = true;  // a job that gave no count has no page there
        UpdateControls();
        return;
    }
    page_ = std::move(drawn);
    current_ = page;
    lastKnown_ = false;
    ShowImage();
    UpdateControls();
}

QImage PrintPreviewWindow::PageImage() const {
    const QPageLayout layout = printer_.pageLayout();
    const QRect full = layout.fullRectPixels(kPreviewDpi);
    const QRect paint = layout.paintRectPixels(kPreviewDpi);
    const QSize shown(std::max(1, static_cast<int>(std::lround(full.width() * zoom_))),
                      std::max(1, static_cast<int>(std::lround(full.height() * zoom_))));
    QImage paper(shown.width() + 2 * kDeskMargin, shown.height() + 2 * kDeskMargin,
                 QImage::Format_RGB32);
    paper.fill(kDesk);
    QPainter painter(&paper);
    painter.fillRect(QRect(QPoint(kDeskMargin, kDeskMargin), shown), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF target(kDeskMargin + paint.left() * zoom_, kDeskMargin + paint.top() * zoom_,
                        paint.width() * zoom_, paint.height() * zoom_);
    painter.drawImage(target, page_);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(QPoint(kDeskMargin, kDeskMargin), shown).adjusted(0, 0, -1, -1));
    return paper;
}

void PrintPreviewWindow::ShowImage() {
    paper_->setPixmap(QPixmap::fromImage(PageImage()));
}

void PrintPreviewWindow::SetZoom(double zoom) {
    zoom = std::clamp(zoom, kLeastZoom, kMostZoom);
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    ShowImage();
}

void PrintPreviewWindow::UpdateControls() {
    const bool known = pageCount_ > 0;
    number_->setText(known ? QStringLiteral("Page %1 of %2").arg(current_).arg(pageCount_)
                           : QStringLiteral("Page %1").arg(current_));
    first_->setEnabled(current_ > 1);
    previous_->setEnabled(current_ > 1);
    next_->setEnabled(known ? current_ < pageCount_ : !lastKnown_);
    last_->setEnabled(known && current_ < pageCount_);
}

void PrintPreviewWindow::Print() {
    hide();
    // The dialog asks for the pages; a failure is the printer's to show, and the preview ends.
    platform::IgnoreFailure(AskAndPrint(parentWidget(), printer_, job_, prepared_));
    accept();
}

}  // namespace platform
