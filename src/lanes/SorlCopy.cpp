/*
 * Turns the lanes of the alignment control into clipboard data, as a text listing or as a picture.
 * For text, the lanes and options are gathered once per format, then written out as plain text and
 * as RTF, both stored in one mime object. For the picture, a layout is measured first on a
 * throwaway image, then the lanes are drawn top to bottom with it. Nothing is cached between
 * calls: each copy reads the control's lanes, selection, scale and first column as they stand at
 * that moment.
 */
#include "lanes/SorlCopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "lanes/CopySrlDlg.h"
#include "lanes/SorlLabels.h"
#include "lanes/SorlSelection.h"
#include "lanes/SorlStyle.h"
#include "lanes/model/AlignmentListing.h"
#include "lanes/model/LaneLayouts.h"
#include "platform/draw/DeviceContext.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/draw/ClipboardPicture.h"
#include "platform/qt/draw/PainterDc.h"
#include "uikit/model/KitDrawing.h"

using uikit::WyvMessageSink;

namespace lanes {

namespace {

// The lanes that take part in the text copy.
constexpr int kPrintableClass = 1;
constexpr int kAllClass = 0;
// Space between the number column and the first column of the picture.
constexpr int kPictureDataGap = 5;

// The picture's mapping: device pixels, y growing upwards from 0 at its top.
void SetPictureMapping(platform::DeviceContext& dc) {
    // The mode comes first because the extents have no effect in the fixed mapping modes.
    dc.SetMapMode(platform::MM_ANISOTROPIC);
    // A negative window height against a positive viewport height flips the axis: logical y -20
    // lands on device row 20.
    dc.SetWindowExt(1, -1);
    dc.SetViewportExt(1, 1);
}

}  // namespace

// The letter and number callbacks in the lanes hold plain lane pointers, so the parts must be used
// up before a lane can be deleted.
struct SorlCopy::ListingParts {
    std::vector<ListingLane> lanes;
    ListingOptions options;
};

int SorlCopy::GetMaxNameLength(int laneClass) const {
    std::size_t longest = 0;
    for (const CScrollWnd* lane : host_.Lanes().All()) {
        const bool counted =
            laneClass == kAllClass || (laneClass == kPrintableClass && lane->IsPrintableLane());
        if (counted) {
            longest = std::max(longest, lane->GetTitle().size());
        }
    }
    return static_cast<int>(longest);
}

SorlCopy::ListingParts SorlCopy::ListingOf(bool whole, bool wrap, int blockLength) const {
    ListingParts parts;
    parts.options.wrap = wrap;
    parts.options.blockLength = blockLength;
    parts.options.nameLimit = host_.Labels().GetNameLimit();
    if (whole) {
        parts.options.start = 0;
        parts.options.end = host_.GetLength();
    } else {
        // A selection may run backwards, so its ends are put in order: 9 to 4 becomes start 4, end
        // 9.
        const HalfOpenRange selected = host_.Selection().GetSelection();
        parts.options.start = std::min(selected.start, selected.end);
        parts.options.end = std::max(selected.start, selected.end);
    }
    for (const CScrollWnd* lane : host_.Lanes().All()) {
        if (!lane->IsPrintableLane()) {
            continue;
        }
        ListingLane listed;
        listed.title = lane->GetTitle();
        listed.number = [lane](int column) { return lane->GetResidueNumber(column); };
        listed.letters = [lane](int first, int count, bool rtf) {
            if (!rtf) {
                return lane->FormatLaneText(first, count, nullptr);
            }
            // The colour table lives only for this call. The formatter returns a finished string,
            // so it must not keep the pointer to it.
            const RtfColors colors{[lane](int i) { return lane->GetTextColorAt(i); },
                                   [lane](int i) { return lane->GetBackColorAt(i); },
                                   [](COLORREF color) -> std::optional<int> {
                                       return uikit::NearestPaletteIndex(color);
                                   }};
            return lane->FormatLaneText(first, count, &colors);
        };
        parts.lanes.push_back(std::move(listed));
    }
    return parts;
}

std::string SorlCopy::WriteAlignmentText(bool whole, bool wrap, int blockLength) const {
    const ListingParts parts = ListingOf(whole, wrap, blockLength);
    // The namespace is spelled out because the member of the same name hides the free function.
    return lanes::WriteAlignmentText(parts.lanes, parts.options, false);
}

std::string SorlCopy::WriteAlignmentRtf(bool whole, bool wrap, int blockLength) const {
    const ListingParts parts = ListingOf(whole, wrap, blockLength);
    return lanes::WriteAlignmentRtf(parts.lanes, parts.options);
}

int SorlCopy::NumberColumnWidth(platform::DeviceContext& reference) const {
    if (!host_.HasStyle(kStyleNumbers)) {
        return 0;
    }
    const std::string widest = WidestNumberColumnText(host_.GetLength(), false);
    // Mapping and font are changed only for the measurement; restoring must wait until the width
    // is taken.
    const int saved = reference.SaveDC();
    SetPictureMapping(reference);
    reference.SelectFont(SorlLabels::Font());
    const int width = reference.GetTextExtent(widest).cx;
    reference.RestoreDC(saved);
    return width;
}

CopyLayout SorlCopy::GetCopyLayout(platform::DeviceContext& reference) const {
    CopyLayout layout;
    layout.nameWidth = host_.Labels().NameColumnWidth();
    const int numberWidth = NumberColumnWidth(reference);
    layout.labelWidth = layout.nameWidth + numberWidth;
    const bool fit = host_.HasStyle(kStyleFit) != 0;
    // Without fit, a name column of 80 and a number column of 30 put the first column at 80 + 30 +
    // 5 = 115.
    layout.dataLeft = layout.nameWidth + (fit ? 0 : numberWidth) + kPictureDataGap;
    if (fit) {
        layout.width = host_.Widget().width() - 1;
        layout.columns = host_.View().GetVisibleColumns();
        // Fit shares out what is left beside the labels: width 799, data from 85 and 100 columns
        // give 7.14 pixels each. With no visible columns the division is skipped.
        layout.columnWidth =
            layout.columns == 0
                ? 0.0
                : static_cast<double>(layout.width - layout.dataLeft) / layout.columns;
    } else {
        layout.columnWidth = host_.View().GetScale();
        // The width covers all visible columns even where the alignment ends sooner. With length
        // 120, first column 100 and 50 visible, only 20 columns are drawn, but the picture stays
        // 50 wide.
        layout.width = layout.dataLeft +
                       static_cast<int>(host_.View().GetVisibleColumns() * host_.View().GetScale());
        layout.columns = std::min(host_.View().GetVisibleColumns(),
                                  host_.GetLength() - host_.View().GetFirstColumn());
    }
    for (const CScrollWnd* lane : host_.Lanes().All()) {
        layout.height += lane->GetHeight();
    }
    layout.firstColumn = host_.View().GetFirstColumn();
    return layout;
}

// Each lane finds its place through `laneTop`, which is why the layout is not const. Lanes using
// 20 and 15 pixels start at 0 and -20. The old font is put back, but the mapping stays set on the
// context.
void SorlCopy::DrawPicture(platform::DeviceContext& dc, CopyLayout& layout) {
    SetPictureMapping(dc);
    const platform::LogFont previous = dc.SelectFont(SorlLabels::Font());
    int y = 0;
    for (CScrollWnd* lane : host_.Lanes().All()) {
        layout.laneTop = y;
        y -= lane->DrawForPicture(dc, layout);
    }
    dc.SelectFont(previous);
}

std::unique_ptr<QMimeData> SorlCopy::TextMimeData(bool whole, bool wrap, int blockLength) const {
    auto mime = std::make_unique<QMimeData>();
    mime->setText(platform::qt::FromAnsi(WriteAlignmentText(whole, wrap, blockLength)));
    const std::string rtf = WriteAlignmentRtf(whole, wrap, blockLength);
    mime->setData(QStringLiteral("text/rtf"),
                  QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    return mime;
}

// The layout is complete before drawing starts because the picture's size has to be passed in with
// the callback. The callback refers to the local layout, so it must run before this function
// returns. It may run repeatedly, since every drawing starts again at y 0.
std::unique_ptr<QMimeData> SorlCopy::PictureMimeData() {
    // The picture's texts are measured on an image, as its PNG draws them.
    CopyLayout layout = [this] {
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainter painter(&probe);
        platform::PainterDc reference(painter);
        return GetCopyLayout(reference);
    }();
    return platform::MakePictureMimeData(
        layout.width, layout.height, [&](platform::DeviceContext& dc) { DrawPicture(dc, layout); });
}

bool SorlCopy::CopyAsText(bool whole, bool wrap, int blockLength) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    // The clipboard takes ownership of the mime data, hence the release.
    clipboard->setMimeData(TextMimeData(whole, wrap, blockLength).release());
    return true;
}

bool SorlCopy::CopyAsMetafile() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setMimeData(PictureMimeData().release());
    return true;
}

bool SorlCopy::CopyCamera(bool allowMetafile, bool allowText, WyvMessageSink& messages) {
    CCopySrlDlg dialog(host_.Selection().HasSelection(), allowMetafile, allowText, messages,
                       &host_.Widget());
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const CopyChoice choice = dialog.Choice();
    if (choice.format == CopyFormat::text) {
        return CopyAsText(choice.whole, choice.wrap, choice.blockLength);
    }
    // Range, wrapping and block length have no bearing here: the picture shows the columns now in
    // view.
    return CopyAsMetafile();
}

}  // namespace lanes
