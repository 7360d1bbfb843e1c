// The title bars of dialogs: a message box, a file dialog and a dialog of the program's own show
// a title and a close button, without minimise and maximise buttons, once the application
// watches them; a dialog that chose its buttons itself keeps them.

#include "platform/qt/DialogTitleBars.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <memory>

#include "platform/qt/MessageBox.h"
#include "tests/support/ModalAnswer.h"

namespace {

// The buttons of the window's title bar as its flags ask for them.
struct TitleButtons {
    bool minimise;
    bool maximise;
    bool close;
};

TitleButtons ButtonsOf(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    // Without the customize hint the window system gives every button.
    const bool all = !flags.testFlag(Qt::CustomizeWindowHint);
    return {all || flags.testFlag(Qt::WindowMinimizeButtonHint),
            all || flags.testFlag(Qt::WindowMaximizeButtonHint),
            all || flags.testFlag(Qt::WindowCloseButtonHint)};
}

TEST(DialogTitleBars, DialogsShowTheirTitleAndACloseButtonOnly) {
    const platform::qt::DialogTitleBars titleBars;
    QMainWindow owner;
    std::vector<TitleButtons> shown;
    test_support::ModalAnswer answer([&shown](QWidget& modal) {
        shown.push_back(ButtonsOf(modal));
        modal.close();
    });
    platform::qt::ShowMessageBox(&owner, QStringLiteral("Done."), QStringLiteral("Program"),
                                 platform::MessageBoxType{});
    QFileDialog files(&owner, QStringLiteral("Open"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.exec();
    QDialog own(&owner);
    own.exec();
    ASSERT_EQ(shown.size(), 3u);
    for (const TitleButtons& buttons : shown) {
        EXPECT_FALSE(buttons.minimise);
        EXPECT_FALSE(buttons.maximise);
        EXPECT_TRUE(buttons.close);
    }
    // The main window keeps all of its buttons; a dialog that chose its buttons keeps them.
    owner.show();
    EXPECT_TRUE(ButtonsOf(owner).maximise);
    QDialog chosen(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    chosen.show();
    EXPECT_TRUE(ButtonsOf(chosen).maximise);
    EXPECT_TRUE(chosen.isVisible());
}

}  // namespace
