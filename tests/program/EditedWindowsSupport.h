#pragma once

// Three mutation reads in the program, as the tests of windows with unsaved edits start them:
// assembled into Contig 1, whose window (opened from the explorer) holds a letter typed into the
// first read's row ("Contig 1 *"), or not assembled; a read opened from the explorer and edited
// through its window's keys after Yes to the edit question (a letter typed so into any read's
// window); and the answers to the message
// boxes, as the user gives them (by the contig window's question, or by the start of any box's
// text), each box's text kept.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "baserow/EditableSequence.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"

namespace edited_windows {

constexpr const char* kContigQuestion = "Save changes to contig ";
constexpr std::int32_t kBase = 30;  // where the read window's edit goes

inline std::vector<std::string> ThreeReads() {
    const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
    return {folder + "000256_11cF.scf", folder + "000256_11cR.scf", folder + "000310_11cF.scf"};
}

inline std::string Ungapped(std::string bases) {
    std::erase(bases, '-');
    return bases;
}

inline bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// Types a letter into the read window's chromatogram base row through the window's keys, at
// base kBase (the caller answers the edit question): a letter inserted, or typed over that base
// selected; the window's bases after it, or nothing when the window did not take it.
inline std::optional<std::string> TypeIntoReadWindow(fragwin::CFragmentFrame& frame, bool insert) {
    QApplication::setActiveWindow(frame.window());
    if (!QTest::qWaitForWindowActive(frame.window())) {
        ADD_FAILURE() << "the read's window is not active";
        return std::nullopt;
    }
    auto* chrom = dynamic_cast<fragwin::CFragmentChromoView*>(frame.ChromPane());
    frame.ActivatePane(fragwin::FragmentView::Pane::chromatogram);
    if (insert) {
        chrom->SetCaret(kBase);
    } else {
        chrom->SetSelection(kBase, kBase);
    }
    chrom->Window()->BaseRow()->setFocus();
    const std::string before = Ungapped(frame.Document().Fragment().m_sequence);
    const Qt::Key letter = before[static_cast<std::size_t>(kBase)] == 'G' ? Qt::Key_C : Qt::Key_G;
    QTest::keyClick(frame.window()->windowHandle(), letter);
    std::string after = Ungapped(frame.Document().Fragment().m_sequence);
    if (after.size() != before.size() + (insert ? 1 : 0) || after == before) {
        return std::nullopt;
    }
    return after;
}

// Answers every message box as the user does: the contig window's save question with the
// answer of the case, and the others (the read window's questions, the explorer's, the notice
// of a reload) with Yes or OK, or as `other` says. It keeps what each box said, and runs
// `onContigQuestion` while the contig window's question shows.
class Answers {
public:
    Answers(QMessageBox::StandardButton contig,
            QMessageBox::StandardButton other = QMessageBox::Yes)
        : answer_([this, contig, other](QWidget& modal) {
              auto* box = qobject_cast<QMessageBox*>(&modal);
              if (box == nullptr) {
                  return;
              }
              const std::string text = box->text().toStdString();
              shown.push_back(text);
              const bool contigs = StartsWith(text, kContigQuestion);
              if (contigs && onContigQuestion) {
                  onContigQuestion();
              }
              QAbstractButton* button = box->button(contigs ? contig : other);
              if (button == nullptr) {
                  button = box->button(QMessageBox::Ok);
              }
              ASSERT_NE(button, nullptr) << text;
              button->click();
          }) {}

    int Count(const std::string& start) const {
        return static_cast<int>(std::count_if(
            shown.begin(), shown.end(), [&](const auto& text) { return StartsWith(text, start); }));
    }

    std::vector<std::string> shown;
    std::function<void()> onContigQuestion;

private:
    test_support::ModalAnswer answer_;
};

// Answers every message box: those whose text starts with a key of `answers` with its button,
// the others (a save question of the project's, a notice) with Yes or OK. It keeps what each box
// said, and runs `onShow` while a box shows, before it is answered.
class AnswersByText {
public:
    explicit AnswersByText(
        std::vector<std::pair<std::string, QMessageBox::StandardButton>> answers = {})
        : answers_(std::move(answers)), answer_([this](QWidget& modal) {
              auto* box = qobject_cast<QMessageBox*>(&modal);
              if (box == nullptr) {
                  return;
              }
              const std::string text = box->text().toStdString();
              shown.push_back(text);
              if (onShow) {
                  onShow(text);
              }
              QMessageBox::StandardButton button = QMessageBox::Yes;
              for (const auto& [start, answer] : answers_) {
                  if (StartsWith(text, start)) {
                      button = answer;
                      break;
                  }
              }
              QAbstractButton* clicked = box->button(button);
              if (clicked == nullptr) {
                  clicked = box->button(QMessageBox::Ok);
              }
              ASSERT_NE(clicked, nullptr) << text;
              clicked->click();
          }) {}

