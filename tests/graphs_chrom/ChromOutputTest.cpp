// The traces of a real read printed to PDF in strips (the page count from the strips, a page
// rendered by an independent rasteriser with the curves on it), written as a placeable
// metafile that an independent reader draws, and put on the clipboard as SVG and PNG.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "RealReadTestSupport.h"
#include "graphs/chrom/model/ChromoPrintLayout.h"
#include "graphs/framework/GraphOutput.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "tests/drawing/core/PdfWordsTestSupport.h"
#include "tests/drawing/core/ProgramRunnerTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempFolder.h"

namespace graphs {
namespace {

using chrom_testing::CountColour;
using chrom_testing::ReadWindow;

constexpr const char* k3730 = "abi/3730.ab1";

std::vector<unsigned char> ReadBytes(const std::string& path) {
    const std::string bytes = test_support::FileContents(path);
    return {bytes.begin(), bytes.end()};
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

int Word(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

TEST(ChromOutput, PrintsStripsOnAsManyPagesAsTheyNeed) {
    ReadWindow r(k3730, 1200, 420);
    ASSERT_NE(r.window, nullptr);
    CChromoGraphDataManager& m = r.window->Manager();
    const int points = m.GetPointCount();
    const test_support::TempFolder folder;
    const std::string pdf = folder.path() + "/traces.pdf";
    CGraphPrintJob job(m);
    const platform::Result<int> printed = platform::PrintToPdf(pdf, job);
    ASSERT_TRUE(printed) << printed.reason();
    ASSERT_GE(job.GetPageCount(), 2);
    EXPECT_EQ(printed.value(), job.GetPageCount());
    EXPECT_EQ(test_support::PdfPageCount(pdf), job.GetPageCount());
    EXPECT_FALSE(m.IsPrinting());
    EXPECT_EQ(m.GetPointCount(), points);

    const std::optional<QImage> rendered = chrom_testing::RenderFirstPdfPage(pdf, folder.path());
    if (!rendered) {
        GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed";
    }
    const QImage& page = *rendered;
    ASSERT_FALSE(page.isNull());
    // The curves of the three coloured traces on the page.
    for (const char letter : {'A', 'C', 'T'}) {
        EXPECT_GT(CountColour(page, page.rect(), chrom::TraceColor(letter)), 200) << letter;
    }
}

// The base numbers over the strips stand apart as an independent reader sees them: none runs
// into the next (the reader would join them into one word, a number past the read's end), and
// a gap of a fraction of their height stands between two.
TEST(ChromOutput, StripNumbersStandApart) {
    ReadWindow r(k3730, 1200, 420);
    ASSERT_NE(r.window, nullptr);
    const test_support::TempFolder folder;
    const std::string pdf = folder.path() + "/traces.pdf";
    CGraphPrintJob job(r.window->Manager());
    const platform::Result<int> printed = platform::PrintToPdf(pdf, job);
    ASSERT_TRUE(printed) << printed.reason();
    const std::optional<std::vector<drawing_test::PdfWord>> words =
        drawing_test::PdfWords(pdf, folder.path());
    if (!words) {
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    }
    const long bases = static_cast<long>(r.fragment->m_sequence.size());
    // The words by their line (page and top); a strip's numbers are a line of numbers alone.
    std::map<std::pair<int, long>, std::vector<const drawing_test::PdfWord*>> lines;
    for (const drawing_test::PdfWord& word : *words) {
        lines[{word.page, std::lround(word.top)}].push_back(&word);
    }
    const auto isNumber = [](const drawing_test::PdfWord* word) {
        return !word->text.empty() &&
               word->text.find_first_not_of("0123456789") == std::string::npos;
    };
    int numberLines = 0;
    for (auto& [place, line] : lines) {
        if (line.size() < 3 || !std::all_of(line.begin(), line.end(), isNumber)) {
            continue;
        }
        ++numberLines;
        std::sort(line.begin(), line.end(),
                  [](const auto* a, const auto* b) { return a->left < b->left; });
        long last = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const drawing_test::PdfWord& word = *line[i];
            SCOPED_TRACE("page " + std::to_string(place.first) + ": " + word.text);
            ASSERT_LE(word.text.size(), std::to_string(bases).size());
            const long number = std::stol(word.text);
            EXPECT_LE(number, bases);
            EXPECT_GT(number, last);
            last = number;
            if (i > 0) {
                EXPECT_GE(word.left - line[i - 1]->right, (word.bottom - word.top) / 6);
            }
        }
    }
    EXPECT_GE(numberLines, job.GetPageCount());
}

TEST(ChromOutput, TheMetafileIsExactAndAnIndependentReaderDrawsTheTraces) {
    ReadWindow r(k3730, 900, 300);
    ASSERT_NE(r.window, nullptr);
    const test_support::TempFolder folder;
    const std::string wmf = folder.path() + "/traces.wmf";
    const platform::Status saved = r.window->SavePicture(wmf);
    ASSERT_TRUE(saved) << saved.reason();
    const std::vector<unsigned char> bytes = ReadBytes(wmf);
    ASSERT_GT(bytes.size(), 22u + 18u);
    // The placeable header: key, units per inch, checksum of its first ten words.
    EXPECT_EQ(Word(bytes, 0) | (Word(bytes, 2) << 16), 0x9AC6CDD7);
    EXPECT_EQ(Word(bytes, 14), 254);
    int checksum = 0;
    for (std::size_t at = 0; at < 20; at += 2) {
        checksum ^= Word(bytes, at);
    }
    EXPECT_EQ(Word(bytes, 20), checksum);
    EXPECT_GT(Word(bytes, 10), 0);
    EXPECT_GT(Word(bytes, 12), 0);
    // The metafile after it is exactly as long as its own header says: no padding.
    const std::size_t words = static_cast<std::size_t>(Word(bytes, 22 + 6)) |
                              (static_cast<std::size_t>(Word(bytes, 22 + 8)) << 16);
    EXPECT_EQ(bytes.size(), 22 + 2 * words);

    const std::optional<std::string> wmf2svg = drawing_test::FindProgram("wmf2svg");
    if (!wmf2svg) {
        GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed";
    }
    const std::string svg = folder.path() + "/traces.svg";
    ASSERT_EQ(drawing_test::RunProgram(*wmf2svg, {"-o", svg, wmf}), 0);
    const std::vector<unsigned char> text = ReadBytes(svg);
    const std::string drawing(text.begin(), text.end());
    // The curves as lines in the traces' colours (the reader names the nearest colour), and
    // the called bases under them as texts.
    EXPECT_NE(drawing.find("<line"), std::string::npos);
    for (const char* colour : {"stroke:green", "stroke:mediumblue", "stroke:red", "stroke:black"}) {
        EXPECT_GT(Occurrences(drawing, colour), 100) << colour;
    }
    int letters = 0;
    for (const char* letter : {">A</text>", ">C</text>", ">G</text>", ">T</text>"}) {
        EXPECT_GT(Occurrences(drawing, letter), 0) << letter;
        letters += Occurrences(drawing, letter);
    }
    EXPECT_GT(letters, 40);
}

TEST(ChromOutput, TheClipboardGetsSvgAndPngOfTheTraces) {
    ReadWindow r(k3730, 900, 300);
    ASSERT_NE(r.window, nullptr);
    CChromoGraphDataManager& m = r.window->Manager();
    const platform::Status copied = r.window->CopyPicture();
    ASSERT_TRUE(copied) << copied.reason();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/svg+xml"));
    ASSERT_TRUE(data->hasFormat("image/png"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(data->data("image/png"), "PNG"));
    const CRect area = m.GetGraphArea();
    EXPECT_EQ(image.width(), area.Width());
    EXPECT_GT(CountColour(image, image.rect(), chrom::TraceColor('A')), 100);
    EXPECT_NE(data->data("image/svg+xml").indexOf("<svg"), -1);

    // Only the selected graphs, when none is selected: nothing, and no beep.
    m.DeselectAll();
    EXPECT_FALSE(GraphPictureMimeData(m, true));
    EXPECT_FALSE(m.Picture().SaveToFile("/nonexistent/none.wmf", true));
}

}  // namespace
}  // namespace graphs
