/*
 * Builds a chromatogram view for one fragment and keeps its zoom and layout in step with the
 * window's size. The constructor decides once whether there are traces; without them the child
 * window stays hidden, paintEvent draws a notice, and zooming, printing and exporting return early
 * or fail. With them, a resize refits the trace graphs and may then raise the zoom, while
 * ShowTraces switches between the fit zoom and a collapsed view. Printing and pictures go through
 * the same manager, which the child window owns.
 */
#include "graphs/chrom/ChromTracesWnd.h"

#include <QPainter>
#include <QResizeEvent>

#include "graphs/chrom/model/ChromoGraph.h"
#include "graphs/framework/GraphOutput.h"
#include "platform/qt/draw/FontMeasurer.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace graphs {

namespace {

constexpr const char* kNoData = "No chromatogram data";

bool HasTraces(const CKySeqFrag* fragment) {
    return fragment != nullptr && fragment->HasChromatogram() &&
           fragment->GetChromData() != nullptr;
}

}  // namespace

ChromTracesWnd::ChromTracesWnd(CKySeqFrag* fragment, int optionFlags, QWidget* parent)
    : QWidget(parent), fragment_(fragment), hasTraceData_(HasTraces(fragment)) {
    auto manager = std::make_unique<CChromoGraphDataManager>();
    // The raw pointer is taken before the unique_ptr moves into the child window, and stays valid
    // as long as that window lives. Without traces the manager gets no point count or graphs here,
    // so the methods below test hasTraceData_ before they use it.
    manager_ = manager.get();
    window_ = new CDataManagerWnd(std::move(manager), this);
    window_->setVisible(hasTraceData_);
    if (!hasTraceData_) {
        return;
    }
    const int samples = fragment_->GetChromData()->GetPointCount();
    window_->Create(samples);
    manager_->Picture().SetPictureMeasurer(std::make_shared<platform::QtFontMeasurer>());
    manager_->SetUpTraces(fragment_, optionFlags);
    SetZoom(zoom_);
}

ChromTracesWnd::~ChromTracesWnd() = default;

void ChromTracesWnd::SetZoom(double zoom) {
    if (!hasTraceData_) {
        return;
    }
    manager_->SetScale(chrom::ScaleForZoom(manager_->GetPointCount(), zoom), false);
    manager_->SetZoom(zoom);
    zoom_ = zoom;
}

void ChromTracesWnd::FitTraces() {
    CChromoGraph* traces = manager_->GetBaseDatagram();
    if (traces == nullptr) {
        return;
    }
    const CRect area = manager_->GetGraphArea();
    traces->SetRect(0, 0, area.Width(), area.Height());
    manager_->RecalcLayout();
}

void ChromTracesWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!hasTraceData_) {
        return;
    }
    window_->setGeometry(0, 0, width(), height());
    FitTraces();
    // The zoom only ever grows on a resize.
    const double fit = manager_->GetFitZoom();
    // Collapsed traces keep a zoom of 1.0; without the tracesShown_ test a resize would stretch
    // them back to the fit zoom.
    if (tracesShown_ && fit > zoom_) {
        SetZoom(fit);
    }
}

void ChromTracesWnd::ShowTraces(bool show) {
    tracesShown_ = show;
    if (!hasTraceData_) {
        return;
    }
    manager_->SetShowTraces(show);
    if (show) {
        SetZoom(manager_->GetFitZoom());
        return;
    }
    zoom_ = 1.0;
    // One pixel per position: 1200 positions give a scale of 1200, which matches the zoom of 1.0.
    manager_->SetScale(manager_->GetPointCount(), false);
    manager_->SetZoom(zoom_);
}

void ChromTracesWnd::paintEvent(QPaintEvent*) {
    if (hasTraceData_) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(kNoData));
}

platform::Result<int> ChromTracesWnd::PrintToPdf(const std::string& path) {
    if (!hasTraceData_) {
        return platform::Failure{"the fragment has no chromatogram"};
    }
    CGraphPrintJob job(*manager_);
    return platform::PrintToPdf(path, job);
}

platform::Status ChromTracesWnd::SavePicture(const std::string& path) {
    if (!hasTraceData_) {
        return platform::Failure{"the fragment has no chromatogram"};
    }
    return manager_->Picture().SaveToFile(path, false);
}

platform::Status ChromTracesWnd::CopyPicture() {
    if (!hasTraceData_) {
        return platform::Failure{"the fragment has no chromatogram"};
    }
    return CopyGraphsToClipboard(*manager_, false);
}

QImage ChromTracesWnd::Grab() {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    render(&painter);
    return image;
}

}  // namespace graphs
