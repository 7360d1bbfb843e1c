/*
 * Drives the raw import dialog through its real buttons and checks which sequence kind comes back.
 * The first two tests hold a CRawQueryDlg directly: one runs a table of presets and clicks against
 * the OK button and the result, the other compares the file form with the clipboard form. The last
 * goes through WyvAskRawImport, where a ModalAnswer prepared beforehand does the clicking.
 * RawControls finds the buttons for all of them by object name.
 */
#include "uikit/RawQueryDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ButtonClick.h"
#include "tests/support/ModalAnswer.h"

using uikit::CRawQueryDlg;
using uikit::RawKind;
using uikit::WyvAskRawImport;

namespace {

struct RawControls {
    // The lookup goes by object name, so these strings must match the names given in the dialog.
    // The pointers belong to the dialog, and this struct must not outlive it.
    explicit RawControls(QWidget& dialog)
        : nucleotide(dialog.findChild<QRadioButton*>(QStringLiteral("nucleotide"))),
          protein(dialog.findChild<QRadioButton*>(QStringLiteral("protein"))),
          ok(dialog.findChild<QPushButton*>(QStringLiteral("ok"))),
          cancel(dialog.findChild<QPushButton*>(QStringLiteral("cancel"))) {}

    // Every kind other than Nucleotide maps to the protein button, so callers must not pass None.
    QRadioButton* Button(RawKind kind) const {
        return kind == RawKind::Nucleotide ? nucleotide : protein;
    }

    QRadioButton* nucleotide;
    QRadioButton* protein;
    QPushButton* ok;
    QPushButton* cancel;
};

using test_support::Click;

TEST(CRawQueryDlg, OkIsEnabledOnlyWithAKindAndGivesTheKindShown) {
    struct Case {
        const char* name;
        // Goes into m_nChoice: 0 leaves the choice open, 1 fixes DNA/RNA and 2 fixes protein.
        int preset;
        std::vector<RawKind> clicks;
        bool okEnabled;
        bool radiosEnabled;
        RawKind result;  // after OK
    };
    const Case cases[] = {
        {"nothing chosen", 0, {}, false, true, RawKind::None},
        {"DNA/RNA", 0, {RawKind::Nucleotide}, true, true, RawKind::Nucleotide},
        {"protein", 0, {RawKind::Protein}, true, true, RawKind::Protein},
        {"changed mind", 0, {RawKind::Nucleotide, RawKind::Protein}, true, true, RawKind::Protein},
        {"DNA/RNA preset", 1, {}, true, false, RawKind::Nucleotide},
        {"DNA/RNA preset, protein clicked",
         1,
         {RawKind::Protein},
         true,
         false,
         RawKind::Nucleotide},
        {"protein preset", 2, {RawKind::Nucleotide}, true, false, RawKind::Protein},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRawQueryDlg dialog(std::string("C:\\data\\odd.seq"), nullptr);
        // Set before show(), so the preset is in place when the dialog comes up and its buttons
        // are read.
        dialog.m_nChoice = c.preset;
        dialog.show();
        const RawControls controls(dialog);
        for (const RawKind kind : c.clicks) {
            // With a preset the radio buttons are disabled, and a click on the other kind must
            // change nothing: preset 1 with protein clicked still gives Nucleotide.
            Click(controls.Button(kind));
        }
        EXPECT_EQ(controls.ok->isEnabled(), c.okEnabled);
        EXPECT_EQ(controls.nucleotide->isEnabled(), c.radiosEnabled);
        EXPECT_EQ(controls.protein->isEnabled(), c.radiosEnabled);
        dialog.accept();  // as Enter would, even with OK disabled
        // With no kind chosen, accept() itself has to refuse; a disabled OK button alone would not
        // stop it.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.okEnabled);
        EXPECT_EQ(dialog.Choice(), c.result);
        if (c.result != RawKind::None) {
            EXPECT_TRUE(controls.Button(c.result)->isChecked()) << "the kind the user sees";
        }
    }
}

TEST(CRawQueryDlg, NamesTheFileOrTheClipboard) {
    // The name holds the single byte E9, which is not valid UTF-8 on its own. The label must show
    // it as U+00E9.
    CRawQueryDlg named(std::string("C:\\data\\caf\xE9.seq"), nullptr);
    named.show();
    EXPECT_EQ(named.TemplateId(), CRawQueryDlg::FileTemplateId);
    EXPECT_EQ(named.windowTitle(), QStringLiteral("Import"));
    EXPECT_EQ(named.findChild<QLabel*>(QStringLiteral("fileName"))->text(),
              QStringLiteral("C:\\data\\caf\u00E9.seq"));
    EXPECT_EQ(RawControls(named).ok->text(), QStringLiteral("Import"));

    CRawQueryDlg clipboard(std::nullopt, nullptr);
    clipboard.show();
    EXPECT_EQ(clipboard.TemplateId(), CRawQueryDlg::ClipboardTemplateId);
    EXPECT_EQ(clipboard.windowTitle(), QStringLiteral("Clipboard"));
    EXPECT_EQ(clipboard.findChild<QLabel*>(QStringLiteral("fileName")), nullptr);
    EXPECT_EQ(RawControls(clipboard).ok->text(), QStringLiteral("&Import"));
    EXPECT_EQ(RawControls(clipboard).cancel->text(), QStringLiteral("&Cancel"));
}

// What the file recognition asks: only DNA/RNA can be imported as a raw sequence, so the
// protein choice is never given back as one.
TEST(WyvAskRawImport, GivesTheKindChosenOrNothingWhenCancelled) {
    struct Case {
        const char* name;
        // The kind the caller limits the dialog to; nullopt leaves both open.
        std::optional<RawKind> only;
        std::optional<RawKind> click;
        bool ok;
        std::optional<RawKind> result;
    };
    const Case cases[] = {
        {"limited to DNA/RNA, protein tried", RawKind::Nucleotide, RawKind::Protein, true,
         RawKind::Nucleotide},
        {"limited to DNA/RNA, cancelled", RawKind::Nucleotide, std::nullopt, false, std::nullopt},
        {"free choice of protein", std::nullopt, RawKind::Protein, true, RawKind::Protein},
        {"free choice, nothing picked, cancelled", std::nullopt, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prepared before the call, because WyvAskRawImport hands back only the final answer and
        // leaves no moment in between to click.
        test_support::ModalAnswer answer([&c](QWidget& modal) {
            const RawControls controls(modal);
            if (c.click) {
                Click(controls.Button(*c.click));
            }
            Click(c.ok ? controls.ok : controls.cancel);
        });
        EXPECT_EQ(WyvAskRawImport(std::string("odd.seq"), nullptr, c.only), c.result);
    }
}

}  // namespace