    int Count(const std::string& start) const {
        return static_cast<int>(std::count_if(
            shown.begin(), shown.end(), [&](const auto& text) { return StartsWith(text, start); }));
    }

    std::vector<std::string> shown;
    std::function<void(const std::string&)> onShow;

private:
    std::vector<std::pair<std::string, QMessageBox::StandardButton>> answers_;
    test_support::ModalAnswer answer_;
};

class EditedWindows {
protected:
    // Starts the program with the three reads; with `assemble` they are assembled and their
    // contig's window holds a letter typed into the first read's row.
    void Start(bool assemble = true) {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        keys_ = program_test::IdsOfFirstRows(*explorer_, 3);
        ASSERT_EQ(keys_.size(), 3u);
        for (int read = 0; read < 3; ++read) {
            bases_.push_back(Bases(read));
        }
        if (!assemble) {
            return;
        }
        contig_ = program_test::AssembleAndOpenContig(application_, *explorer_, {0, 1, 2});
        ASSERT_NE(contig_, nullptr);
        ASSERT_NE(Project().FindAssemblyByName("Assembly 1"), nullptr);
        ASSERT_TRUE(TypeIntoContig(0));
        ASSERT_TRUE(contig_->Document().IsContigChanged());
        ASSERT_EQ(contig_->windowTitle().toStdString(), "Contig 1 *");
    }

    CKySeqProject& Project() { return *application_.GetProject(); }
    std::string Bases(int read) {
        return Ungapped(Project().FindFragmentByKey(keys_[read])->m_sequence);
    }
    int OpenWindows() { return application_.Frame()->MdiArea()->subWindowList().size(); }
    bool AssemblyThere() { return Project().FindAssemblyByName("Assembly 1") != nullptr; }

    // Types a letter into the read's row of the contig window, after Yes to the edit question.
    bool TypeIntoContig(int read) {
        const test_support::EditQuestionAnswer yes;
        return program_test::TypeIntoReadRow(*contig_, keys_[read]);
    }

    // Opens the second read from the explorer's list and types a letter into its chromatogram's
    // base row through the window's keys, after Yes to the edit question: a letter inserted, or
    // typed over one selected base.
    fragwin::CFragmentFrame* OpenAndEditRead(bool insert, int read = 1) {
        fragwin::CFragmentFrame* frame = OpenRead(read);
        if (frame == nullptr) {
            return nullptr;
        }
        const test_support::EditQuestionAnswer yes;
        if (!TypeIntoRead(*frame, insert)) {
            ADD_FAILURE() << "the read's window did not take the letter";
            return nullptr;
        }
        const bool assembled = Project().GetAssemblyTree()->HasAssemblies(keys_[read]);
        if (yes.asked.size() != (assembled ? 1u : 0u)) {
            ADD_FAILURE() << "the edit question came " << yes.asked.size() << " times";
        }
        return frame;
    }

    // Opens the read from the explorer's list: read-only when it is assembled.
    fragwin::CFragmentFrame* OpenRead(int read) {
        program_test::ShowList(*explorer_);
        const int row = program_test::RowOf(*explorer_, keys_[read]);
        auto* frame = program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_, row);
        const bool assembled = Project().GetAssemblyTree()->HasAssemblies(keys_[read]);
        if (frame == nullptr || frame->windowTitle().endsWith(" (read-only)") != assembled) {
            ADD_FAILURE() << "the read did not open as it should";
            return nullptr;
        }
        return frame;
    }

    // Types a letter into the read window (the caller answers the edit question), as
    // TypeIntoReadWindow does; whether the window took it (its bases are then in `edited_`).
    bool TypeIntoRead(fragwin::CFragmentFrame& frame, bool insert) {
        std::optional<std::string> after = TypeIntoReadWindow(frame, insert);
        if (!after) {
            return false;
        }
        edited_ = std::move(*after);
        return true;
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(ThreeReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
    std::vector<std::int32_t> keys_;
    std::vector<std::string> bases_;  // each read's bases as imported
    QPointer<contigwin::CContigFrame> contig_;
    std::string edited_;  // the read window's bases after its edit
};

}  // namespace edited_windows
