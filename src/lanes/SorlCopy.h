#pragma once

// The alignment control's camera copy: the picture of its lanes (SVG and PNG) and the text
// listing of its columns (plain text and RTF), put on the clipboard, with the dialog that asks
// for the format, the range and the wrapping. The control owns one and hands it out as
// `Copy()`.

#include <memory>
#include <string>

#include "lanes/ScrollWnd.h"
#include "lanes/SorlFace.h"
#include "platform/draw/DeviceContext.h"

class QMimeData;
namespace uikit {
class WyvMessageSink;
}  // namespace uikit

namespace lanes {

class SorlCopy {
public:
    // The control must outlive its copy.
    explicit SorlCopy(SorlFace& host) : host_(host) {}
    SorlCopy(const SorlCopy&) = delete;
    SorlCopy& operator=(const SorlCopy&) = delete;

    // The longest title in characters: class 0 counts all lanes, class 1 the lanes of the text
    // copy; another class counts none.
    int GetMaxNameLength(int laneClass) const;
    // The listing of the lanes of the text copy over all columns (`whole`) or the selected ones,
    // wrapped into blocks of `blockLength` columns when `wrap` is set.
    std::string WriteAlignmentText(bool whole, bool wrap, int blockLength) const;
    // The same listing as an RTF document whose letters keep their colours.
    std::string WriteAlignmentRtf(bool whole, bool wrap, int blockLength) const;
    // Where the picture of the lanes puts names, numbers and columns; the numbers' texts are
    // measured on `reference` as the picture draws them (in its mapping and label font).
    CopyLayout GetCopyLayout(platform::DeviceContext& reference) const;
    // Draws every lane, in list order, into the picture of the layout, y growing upwards from
    // 0 at its top.
    void DrawPicture(platform::DeviceContext& dc, CopyLayout& layout);
    // The listing as plain text and as RTF ("text/plain", "text/rtf").
    std::unique_ptr<QMimeData> TextMimeData(bool whole, bool wrap, int blockLength) const;
    // The picture of the lanes as SVG and PNG ("image/svg+xml", "image/png").
    std::unique_ptr<QMimeData> PictureMimeData();
    // Put them on the clipboard; false without a clipboard.
    bool CopyAsText(bool whole, bool wrap, int blockLength);
    bool CopyAsMetafile();
    // Asks for the format, range and wrapping, then copies; false when cancelled. The dialog's
    // refusals go to `messages`.
    bool CopyCamera(bool allowMetafile, bool allowText, uikit::WyvMessageSink& messages);

private:
    struct ListingParts;
    ListingParts ListingOf(bool whole, bool wrap, int blockLength) const;
    // The picture's number column: the widest number it writes, with a blank before it that
    // keeps it off the name, measured on `reference`; 0 when the control shows no numbers.
    int NumberColumnWidth(platform::DeviceContext& reference) const;

    SorlFace& host_;
};

}  // namespace lanes
