// Files named with letters beyond ASCII, as a user meets them: the file system names them in
// UTF-8, the program's text is Windows-1252. A read taken from such a file, from the command line
// or through the explorer's Add Fragments, goes in under its file's name, which the explorer's list
// and the read's window show, whether the name writes an accented letter whole or as its letter
// and a combining mark; a project saved under such a name is written under it, shows it and
// opens again from the recent files. Refused files, damaged or empty, are each named the same way:
// by the file's name, without its folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ExplorerMenus.h"
#include "fragwin/frame/FragmentFrame.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace file_names_test {

namespace cmd = app::cmd;

const std::string kRealRead = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf";

// "rëad é ü.scf", as the user sees it, as the file system names it, and as the program's text.
const QString kReadName = QStringLiteral(u"r\u00EBad \u00E9 \u00FC.scf");
const std::string kReadFile = kReadName.toUtf8().toStdString();
const std::string kReadText =
    "r\xEB"
    "ad \xE9 \xFC.scf";
// The same name as some systems write it: each accented letter as its letter and a combining mark.
const QString kDecomposedReadName = QStringLiteral(u"re\u0308ad e\u0301 u\u0308.scf");

// The first row the explorer's list shows, as it shows it.
QString FirstRow(explorer::CExplorerFrame& explorer) {
    program_test::ShowList(explorer);
    const auto& model = explorer.List().Model();
    return model.rowCount() > 0 ? model.index(0, 0).data().toString() : QString();
}

TEST(FileNames, AReadNamedBeyondAsciiGoesInUnderItsFileNameFromTheCommandLineAndAddFragments) {
    enum class Way { commandLine, addFragments };
    for (const QString& spelling : {kReadName, kDecomposedReadName}) {
        SCOPED_TRACE(spelling == kReadName ? "written whole" : "letters and combining marks");
        test_support::TempFolder temp;
        const std::string file = spelling.toUtf8().toStdString();
        const std::string read = temp / file;
        std::filesystem::copy_file(kRealRead, read);
        for (const Way way : {Way::commandLine, Way::addFragments}) {
            SCOPED_TRACE(way == Way::commandLine ? "the command line" : "Add Fragments");
            app_test::AppFolders folders;
            app::SequenceApp application(folders.Options(way == Way::commandLine
                                                             ? std::vector<std::string>{read}
                                                             : std::vector<std::string>{}));
            explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
            ASSERT_NE(explorer, nullptr);
            if (way == Way::addFragments) {
                // The name typed into the dialog finds the file.
                program_test::ChooseFiles choose(temp.path(), {file});
                ASSERT_TRUE(explorer->RunCommand(cmd::kAddScf));
                EXPECT_EQ(choose.messages, std::vector<std::string>{});
            }
            EXPECT_EQ(program_test::ReadNames(application), std::vector<std::string>{kReadText});
            EXPECT_EQ(FirstRow(*explorer), kReadName);
            auto* window = program_test::OpenRow<fragwin::CFragmentFrame>(application, *explorer);
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->windowTitle().startsWith(kReadName))
                << window->windowTitle().toStdString();
            program_test::EndWithoutSaving(application);
        }
    }
}

// Saved under "Résumé ü.twp", the project is in the file of that name, goes by that name, and the
// recent files show the path and open it again.
TEST(FileNames, AProjectSavedUnderANameBeyondAsciiIsWrittenThereAndOpensAgainFromTheRecentFiles) {
    test_support::TempFolder temp;
    const std::string read = temp / kReadFile;
    std::filesystem::copy_file(kRealRead, read);
    const QString projectName = QStringLiteral(u"R\u00E9sum\u00E9 \u00FC");
    const std::string projectText = "R\xE9sum\xE9 \xFC";
    const std::string project = temp / (projectName + ".twp").toUtf8().toStdString();

    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options({read}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    ASSERT_TRUE(program_test::SaveProjectAs(*explorer, project));
    EXPECT_EQ(application.GetProject()->m_name, projectText);
    EXPECT_TRUE(explorer->windowTitle().contains(projectName))
        << explorer->windowTitle().toStdString();

    ASSERT_TRUE(explorer->RunCommand(cmd::kCloseProject));
    ASSERT_EQ(application.GetProject(), nullptr);
    auto* recent = explorer->menuBar()->findChild<QMenu*>(explorer::kRecentFilesMenuName);
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    ASSERT_FALSE(recent->actions().isEmpty());
    QAction* first = recent->actions().front();
    EXPECT_EQ(first->text(), "&1 " + QFile::decodeName(project.c_str()));
    first->trigger();
    ASSERT_NE(application.GetProject(), nullptr);
    EXPECT_EQ(application.GetProject()->m_name, projectText);
    EXPECT_EQ(program_test::ReadNames(application), std::vector<std::string>{kReadText});
    EXPECT_EQ(FirstRow(*explorer), kReadName);
    program_test::EndWithoutSaving(application);
}

// Add Fragments refuses a damaged and an empty file each by the file's name, without its folder,
// as every refusal names its file.
TEST(FileNames, ADamagedAndAnEmptyFileAreRefusedByTheirNamesAlike) {
    test_support::TempFolder temp;
    const QString damaged = QStringLiteral(u"damaged \u00FC.scf");
    const QString empty = QStringLiteral(u"empty \u00F6.scf");
    test_support::WriteFile(temp / damaged.toUtf8().toStdString(),
                            test_support::FileContents(kRealRead).substr(0, 3000));
    test_support::WriteFile(temp / empty.toUtf8().toStdString(), "");

    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options({}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    std::vector<std::string> messages;
    {
        program_test::ChooseFiles choose(
            temp.path(), {damaged.toUtf8().toStdString(), empty.toUtf8().toStdString()},
            QMessageBox::Yes);
        ASSERT_TRUE(explorer->RunCommand(cmd::kAddScf));
        messages = choose.messages;
    }
    const QString told[] = {
        "The trace file " + damaged + " is damaged: ",
        "The file " + empty + " is empty: there is nothing to import.",
    };
    ASSERT_EQ(messages.size(), std::size(told));
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const QString message = QString::fromStdString(messages[i]);
        EXPECT_TRUE(message.startsWith(told[i])) << messages[i];
        EXPECT_FALSE(message.contains(QFile::decodeName(temp.path().c_str()))) << messages[i];
    }
    EXPECT_EQ(program_test::ReadNames(application), std::vector<std::string>{});
    program_test::EndWithoutSaving(application);
}

}  // namespace file_names_test
