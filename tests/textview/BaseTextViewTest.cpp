// The outline text view on the offscreen platform: a real entry's description painted into an
// image, the wheel and keys, its commands and popups, the clipboard, a copy to a file and
// printing to PDF.

#include "textview/BaseTextView.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "app/api/CommandIds.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"
#include "platform/qt/draw/Printing.h"
#include "tests/support/FileContents.h"
#include "tests/support/InkedRows.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempFolder.h"
#include "textview/TextPaneMenus.h"
#include "textview/model/MoleculeDescription.h"
#include "uikit/CameraDlg.h"
#include "uikit/model/FileDialog.h"
#include "uikit/model/KitMessages.h"

using uikit::CCameraDlg;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::WyvMessageSink;

namespace {

using test_support::InkedRows;

using namespace textview;
using namespace app::cmd;

std::unique_ptr<CKyMol> ReadEntry(const std::string& name) {
    CKyStream stream(std::string(QV_TESTDATA_DIR) + "/seqfiles/genbank/" + name, CKyFile::modeRead);
    auto molecule = std::make_unique<CKyMol>(1);
    int lines = 0;
    if (molecule->ReadGenBank(stream, lines) != seqReadMolecule)
        return nullptr;
    return molecule;
}

// An Info pane of one molecule: its description, all folders closed.
class DescriptionView final : public CTextView {
public:
    explicit DescriptionView(const CKyMol* molecule) : molecule_(molecule) {}
    std::string GetHeaderText() const override { return "Description"; }

protected:
    void FillContents() override {
        Outline().Reset();
        if (molecule_ != nullptr) {
            CTVOutputStream out(Outline());
            out.WriteMolecule(*molecule_);
        }
        Outline().CollapseAll();
    }

private:
    const CKyMol* molecule_;
};

class FakeFileDialogs final : public FileDialogService {
public:
    std::optional<FileDialogChoice> Run(const FileDialogRequest&) override { return answer; }
    std::optional<FileDialogChoice> answer;
};

class FakeMessages final : public WyvMessageSink {
public:
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        molecule = ReadEntry("iro.gb");
        ASSERT_NE(molecule, nullptr);
        view = std::make_unique<DescriptionView>(molecule.get());
        view->SetFileDialogs(&dialogs);
        view->SetMessages(&messages);
        view->resize(480, 320);
        view->OnInitialUpdate();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    CTextBox& Box() { return view->TextBox(); }
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (int i = 0; i < Box().GetCount(); ++i) {
            const CParagraph* p = Box().GetItemParagraph(i);
            const auto* folder = dynamic_cast<const CFolderPar*>(p);
            texts.push_back(folder != nullptr ? folder->GetCaption() : p->GetText());
        }
        return texts;
    }
    std::unique_ptr<CKyMol> molecule;
    FakeFileDialogs dialogs;
    FakeMessages messages;
    std::unique_ptr<DescriptionView> view;
};

TEST_F(TextViewTest, ADescriptionShowsItsClosedFoldersAndOpensThemWithEnter) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"General Description", "Comments",
                                                 "Standard Fields", "References", "Feature Map"}));
    EXPECT_EQ(Box().GetCaretIndex(), 0);
    const QImage closed = view->grab().toImage();
    QTest::keyClick(&Box(), Qt::Key_Down);
    QTest::keyClick(&Box(), Qt::Key_Down);
    QTest::keyClick(&Box(), Qt::Key_Return);
    ASSERT_GE(Box().GetCount(), 8);
    EXPECT_EQ(Shown()[2], "Standard Fields");
    EXPECT_EQ(Shown()[3], "Keywords: FLI_CDNA");
    const QImage open = view->grab().toImage();
    EXPECT_GT(InkedRows(open), InkedRows(closed));

    // Enter on a line is taken and changes nothing; keys sent to the view reach the box.
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(Box().GetCaretIndex(), 3);
    const int count = Box().GetCount();
    QTest::keyClick(&Box(), Qt::Key_Return);
    EXPECT_EQ(Box().GetCount(), count);

    // A letter that neither takes goes back out unaccepted, to the window around the view,
    // whether it reached the box or the view first.
    for (QWidget* target : {static_cast<QWidget*>(&Box()), static_cast<QWidget*>(view.get())}) {
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QApplication::sendEvent(target, &letter);
        if (target == &Box()) {
            EXPECT_FALSE(letter.isAccepted());
        }
    }
    EXPECT_EQ(Box().GetCount(), count);
}

