/*
 * Connects the manager to the print loop and to the clipboard. Printing runs in the order prepare,
 * pages, end, with the manager holding the layout between the steps. A picture instead gets a
 * layout of its own that lasts for one call, and a failure at any step is returned with its reason
 * before the clipboard is touched.
 */
#include "graphs/framework/GraphOutput.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/draw/ClipboardPicture.h"

namespace graphs {

void CGraphPrintJob::OnBeginPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) {
    // This wrapper lasts only for the preparation; each page is printed through the context
    // OnPrint receives.
    platform::CAnisotropicDC wrapper(&dc, true);
    if (!manager_.PreparePrinting(&wrapper, &info)) {
        info.SetMaxPage(0);
    }
    pages_ = info.GetMaxPage();
}

void CGraphPrintJob::OnPrint(platform::DeviceContext& dc, platform::CPrintInfo& info) {
    manager_.PrintPage(&dc, &info);
}

void CGraphPrintJob::OnEndPrinting(platform::DeviceContext&, platform::CPrintInfo& info) {
    manager_.EndPrinting(&info);
}

platform::Result<std::unique_ptr<QMimeData>> GraphPictureMimeData(
    CDataManager& manager, bool selectedOnly, std::optional<PicturePositions> positions) {
    platform::Result<std::unique_ptr<CPrintLayout>> layout =
        manager.Picture().PreparePicture(selectedOnly);
    if (!layout) {
        return platform::Failure{layout.reason()};
    }
    const CPrintLayout& l = *layout.value();
    const CSize size = GraphPicture::PictureSize(l);
    // The drawing function refers to locals, the layout among them, so it is valid only until this
    // function returns.
    return platform::MakePictureMimeData(size.cx, size.cy, [&](platform::DeviceContext& dc) {
        manager.Picture().DrawPicture(dc, l, positions);
    });
}

platform::Status CopyGraphsToClipboard(CDataManager& manager, bool selectedOnly,
                                       std::optional<PicturePositions> positions) {
    platform::Result<std::unique_ptr<QMimeData>> data =
        GraphPictureMimeData(manager, selectedOnly, positions);
    if (!data) {
        return platform::Failure{data.reason()};
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        manager.Beep();
        return platform::Failure{"there is no clipboard"};
    }
    // The clipboard takes ownership of the data, hence the release.
    clipboard->setMimeData(data.value().release());
    return platform::Done{};
}

}  // namespace graphs
