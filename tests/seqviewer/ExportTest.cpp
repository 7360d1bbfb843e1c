#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/qt/WaitCursor.h"
#include "seqviewer/LaneWriter.h"
#include "seqviewer/Ribbon.h"
#include "tests/seqviewer/SeqViewerTestSupport.h"
#include "tests/support/FileContents.h"

namespace SequenceViewer {
namespace {

using test_support::FileContents;

// 100 symbols: ten of each digit's letter, so that every ribbon of 10 reads differently.
std::string Symbols() {
    std::string text;
    for (int r = 0; r < 10; ++r) {
        text += std::string(10, "acgtacgtac"[r]);
    }
    return text;
}

// A circular viewer of 100 symbols in ribbons of 10, one strand, without groups.
struct CircularViewer : TestViewer {
    CircularViewer() : TestViewer(Symbols(), 10) { SetTopology(DisplayModes::circular); }
};

TEST(ViewerExport, AWrappedSelectionAsTextAndRtf) {
    CircularViewer viewer;
    viewer.SetSelection(95, 4);
    const auto text = viewer.SaveToMemory(1, true);
    ASSERT_TRUE(text) << text.reason();
    // The ribbon at the origin, an empty line, then the ribbon at 90; positions outside the
    // selection are blanks.
    EXPECT_EQ(text.value(),
              "\r\n"
              "     1\tAAAAA     \r\n"
              "\r\n"
              "    91\t     CCCCC\r\n");

    const auto rtf = viewer.SaveToMemory(2, true);
    ASSERT_TRUE(rtf) << rtf.reason();
    const std::string expected =
        "{\\rtf1\\ansi\r\n"
        "{\\stylesheet\r\n"
        "{\\fs20 \\snext0 Normal;}\r\n"
        "{\\s255\\li720 \\fs20 \\sbasedon0\\snext255 Normal Indent;}}\r\n"
        "\\deff4\r\n"
        "{\\fonttbl\r\n"
        "{\\f0\\froman Tms Rmn;}\r\n"
        "{\\f1\\froman Symbol;}\r\n"
        "{\\f2\\fswiss Helv;}\r\n"
        "{\\f3\\fswiss Arial;}\r\n"
        "{\\f4\\fmodern Courier New;}\r\n"
        "}\r\n"
        "{\\colortbl\r\n"
        "\\red0\\green0\\blue0;\r\n"
        "\\red128\\green0\\blue0;\r\n"
        "}\r\n"
        "\\margl1440\\margr1440\\widowctrl\\ftnbj\\ftnrestart \\sectd \\sbknone\\endnhere\r\n"
        "{\\info{\\author Quorvane sequence generator}{\\keywords Quorvane}}\r\n";
    ASSERT_GE(rtf.value().size(), expected.size());
    EXPECT_EQ(rtf.value().substr(0, expected.size()), expected);
    const std::string body = rtf.value().substr(expected.size());
    const auto origin = body.find("     1\\tab");
    const auto paragraph = body.find("\\par\r\n\\pard");
    const auto end = body.find("    91\\tab");
    ASSERT_NE(origin, std::string::npos) << body;
    ASSERT_NE(end, std::string::npos) << body;
    EXPECT_LT(origin, paragraph);
    EXPECT_LT(paragraph, end);
    EXPECT_EQ(body.back(), '}');

    // Bare symbols run from the selection's start across the origin.
    const auto symbols = viewer.SaveToMemory(3, true);
    ASSERT_TRUE(symbols);
    EXPECT_EQ(symbols.value(), "CCCCCAAAAA");
}

TEST(ViewerExport, ALinearSelectionWritesOnlyItsRibbons) {
    TestViewer viewer(Symbols(), 10);
    viewer.SetTopology(DisplayModes::linear);
    viewer.SetSelection(5, 15);
    const auto text = viewer.SaveToMemory(1, true);
    ASSERT_TRUE(text);
    EXPECT_EQ(text.value(),
              "\r\n"
              "     1\t     AAAAA\r\n"
              "    11\tCCCCCC    \r\n");
    EXPECT_FALSE(viewer.SaveToMemory(1, false).value().empty());
    viewer.SetSelection(-1, -1);
    EXPECT_FALSE(viewer.SaveToMemory(1, true));
}

TEST(ViewerExport, FeatureAndTranslationRowsAboveTheSymbols) {
    TestViewer viewer("atgaaacccggg", 12);
    viewer.SetTopology(DisplayModes::linear);
    viewer.SetTranslateMode(1);
    viewer.Attributes().SetXLAT(0, 11, 1);
    viewer.features.Add(
        std::make_unique<CSignal>(2, 6, "lac", CSignal::kindZigzag, 0, 0x2800000u, false));
    viewer.Relayout(false);
    const auto text = viewer.SaveToMemory(1, false);
    ASSERT_TRUE(text);
    EXPECT_EQ(text.value(),
              "\r\n"
              "\t   lac\r\n"
              "\t  ~~~~~~\r\n"
              "\t M  K  P  G\r\n"
              "     1\tATGAAACCCGGG\r\n");
    // The rows of a selection: the parts outside it are blank, a label starts inside it.
    viewer.SetSelection(6, 11);
    EXPECT_EQ(viewer.SaveToMemory(1, true).value(),
              "\r\n"
              "\t      lac\r\n"
              "\t      ~~\r\n"
              "\t       P  G\r\n"
              "     1\t      CCCGGG\r\n");
    // In RTF a label's braces and backslashes are escaped, so the document stays whole.
    viewer.features.Add(
        std::make_unique<CSignal>(0, 4, "{x}\\", CSignal::kindZigzag, 0, 0x2800000u, false));
    viewer.Relayout(false);
    const std::string rtf = viewer.SaveToMemory(2, false).value();
    EXPECT_NE(rtf.find("\\tab \\{x\\}\\\\\\par"), std::string::npos) << rtf;
    // The export leaves the ribbons to be laid out again for the screen.
    EXPECT_FALSE(viewer.GetRibbon(0)->CellLayout());
}

TEST(ViewerExport, TheClipboardGetsTextAndRtf) {
    CircularViewer viewer;
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    viewer.SetSelection(12, 13);
    ASSERT_TRUE(viewer.CopyToClipboard(true));
    const QMimeData* mime = clipboard->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasText());
    EXPECT_EQ(mime->text().toStdString(), "\r\n    11\t  CC      \r\n");
    ASSERT_TRUE(mime->hasFormat("text/rtf"));
    EXPECT_TRUE(mime->data("text/rtf").startsWith("{\\rtf1\\ansi"));

