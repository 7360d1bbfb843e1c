/*
 * Loads reads from trace files, puts them in a shown traces window, and measures colours in the
 * resulting pictures. A failed load passes as null from the loader to the window holder, which
 * then makes no window. PDF pages become images through an external program, so the same pixel
 * counting serves for them.
 */
#include "RealReadTestSupport.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "sequencing/traces/KyABIFile.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/drawing/core/ProgramRunnerTestSupport.h"
#include "tests/support/TestDataFolder.h"

namespace chrom_testing {

std::unique_ptr<CKySeqFrag> LoadRead(const std::string& relativePath) {
    test_support::RequireTestData();
    const std::string path = test_support::kTestData + relativePath;
    std::unique_ptr<CKyChromoFile> reader;
    if (relativePath.ends_with(".ab1")) {
        reader = std::make_unique<CKyABIFile>();
    } else {
        reader = std::make_unique<CKySCFFile>();
    }
    ObjectIdCounter ids;
    auto fragment = std::make_unique<CKySeqFrag>();
    if (!reader->Open(path) || !fragment->LoadFromChromoFile(*reader, ids)) {
        return nullptr;
    }
    return fragment;
}

// Projects the pixel's distance from white onto the colour's. For black, grey 128 gives a share of
// 127/255, about 0.5, with no residue and matches; grey 200 gives about 0.22 and fails.
bool IsColour(QRgb pixel, COLORREF color) {
    // Anti-aliased lines and letters blend with the white background: the pixel is taken as a
    // share of the colour over white, and that share must explain every channel.
    constexpr double kLeastShare = 0.35;
    constexpr double kMostResidue = 28.0;
    const std::array<double, 3> ink{255.0 - GetRValue(color), 255.0 - GetGValue(color),
                                    255.0 - GetBValue(color)};
    const std::array<double, 3> seen{255.0 - qRed(pixel), 255.0 - qGreen(pixel),
                                     255.0 - qBlue(pixel)};
    double dot = 0.0;
    double norm = 0.0;
    for (std::size_t c = 0; c < ink.size(); ++c) {
        dot += ink[c] * seen[c];
        norm += ink[c] * ink[c];
    }
    // White has no distance from itself, so its share is 0 and it never matches.
    const double share = norm > 0.0 ? dot / norm : 0.0;
    if (share < kLeastShare) {
        return false;
    }
    for (std::size_t c = 0; c < ink.size(); ++c) {
        if (std::abs(seen[c] - share * ink[c]) > kMostResidue) {
            return false;
        }
    }
    return true;
}

int CountColour(const QImage& image, const QRect& rect, COLORREF color) {
    int count = 0;
    // Clipping keeps the pixel reads inside the image; QRect's right and bottom are inclusive,
    // hence the <= in the loops.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            count += IsColour(image.pixel(x, y), color) ? 1 : 0;
        }
    }
    return count;
}

ReadWindow::ReadWindow(const std::string& relativePath, int width, int height)
    : fragment(LoadRead(relativePath)) {
    // The window stays null here too, so check the fragment before using it.
    if (fragment == nullptr) {
        return;
    }
    window = std::make_unique<graphs::ChromTracesWnd>(fragment.get());
    window->resize(width, height);
    window->show();
}

std::optional<QImage> RenderFirstPdfPage(const std::string& pdf, const std::string& folder) {
    const std::optional<std::string> pdftoppm = drawing_test::FindProgram("pdftoppm");
    if (!pdftoppm) {
        return std::nullopt;
    }
    const std::string png = folder + "/page1";
    QImage page;
    // With -singlefile pdftoppm adds no page number to the name, so the output is exactly
    // page1.png.
    if (drawing_test::RunProgram(
            *pdftoppm, {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, png}) == 0) {
        page.load(QString::fromStdString(png + ".png"));
    }
    return page;
}

}  // namespace chrom_testing
