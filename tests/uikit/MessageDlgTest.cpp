/*
 * Checks a message box that can be told not to show again, and the dialog class beneath it. The
 * choice lives in a profile under a hint key: a stored "0" suppresses the dialog, and ticking the
 * box writes that "0". Because a modal call blocks until the dialog closes, each test sets up a
 * HintAnswer first, which ticks the box, presses a button and counts the dialogs shown. The tests
 * then compare the returned id, that count and what the profile holds.
 */
#include "uikit/MessageDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "platform/Profile.h"
#include "platform/qt/SettingsProfile.h"
#include "tests/support/ModalAnswer.h"

using uikit::CMessageDlg;
using uikit::CWyvDialog;
using uikit::kHintsSection;
using uikit::MessageDlgTemplate;
using uikit::WyvMessageBoxWithHint;

namespace {

using test_support::ModalAnswer;

constexpr std::string_view kCameraHint = "CameraUsageTip";

// How the user ends the dialog: tick the box or not, then a button by id (0: Escape).
struct Ending {
    bool tick;
    int button;
};

// Answers the next message dialog as `ending` says, counting the dialogs shown.
class HintAnswer {
public:
    // The callback holds this object's address, so the object must stay where it was built until
    // the dialog has closed. Since shown is declared before answer_, the counter is ready before
    // the callback exists and outlives it.
    explicit HintAnswer(Ending ending)
        : answer_([this, ending](QWidget& modal) {
              ++shown;
              // Dialogs without the box are allowed; the tick is then skipped and only the button
              // counts.
              if (auto* check = modal.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"))) {
                  check->setChecked(ending.tick);
              }
              if (ending.button == 0) {
                  QTest::keyClick(&modal, Qt::Key_Escape);
                  return;
              }
              auto* button =
                  modal.findChild<QPushButton*>(QStringLiteral("button%1").arg(ending.button));
              ASSERT_NE(button, nullptr);
              button->click();
          }) {}

    int shown = 0;

private:
    ModalAnswer answer_;
};

int ShowCameraHint(platform::Profile& suite) {
    return WyvMessageBoxWithHint(MessageDlgTemplate::CameraUsage(), std::nullopt, std::nullopt,
                                 CMessageDlg::FlagCenter, nullptr, suite, kCameraHint);
}

TEST(WyvMessageBoxWithHint, AHintTurnedOffStaysOffAfterARestart) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Orrinvale.conf"));
    {
        // The inner block destroys the first profile before the second opens the same file, so the
        // value can only arrive through what Flush wrote.
        platform::qt::SettingsProfile suite(path);
        HintAnswer answer({true, CWyvDialog::IdCancel});  // ticks the box, "Continue"
        EXPECT_EQ(ShowCameraHint(suite), CWyvDialog::IdCancel);
        EXPECT_EQ(answer.shown, 1);
        ASSERT_TRUE(suite.Flush());
    }
    // The program starts again and reads its suite profile from the file.
    platform::qt::SettingsProfile suite(path);
    // If the dialog did appear, this answer would return IdCancel. A suppressed hint returns IdOk,
    // so the result alone tells the two apart.
    HintAnswer answer({false, CWyvDialog::IdCancel});
    EXPECT_EQ(ShowCameraHint(suite), CWyvDialog::IdOk);
    EXPECT_EQ(answer.shown, 0);
    EXPECT_EQ(suite.GetString(kHintsSection, kCameraHint), "0");
}