    ASSERT_TRUE(viewer.CopyTextToClipboard());
    EXPECT_EQ(clipboard->text().toStdString(), "CC");

    // Without a selection a copy empties the clipboard; the copy of the symbols says that
    // nothing was copied.
    viewer.SetSelection(-1, -1);
    ASSERT_FALSE(clipboard->text().isEmpty());
    EXPECT_TRUE(viewer.CopyToClipboard(true));
    EXPECT_TRUE(clipboard->text().isEmpty());
    const QMimeData* emptied = clipboard->mimeData();
    EXPECT_TRUE(emptied == nullptr || !emptied->hasFormat("text/rtf"));
    clipboard->setText("kept?");
    const auto copied = viewer.CopyTextToClipboard();
    EXPECT_FALSE(copied);
    EXPECT_FALSE(copied.reason().empty());
    EXPECT_TRUE(clipboard->text().isEmpty());
    // The whole sequence needs no selection.
    EXPECT_TRUE(viewer.CopyToClipboard(false));
    EXPECT_FALSE(clipboard->text().isEmpty());
}

TEST(ViewerExport, AFailedWriteReportsAndLeavesNoHalfFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quorvane-viewer-export-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CircularViewer viewer;
    viewer.SetSelection(95, 4);
    platform::qt::WaitCursor wait;

    const std::filesystem::path file = folder / "selection.rtf";
    ASSERT_TRUE(viewer.SaveToFile(file.string(), 2, true, wait));
    EXPECT_EQ(FileContents(file), viewer.SaveToMemory(2, true).value());
    EXPECT_FALSE(wait.IsShown());

    // Into a folder that is not there: the reason comes back, nothing is written, and the
    // wait cursor is gone again.
    const std::filesystem::path missing = folder / "missing" / "selection.txt";
    const auto failed = viewer.SaveToFile(missing.string(), 1, true, wait);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.reason().empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(wait.IsShown());

    // Over a file it cannot replace (a folder stands there): the folder stays as it was.
    const std::filesystem::path blocked = folder / "blocked";
    std::filesystem::create_directories(blocked);
    EXPECT_FALSE(viewer.SaveToFile(blocked.string(), 1, true, wait));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // Without a selection nothing is written either.
    viewer.SetSelection(-1, -1);
    const std::filesystem::path empty = folder / "empty.txt";
    EXPECT_FALSE(viewer.SaveToFile(empty.string(), 1, true, wait));
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              2);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace SequenceViewer
