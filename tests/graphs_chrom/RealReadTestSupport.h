#pragma once

// Real reads of other people's sequencers for the chromatogram window's tests, and what the
// tests look for in its pictures.

#include <QImage>
#include <memory>
#include <optional>
#include <string>

#include "graphs/chrom/ChromTracesWnd.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace chrom_testing {

// The read of a trace file of the test data folder (ABIF by its ".ab1", else through the
// trace library); null when it cannot be read. A missing test data folder stops the case
// (tests/support/TestDataFolder.h).
std::unique_ptr<CKySeqFrag> LoadRead(const std::string& relativePath);

// Whether a pixel is the colour within a small tolerance.
bool IsColour(QRgb pixel, COLORREF color);
// The pixels of a colour within a rectangle of the image.
int CountColour(const QImage& image, const QRect& rect, COLORREF color);

// The first page of a PDF file rendered at 72 dots per inch by an independent rasteriser
// (pdftoppm) into the folder: nothing when the rasteriser is not installed, a null image when
// it failed.
std::optional<QImage> RenderFirstPdfPage(const std::string& pdf, const std::string& folder);

// The traces' window of a read, shown at a size.
struct ReadWindow {
    ReadWindow(const std::string& relativePath, int width, int height);

    std::unique_ptr<CKySeqFrag> fragment;
    std::unique_ptr<graphs::ChromTracesWnd> window;
};

}  // namespace chrom_testing