TEST(WyvMessageBoxWithHint, ShowsUnlessTheStoredValueIsZero) {
    struct Case {
        std::optional<std::string> stored;
        bool shown;
    };
    // Only "0" suppresses the hint; a missing value and any other number, such as "7", still show
    // it.
    const Case cases[] = {{std::nullopt, true}, {"1", true}, {"7", true}, {"0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("none"));
        platform::MemoryProfile suite;
        if (c.stored) {
            suite.WriteString(kHintsSection, kCameraHint, *c.stored);
        }
        HintAnswer answer({false, CWyvDialog::IdOk});  // "Show Me..."
        // IdOk comes back whether the dialog was shown or suppressed, so here the count of dialogs
        // makes the difference.
        EXPECT_EQ(ShowCameraHint(suite), CWyvDialog::IdOk);
        EXPECT_EQ(answer.shown, c.shown ? 1 : 0);
        // An unticked box writes nothing: "7" stays "7", and a missing entry stays missing.
        EXPECT_EQ(suite.GetString(kHintsSection, kCameraHint), c.stored);
    }
}

TEST(WyvMessageBoxWithHint, ATickedBoxIsStoredWhicheverWayTheDialogEnds) {
    struct Case {
        const char* name;
        Ending ending;
        int result;
        std::optional<std::string> stored;
    };
    // The tick is stored apart from the result. Escape returns the same id as Continue and still
    // keeps the tick, while unticked endings leave no entry at all.
    const Case cases[] = {
        {"ticked, Show Me", {true, CWyvDialog::IdOk}, CWyvDialog::IdOk, "0"},
        {"ticked, Continue", {true, CWyvDialog::IdCancel}, CWyvDialog::IdCancel, "0"},
        {"ticked, Escape", {true, 0}, CWyvDialog::IdCancel, "0"},
        {"unticked, Show Me", {false, CWyvDialog::IdOk}, CWyvDialog::IdOk, std::nullopt},
        {"unticked, Continue", {false, CWyvDialog::IdCancel}, CWyvDialog::IdCancel, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryProfile suite;
        HintAnswer answer(c.ending);
        EXPECT_EQ(ShowCameraHint(suite), c.result);
        EXPECT_EQ(suite.GetString(kHintsSection, kCameraHint), c.stored);
    }
    // Without a hint key nothing is remembered, and the dialog always shows.
    platform::MemoryProfile suite;
    HintAnswer answer({true, CWyvDialog::IdOk});
    // The last argument is the hint key. With none given, a tick has nowhere to be stored, so the
    // profile stays untouched.
    EXPECT_EQ(WyvMessageBoxWithHint(MessageDlgTemplate::CameraUsage(), std::nullopt, std::nullopt,
                                    0, nullptr, suite, std::nullopt),
              CWyvDialog::IdOk);
    EXPECT_EQ(answer.shown, 1);
    EXPECT_FALSE(suite.GetString(kHintsSection, kCameraHint).has_value());
}

TEST(CMessageDlg, AnyButtonEndsItWithItsIdAndTextsReplaceTheTemplates) {
    MessageDlgTemplate layout;
    layout.id = 500;
    layout.caption = "Template caption";
    layout.text = "Template text";
    layout.buttons = {{1, "OK"}, {7, "Other"}};
    layout.icon = MessageDlgTemplate::Icon::Error;
    layout.variableFont = true;
    {
        // Neither a missing text nor a default string_view as caption replaces anything, so the
        // template's own strings appear.
        CMessageDlg dialog(layout, std::nullopt, std::string_view(), 0, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Template caption"));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("message"))->text(),
                  QStringLiteral("Template text"));
        EXPECT_NE(dialog.findChild<QLabel*>(QStringLiteral("icon")), nullptr);
        // The flags argument was 0, so this bit can only come from the template's variableFont.
        EXPECT_NE(dialog.Flags() & CMessageDlg::FlagVariableFont, 0);
        EXPECT_EQ(dialog.findChild<QCheckBox*>(), nullptr);
        HintAnswer answer({false, 7});
        // Ids aren't limited to OK and Cancel: the button with id 7 ends the dialog with 7.
        EXPECT_EQ(dialog.DoModal(), 7);
        EXPECT_EQ(dialog.DontShowAgain(), 0);
    }
    // The text arrives in a single-byte encoding, where E9 is the accented e, and must reach the
    // label as U+00E9. Read as UTF-8, that lone byte would be malformed.
    CMessageDlg dialog(layout, "Caf\xE9 closed", "Own caption", 0, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Own caption"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("message"))->text(),
              QStringLiteral("Caf\u00E9 closed"));
}

}  // namespace
