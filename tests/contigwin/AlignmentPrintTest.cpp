// The alignment view prints through the print loop: the page count the control's sections give,
// the header on each page, and a PDF file of two real reads whose page shows their letters.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contigwin/SorlView.h"
#include "lanes/TextWnd.h"
#include "platform/draw/RecordingDc.h"
#include "platform/print/PrintJob.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/drawing/core/PdfWordsTestSupport.h"
#include "tests/drawing/core/ProgramRunnerTestSupport.h"
#include "tests/support/TestDataFolder.h"

using contigwin::CSorlView;

namespace {

// A page of 297 x 210 mm at 254 dots per inch: a device unit is a tenth of a millimetre.
class A4Target final : public platform::PrintTarget {
public:
    A4Target() {
        dc_.SetDeviceCaps(platform::LOGPIXELSX, 254);
        dc_.SetDeviceCaps(platform::LOGPIXELSY, 254);
        dc_.SetDeviceCaps(platform::HORZSIZE, 210);
        dc_.SetDeviceCaps(platform::VERTSIZE, 297);
        dc_.SetPrinting(true);
    }
    platform::DeviceContext& Dc() override { return dc_; }
    CRect PageRect() const override { return {0, 0, 2100, 2970}; }
    bool NewPage() override {
        ++pageBreaks;
        return true;
    }
    const platform::RecordingDc& Recorded() const { return dc_; }
    int pageBreaks = 0;

private:
    platform::RecordingDc dc_;
};

class AlignmentPrintTest : public ::testing::Test {
protected:
    void AddRead(const std::string& name, int start, std::string text) {
        view.AddPane(std::make_unique<lanes::CTextWnd>(name, start, std::move(text)));
    }
    // A ruler over the reads, pinned at the top as the contig window's is.
    void AddRuler() {
        auto ruler = std::make_unique<lanes::CRulerWnd>(lanes::kNoColor, "", 0);
        ruler->SetDisplayMode(lanes::kGroupTop);
        view.AddPane(std::move(ruler));
    }
    // The view laid out at a window's size.
    void LayOut() {
        view.resize(800, 200);
        view.GetCtrl()->Relayout(false);
    }
    int Print(A4Target& target) {
        view.GetCtrl()->Relayout(false);
        std::unique_ptr<platform::PrintJob> job = view.MakePrintJob();
        platform::CPrintInfo info;
        return platform::RunPrintJob(*job, info, target);
    }

    CSorlView view;
    QTemporaryDir folder;  // for the files printed
};

TEST_F(AlignmentPrintTest, PagesFollowTheSectionsAndAnAlignmentOfOneColumnPrintsOnePage) {
    struct Case {
        const char* name;
        int length;
        int reads;
        int pages;
    };
    const Case cases[] = {
        {"one column", 1, 2, 1},
        {"nothing to print", 0, 0, 0},
        {"many sections stacked", 3000, 3, 0},  // counted below from the sections
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.GetCtrl()->RemoveAllPanes();
        for (int i = 0; i < c.reads; ++i) {
            AddRead("Read" + std::to_string(i + 1), 0, std::string(c.length, 'C'));
        }
        A4Target target;
        const int printed = Print(target);
        const contigwin::AlignmentPages& pages = view.PageValues();
        EXPECT_EQ(printed, pages.valid ? pages.pages : 0);
        if (c.pages != 0 || c.length == 0) {
            EXPECT_EQ(printed, c.pages);
        } else {
            ASSERT_GT(pages.sectionsPerPage, 0);
            EXPECT_EQ(pages.sections,
                      (c.length + pages.columnsPerSection - 1) / pages.columnsPerSection);
            EXPECT_EQ(printed,
                      (pages.sections + pages.sectionsPerPage - 1) / pages.sectionsPerPage);
        }
        EXPECT_EQ(pages.pageHeight, 2810);
        if (printed > 0) {
            // Every page carries its header and a section.
            const std::vector<std::string> texts = target.Recorded().Texts();
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "Alignment"), printed);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "Page " + std::to_string(printed)), 1);
            EXPECT_NE(std::find(texts.begin(), texts.end(), " Section 1"), texts.end());
            EXPECT_EQ(target.pageBreaks, printed - 1);
        }
    }
}