TEST_F(TextViewTest, TheWheelScrollsLinesOfEightPixels) {
    view->Outline().ExpandAll();
    ASSERT_GT(Box().List().VerticalLimit(), 100);
    struct Case {
        int delta;
        int position;
    };
    const int line = 8 * QApplication::wheelScrollLines();
    const Case cases[] = {{-120, line}, {-240, 3 * line}, {120, 2 * line}, {360, 0}};
    for (const Case& c : cases) {
        QWheelEvent wheel(QPointF(50, 50), Box().viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, c.delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(Box().viewport(), &wheel);
        EXPECT_EQ(Box().List().VerticalPos(), c.position) << c.delta;
    }
}

TEST_F(TextViewTest, CommandsRunThroughTheViewsActionsAndItsPopups) {
    platform::qt::CommandActions& actions = view->Actions();
    EXPECT_FALSE(actions.StateOf(kEditCut).enabled);
    EXPECT_EQ(actions.StateOf(kEditCopy).text, QString("&Copy\tCtrl+C"));
    EXPECT_TRUE(actions.StateOf(kToggleFolder).enabled);
    EXPECT_TRUE(actions.Run(kExpandBranch));
    EXPECT_GT(Box().GetCount(), 5);
    EXPECT_TRUE(actions.Run(kCollapseBranch));
    EXPECT_EQ(Box().GetCount(), 5);
    EXPECT_TRUE(actions.Run(kEditSelectAll));
    EXPECT_EQ(Box().GetSelCount(), 5);

    QMenu* popup = view->BuildPopup(kTextViewMenu);
    ASSERT_NE(popup, nullptr);
    std::vector<QString> texts;
    for (const QAction* action : popup->actions()) {
        if (!action->isSeparator())
            texts.push_back(action->text());
    }
    EXPECT_EQ(texts,
              (std::vector<QString>{"&Edit...", "&Print Preview", "&Camera...", "&Expand One Level",
                                    "Expand &Branch", "&Collapse Branch", "Collapse A&round",
                                    "&Toggle Folder", "&Select Folder", "&Find on Sequence"}));
    EXPECT_EQ(view->BuildPopup(kFolderMenu)->actions().size(), 9);
    EXPECT_EQ(view->BuildPopup(12345), nullptr);
}

TEST_F(TextViewTest, CopiesTheSelectionAsTextAndRtfToTheClipboardAndToAFile) {
    Box().ClearSelection();
    Box().SetCurSel(3, true);  // References, closed
    Box().SetCurSel(4, true);  // Feature Map, closed
    ASSERT_TRUE(view->CopyToClipboard(true).ok());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "References\r\nFeature Map\r\n");
    EXPECT_TRUE(data->data("text/rtf").startsWith("{\\rtf"));

    test_support::TempFolder folder;
    const std::string path = folder / "outline.rtf";
    dialogs.answer = FileDialogChoice{path, 1};
    EXPECT_TRUE(view->CopyToFile(false));
    const std::string written = test_support::FileContents(path);
    EXPECT_EQ(written.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(written.find("General Description"), std::string::npos);

    // A folder that cannot take the file: reported, nothing written.
    dialogs.answer = FileDialogChoice{folder / "missing/outline.txt", 2};
    EXPECT_FALSE(view->CopyToFile(false));
    EXPECT_EQ(messages.warnings.size(), 1u);
    dialogs.answer.reset();
    EXPECT_FALSE(view->CopyToFile(false));
    EXPECT_EQ(messages.warnings.size(), 1u);
}

TEST_F(TextViewTest, TheCameraOffersTheSelectionWhenSeveralItemsAreSelected) {
    struct Case {
        std::vector<int> selected;
        bool selectionEnabled;
        int range;
        const char* copied;
    };
    const Case cases[] = {
        {{3, 4}, true, 1, "References\r\nFeature Map\r\n"},
        {{1},
         true,
         0,
         "General Description\r\nComments\r\nStandard Fields\r\nReferences\r\n"
         "Feature Map\r\n"},
    };
    for (const Case& c : cases) {
        Box().ClearSelection();
        for (const int index : c.selected)
            Box().SetCurSel(index, true);
        bool seen = false;
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* camera = dynamic_cast<CCameraDlg*>(&modal);
            ASSERT_NE(camera, nullptr);
            seen = true;
            EXPECT_EQ(camera->m_bHasSelection, c.selectionEnabled);
            EXPECT_EQ(camera->m_nRange, c.range);
            EXPECT_TRUE(camera->m_bToClipboard);
            QMetaObject::invokeMethod(camera, "accept");
        });
        ASSERT_TRUE(view->Actions().Run(kTextCamera));
        EXPECT_TRUE(seen);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.copied);
    }
}

using test_support::PdfPageCount;

TEST_F(TextViewTest, PrintsTheShownOutlineToPdfPageByPage) {
    test_support::TempFolder folder;
    struct Case {
        bool expanded;
        bool manyPages;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        if (c.expanded)
            view->Outline().ExpandAll();
        const std::string pdf = folder / (c.expanded ? "open.pdf" : "closed.pdf");
        const auto job = view->MakePrintJob();
        const platform::Result<int> printed = platform::PrintToPdf(pdf, *job);
        ASSERT_TRUE(printed) << printed.reason();
        EXPECT_EQ(PdfPageCount(pdf), printed.value());
        if (c.manyPages)
            EXPECT_GE(printed.value(), 2);
        else
            EXPECT_EQ(printed.value(), 1);
    }

    QProcess pdftoppm;
    const std::string prefix = folder / "page";
    pdftoppm.start("pdftoppm",
                   {"-r", "50", "-f", "1", "-l", "1", "-png",
                    QString::fromStdString(folder / "open.pdf"), QString::fromStdString(prefix)});
    if (!pdftoppm.waitForStarted())
        GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed";
    ASSERT_TRUE(pdftoppm.waitForFinished(60000));
    const QImage page(QString::fromStdString(prefix + "-1.png"));
    ASSERT_FALSE(page.isNull());
    // The banners and many lines of the first page.
    EXPECT_GT(InkedRows(page), 100);
}

}  // namespace
