/*
 * Lays graphs out on a single page and draws them into a device context or a metafile file.
 * PreparePicture builds the layout, which PictureSize and DrawPicture then read, so it has to come
 * first. SaveToFile runs the whole sequence and passes on the reason when a step fails. Drawing
 * borrows the manager's own graphs, so their screen layout is restored afterwards.
 */
#include "graphs/model/GraphPicture.h"

#include <algorithm>

#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::CAnisotropicDC;
using platform::MulDiv;

namespace {

// A picture holds every graph on its one page.
constexpr int kUnlimitedPageHeight = 0x7FFFFFFE;

}  // namespace

platform::Result<std::unique_ptr<CPrintLayout>> GraphPicture::PreparePicture(bool selectedOnly) {
    if (selectedOnly && manager_.GetSelectedCount() == 0) {
        return platform::Failure{"no graph is selected"};
    }
    if (!manager_.HasWindow()) {
        return platform::Failure{"the graphs have no window"};
    }
    platform::MetafileDc reference;
    auto layout = std::make_unique<CPrintLayout>(&manager_);
    if (!layout->Initialize(reference, std::nullopt)) {
        return platform::Failure{"the picture cannot be laid out"};
    }
    const CRect area = manager_.GetGraphArea();
    layout->SetPageSize({area.Width(), area.Height()});
    // The page is as wide as the graph area, but the extent leaves out both side margins: 800
    // pixels with margins of 10 give a picture 780 wide. The height starts at zero, so the size is
    // to be read only after Paginate.
    layout->SetExtent({layout->GetMargins().left, 0, area.Width() - layout->GetMargins().right, 0});
    layout->SetPageHeightLimit(kUnlimitedPageHeight);
    if (!layout->Paginate(!selectedOnly)) {
        manager_.Beep();
        return platform::Failure{"the graphs cannot be laid out"};
    }
    return layout;
}

CSize GraphPicture::PictureSize(const CPrintLayout& layout) {
    const CRect& e = layout.GetExtent();
    return {e.Width(), e.Height()};
}

void GraphPicture::DrawPicture(platform::DeviceContext& dc, const CPrintLayout& layout,
                               std::optional<PicturePositions> positions) {
    CAnisotropicDC picture(&dc, true);
    picture.SetBkMode(platform::TRANSPARENT);
    const int scale = manager_.GetScale();
    const int points = manager_.GetPointCount();
    const int first = positions ? positions->from : manager_.GetFirstVisible();
    // Zero means that no positions were given, so a given range counts as at least one, which also
    // keeps the divisor below from being zero. With 100 points, positions 20..29 on 500 output
    // pixels give a scale of 5000.
    const int shown = positions ? std::max(positions->to - positions->from + 1, 1) : 0;
    for (const PrintEntry& e : layout.Entries()) {
        manager_.DrawGraphForPicture(picture, *e.graph, e.rect, first,
                                     [=](int screenWidth, int outputWidth) {
                                         // The positions asked for fill the data area: the whole
                                         // range is that many times its width.
                                         return shown > 0 ? MulDiv(points, outputWidth, shown)
                                                          : MulDiv(scale, outputWidth, screenWidth);
                                     });
    }
    // The graphs were laid out in the picture's rectangles, so without this the screen would go on
    // using those.
    manager_.RecalcLayout();
}

platform::Status GraphPicture::SaveToFile(const std::string& path, bool selectedOnly,
                                          std::optional<PicturePositions> positions) {
    platform::Result<std::unique_ptr<CPrintLayout>> layout = PreparePicture(selectedOnly);
    if (!layout) {
        return platform::Failure{layout.reason()};
    }
    const platform::ReferenceDevice screen;
    platform::MetafileDc dc(screen, measurer_);
    // The picture is recorded in full before the file is touched, so a failed layout or header
    // writes nothing. The same screen device serves the recording and the header, which keeps
    // their units in agreement.
    DrawPicture(dc, *layout.value(), positions);
    const CSize size = PictureSize(*layout.value());
    const platform::Result<platform::PlaceableHeader> header =
        platform::PlaceableHeader::ForScreenPicture(size.cx, size.cy, screen);
    if (!header) {
        manager_.Beep();
        return platform::Failure{header.reason()};
    }
    platform::Status written = dc.SaveToFile(path, header.value());
    if (!written) {
        manager_.Beep();
    }
    return written;
}

}  // namespace graphs