// A section too tall for a page, printed to PDF and read back by an independent reader: every
// page shows the section's title under the header and the ruler of its columns (a line of
// numbers from the section's first column) above the reads, whose names stand below them.
TEST_F(AlignmentPrintTest, EveryPageOfATallSectionShowsItsRulerUnderTheHeader) {
    AddRuler();
    for (int i = 0; i < 150; ++i) {
        AddRead("Read" + std::to_string(i), i, std::string(200, "ACGT"[i % 4]));
    }
    LayOut();
    ASSERT_TRUE(folder.isValid());
    const std::string pdf = folder.filePath("alignment.pdf").toStdString();
    const platform::Result<int> printed = view.PrintToPdf(pdf);
    ASSERT_TRUE(printed) << printed.reason();
    ASSERT_GT(view.PageValues().pagesPerSection, 1);
    const std::optional<std::vector<drawing_test::PdfWord>> words =
        drawing_test::PdfWords(pdf, folder.path().toStdString());
    if (!words) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    for (int page = 1; page <= printed.value(); ++page) {
        SCOPED_TRACE(page);
        const int section = (page - 1) / view.PageValues().pagesPerSection + 1;
        const std::string first =
            std::to_string((section - 1) * view.PageValues().columnsPerSection + 1);
        double header = 0;       // the header's bottom
        double title = 0;        // the section title's bottom
        double rulerTop = -1;    // the top of the ruler's first number
        double firstRead = 1e9;  // the top of the highest read's name
        for (const drawing_test::PdfWord& word : *words) {
            if (word.page != page) {
                continue;
            }
            if (word.text == "Alignment") {
                header = word.bottom;
            } else if (word.text == "Section") {
                title = word.bottom;
            } else if (word.text.rfind("Read", 0) == 0) {
                firstRead = std::min(firstRead, word.top);
            }
        }
        // The ruler's first number, below the page's number and the section's.
        for (const drawing_test::PdfWord& word : *words) {
            if (word.page == page && word.text == first && word.top >= title && rulerTop < 0) {
                rulerTop = word.top;
            }
        }
        EXPECT_GT(header, 0);
        EXPECT_GT(title, header);
        EXPECT_GE(rulerTop, title) << "no ruler";
        EXPECT_GT(firstRead, rulerTop);
    }
}

std::string ReadBases(const std::string& file) {
    CKySCFFile reader;
    ObjectIdCounter ids;
    CKySeqFrag fragment;
    if (!reader.Open(test_support::kTestData + "mutations/" + file) ||
        !fragment.LoadFromChromoFile(reader, ids)) {
        return {};
    }
    return fragment.m_sequence;
}

TEST_F(AlignmentPrintTest, RealReadsPrintToAPdfWhosePageShowsTheirLetters) {
    const std::string forward = ReadBases("000256_11cF.scf");
    const std::string reverse = ReadBases("000256_11cR.scf");
    ASSERT_FALSE(forward.empty());
    ASSERT_FALSE(reverse.empty());
    AddRuler();
    AddRead("000256_11cF", 0, forward);
    AddRead("000256_11cR", 40, reverse);
    LayOut();

    ASSERT_TRUE(folder.isValid());
    const std::string pdf = folder.filePath("alignment.pdf").toStdString();
    const platform::Result<int> printed = view.PrintToPdf(pdf);
    ASSERT_TRUE(printed) << printed.reason();
    EXPECT_EQ(printed.value(), view.PageValues().pages);

    const std::optional<std::string> pdftotext = drawing_test::FindProgram("pdftotext");
    if (!pdftotext) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::string text = folder.filePath("page1.txt").toStdString();
    ASSERT_EQ(drawing_test::RunProgram(*pdftotext, {"-f", "1", "-l", "1", "-raw", pdf, text}), 0);
    QFile file(QString::fromStdString(text));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string page = file.readAll().toStdString();
    for (const char* expected :
         {"Alignment", "Page 1", "Section 1", "000256_11cF", "000256_11cR"}) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    // The first bases of the forward read stand in the text of the page, letter by letter.
    std::string letters;
    for (const char c : page) {
        if (c == 'A' || c == 'C' || c == 'G' || c == 'T' || c == 'N') {
            letters += c;
        }
    }
    EXPECT_NE(letters.find(forward.substr(0, 12)), std::string::npos);

    // An independent rasteriser draws the page with ink in the columns.
    const std::optional<std::string> pdftoppm = drawing_test::FindProgram("pdftoppm");
    ASSERT_TRUE(pdftoppm);
    const std::string png = folder.filePath("page1").toStdString();
    ASSERT_EQ(drawing_test::RunProgram(
                  *pdftoppm, {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, png}),
              0);
    QImage image(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(image.isNull());
    int ink = 0;
    for (int y = image.height() / 20; y < image.height() / 4; ++y) {
        for (int x = image.width() / 3; x < image.width() * 9 / 10; ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 200);
}

}  // namespace
