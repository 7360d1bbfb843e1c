// The contig window's document on a project of two mutation reads assembled twice, once from the
// main set and once more under that assembly, so that both reads stand in two contigs: saving
// writes the edited reads and the contig back, dismisses the other assembly only once the
// contig is written, and keeps the edits that another contig saved before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigDocModel.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

namespace {

using contig_test::kUserEdit;
using contigwin::ContigDocModel;

class FakeSaveHost : public contigwin::ContigSaveHost {
public:
    void FragmentWrittenBack(notices::FragmentKey key) override { written.push_back(key); }
    void ProjectChanged() override { ++projectChanges; }
    std::int32_t AskSaveChanges(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }

    std::vector<notices::FragmentKey> written;
    std::int32_t projectChanges = 0;
    std::vector<std::string> questions;
    std::int32_t answer = SequencingHost::IdYes;
};

// The program as a dismissal reaches it: when it closes a contig window, it notes whether the
// contig being saved was already written back.
class ClosingShell : public project_test::ProjectShell {
public:
    void CloseContigWindow(CKyContig* contig) override {
        ProjectShell::CloseContigWindow(contig);
        if (saving != nullptr && saved != nullptr) {
            writtenWhenClosing.push_back(saved->m_consensus == saving->Contig().m_consensus);
        }
    }

    const ContigDocModel* saving = nullptr;
    const CKyContig* saved = nullptr;
    std::vector<bool> writtenWhenClosing;
};

class ContigDocTest : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        ImportMutationReads(2);
        ASSERT_EQ(ProjectReads().size(), 2u);
        parent = Assemble(ProjectReads());
        ASSERT_NE(parent, nullptr);
        parentName = parent->GetAssembly()->m_name;
        child = Assemble(ProjectReads(), parentName);
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(parent->GetAssembly()->m_contigs.size(), 1u);
        ASSERT_EQ(child->GetAssembly()->m_contigs.size(), 1u);
        ASSERT_EQ(child->GetAssembly()->m_contigs[0]->m_placements.size(), 2u);
        closing.project = project.get();
        project->SetHost(&closing);
    }

    static CKyContig& ContigOf(const CAssemblyTree* node) {
        return *node->GetAssembly()->m_contigs[0];
    }

    // Replaces the first base at or after `from` of the contig's first read with another letter;
    // the read's key.
    static notices::FragmentKey ReplaceReadBase(ContigDocModel& doc, std::int32_t from) {
        const contigwin::ContigRow& row = *doc.Copy().FragmentRows().front();
        const std::string& text = row.Fragment().m_sequence;
        auto at =
            static_cast<std::int32_t>(text.find_first_of("ACGT", static_cast<std::size_t>(from)));
        const char letter = text[static_cast<std::size_t>(at)] == 'A' ? 'C' : 'A';
        EXPECT_TRUE(doc.Copy().EditRow(row.Key(), [at, letter](baserow::RowEditor& e) {
            e.ReplaceRange(at, at, letter, kUserEdit);
        }));
        return row.Key();
    }

    ClosingShell closing;
    CAssemblyTree* parent = nullptr;
    std::string parentName;
    CAssemblyTree* child = nullptr;
    contig_test::FakeEditHost editHost;
    FakeSaveHost saveHost;
};

TEST_F(ContigDocTest, ADeletionIsWrittenBackBeforeTheOtherAssemblyIsDismissed) {
    CKyContig& saved = ContigOf(child);
    ContigDocModel doc(editHost, saveHost);
    doc.SetContig(*project, saved);
    const std::int32_t column = doc.Copy().FragmentRows().back()->Columns().first + 5;
    ASSERT_TRUE(doc.Copy().EditRow(
        saved.m_id, [column](baserow::RowEditor& e) { e.DeleteRange(column, column, kUserEdit); }));
    doc.SetModified(doc.IsContigChanged());
    EXPECT_EQ(doc.Title(), saved.m_name + " *");
    closing.saving = &doc;
    closing.saved = &saved;

    ASSERT_TRUE(doc.Save());

    EXPECT_EQ(closing.writtenWhenClosing, std::vector<bool>{true});
    EXPECT_EQ(saved.m_consensus, doc.Contig().m_consensus);
    EXPECT_TRUE(contig_test::ReadsEqualRows(*project, doc.Copy()));
    EXPECT_FALSE(saved.IsChanged());
    EXPECT_EQ(child->GetParentNode(), project->GetAssemblyTree());
    EXPECT_EQ(project->FindAssemblyByName(parentName), nullptr);
    EXPECT_EQ(saveHost.written.size(), 2u);
    EXPECT_EQ(saveHost.projectChanges, 1);
    EXPECT_FALSE(doc.IsContigChanged());
    EXPECT_EQ(doc.Title(), saved.m_name);
    EXPECT_FALSE(doc.Save());  // nothing left to save
    doc.SetEditable(false, true);
    EXPECT_EQ(doc.Title(), saved.m_name + " (read-only)");
    // A window made read-only keeps the unsaved edits it holds, and shows them.
    doc.SetModified(true);
    EXPECT_EQ(doc.Title(), saved.m_name + " (read-only) *");
}

TEST_F(ContigDocTest, ASaveKeepsTheEditsAnotherContigSavedToTheSameRead) {
    ContigDocModel first(editHost, saveHost);
    first.SetContig(*project, ContigOf(child));
    const notices::FragmentKey key = ReplaceReadBase(first, 20);
    ASSERT_TRUE(first.Save());
    const CKySeqFrag* read = project->FindFragmentByKey(key);
    ASSERT_NE(read, nullptr);
    const std::string afterFirst = read->m_sequence;

    ContigDocModel second(editHost, saveHost);
    second.SetContig(*project, ContigOf(parent));
    ASSERT_EQ(second.Copy().FragmentRows().front()->Key(), key);
    ReplaceReadBase(second, 60);
    ASSERT_TRUE(second.Save());

    EXPECT_TRUE(contig_test::ReadsEqualRows(*project, second.Copy()));
    ASSERT_EQ(read->m_sequence.size(), afterFirst.size());
    std::int32_t differing = 0;
    for (std::size_t i = 0; i < afterFirst.size(); ++i) {
        differing += read->m_sequence[i] != afterFirst[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 1) << "the first contig's edit was taken back";
}

// The window's close as its question decides it, the document's own Save carrying out a Yes.
bool CloseAsAnswered(ContigDocModel& doc) {
    return doc.CloseAsAnswered([&doc] { return doc.Save(); });
}

TEST_F(ContigDocTest, TheCloseQuestionSavesDropsOrKeepsTheWindow) {
    struct Case {
        std::int32_t answer;
        bool closes;
        bool projectWritten;
    };
    const Case cases[] = {{SequencingHost::IdYes, true, true},
                          {SequencingHost::IdNo, true, false},
                          {SequencingHost::IdCancel, false, false}};
    CKyContig& saved = ContigOf(child);
    for (const Case& c : cases) {
        const std::int32_t changesBefore = saveHost.projectChanges;
        ContigDocModel doc(editHost, saveHost);
        doc.SetContig(*project, saved);
        EXPECT_FALSE(doc.AskSaveQuestion());  // unchanged: no question
        ReplaceReadBase(doc, 30);
        saveHost.answer = c.answer;
        saveHost.questions.clear();
        EXPECT_EQ(CloseAsAnswered(doc), c.closes);
        ASSERT_EQ(saveHost.questions.size(), 1u);
        EXPECT_EQ(saveHost.questions[0],
                  "Save changes to contig " + saved.m_name +
                      "? All fragments included in contig will be saved as well, and those "
                      "currently opened for editing will be reloaded.");
        EXPECT_EQ(saveHost.projectChanges - changesBefore, c.projectWritten ? 1 : 0) << c.answer;
        EXPECT_FALSE(saved.IsChanged());
    }
}

TEST_F(ContigDocTest, AConsensusEditIsCarriedUndoneRedoneSavedAndFoundInTheReopenedProject) {
    CKyContig& saved = ContigOf(child);
    ContigDocModel doc(editHost, saveHost);
    doc.SetContig(*project, saved);
    // A column where both reads agree on a base, its consensus letter replaced by another.
    const auto& rows = doc.Copy().FragmentRows();
    const auto letterAt = [](const contigwin::ContigRow& row, std::int32_t c) {
        return row.Fragment().m_sequence[static_cast<std::size_t>(c - row.Columns().first)];
    };
    std::int32_t column = std::max(rows[0]->Columns().first, rows[1]->Columns().first) + 10;
    while (std::string("ACGT").find(letterAt(*rows[0], column)) == std::string::npos ||
           letterAt(*rows[0], column) != letterAt(*rows[1], column)) {
        ++column;
        ASSERT_LE(column, std::min(rows[0]->Columns().last, rows[1]->Columns().last));
    }
    const char old = doc.Contig().m_consensus[static_cast<std::size_t>(column)];
    const char letter = old == 'A' ? 'C' : 'A';
    const std::vector<std::string> before = contig_test::Layout(doc.Copy());
    ASSERT_TRUE(doc.Copy().EditRow(saved.m_id, [column, letter](baserow::RowEditor& e) {
        e.ReplaceRange(column, column, letter, kUserEdit);
    }));
    const std::vector<std::string> edited = contig_test::Layout(doc.Copy());
    for (const auto& row : rows) {
        const auto at = static_cast<std::size_t>(column - row->Columns().first);
        EXPECT_EQ(row->Fragment().m_sequence[at], letter) << row->Name();
    }
    doc.Copy().Undo();
    EXPECT_EQ(contig_test::Layout(doc.Copy()), before);
    EXPECT_FALSE(doc.IsContigChanged());
    doc.Copy().Redo();
    EXPECT_EQ(contig_test::Layout(doc.Copy()), edited);
    ASSERT_TRUE(doc.Save());
    EXPECT_TRUE(contig_test::ReadsEqualRows(*project, doc.Copy()));

    // The project as a file holds the edit, in the reads and in the contig.
    const std::string bytes = project_test::Store(*project);
    CKySeqProject reopened;
    {
        platform::MemFile file(bytes.data(), bytes.size());
        ReadProjectFile(file, reopened);
    }
    CKyContig* contig = reopened.FindContigById(saved.m_id_text);
    ASSERT_NE(contig, nullptr);
    EXPECT_EQ(contig->m_consensus[static_cast<std::size_t>(column)], letter);
    ContigDocModel again(editHost, saveHost);
    again.SetContig(reopened, *contig);
    EXPECT_EQ(contig_test::Layout(again.Copy()), edited);
    EXPECT_TRUE(contig_test::ReadsEqualRows(reopened, doc.Copy()));
    EXPECT_TRUE(contig_test::ReadsEqualRows(reopened, again.Copy()));
}

// The window edits its own copy of the contig and of its reads, sharing their large arrays
// (samples, peaks) with the project's copies until an edit changes them: whatever the user does,
// closing without saving leaves the project's contig, its copies of the reads and the reads
// themselves as they were. The project is tried as assembled and after a saved edit, whose
// copies of the reads lie on the window's grid of samples and share their peaks with the
// window's.
TEST_F(ContigDocTest, EditsLeaveTheProjectAsItWasUntilSaved) {
    using Edit = std::function<void(ContigDocModel&)>;
    const auto readEdit = [](std::function<void(baserow::RowEditor&, std::int32_t)> edit) {
        return [edit](ContigDocModel& doc) {
            const contigwin::ContigRow& row = *doc.Copy().FragmentRows().front();
            const auto middle = static_cast<std::int32_t>(row.Fragment().m_sequence.size() / 2);
            EXPECT_TRUE(doc.Copy().EditRow(
                row.Key(), [&edit, middle](baserow::RowEditor& e) { edit(e, middle); }));
        };
    };
    const auto consensusEdit = [](std::function<void(baserow::RowEditor&, std::int32_t)> edit) {
        return [edit](ContigDocModel& doc) {
            // A column both reads cover.
            const auto& rows = doc.Copy().FragmentRows();
            const std::int32_t column =
                (std::max(rows[0]->Columns().first, rows[1]->Columns().first) +
                 std::min(rows[0]->Columns().last, rows[1]->Columns().last)) /
                2;
            EXPECT_TRUE(doc.Copy().EditRow(
                doc.Contig().m_id, [&edit, column](baserow::RowEditor& e) { edit(e, column); }));
        };
    };
    const std::vector<std::pair<const char*, Edit>> edits{
        {"read base replaced", [](ContigDocModel& doc) { ReplaceReadBase(doc, 30); }},
        {"read base deleted", readEdit([](baserow::RowEditor& e, std::int32_t at) {
             e.DeleteRange(at, at, kUserEdit);
         })},
        {"gap typed into a read", readEdit([](baserow::RowEditor& e, std::int32_t at) {
             static_cast<void>(e.PasteText({0, "-", at}, true));
         })},
        {"letters pasted into a read", readEdit([](baserow::RowEditor& e, std::int32_t at) {
             static_cast<void>(e.PasteText({0, "AC", at}, true));
         })},
        {"consensus letter inserted", consensusEdit([](baserow::RowEditor& e, std::int32_t at) {
             static_cast<void>(e.PasteText({0, "A", at}, true));
         })},
        {"consensus column deleted", consensusEdit([](baserow::RowEditor& e, std::int32_t at) {
             e.DeleteRange(at, at, kUserEdit);
         })},
        {"read reversed",
         [](ContigDocModel& doc) {
             EXPECT_TRUE(doc.Copy().ReverseFragment(doc.Copy().FragmentRows().back()->Key()).ok());
         }},
        {"edit undone and redone",
         [](ContigDocModel& doc) {
             ReplaceReadBase(doc, 60);
             doc.Copy().Undo();
             doc.Copy().Redo();
         }},
    };
    CKyContig& contig = ContigOf(child);
    // The project's contig, its copies of the reads (which its own record leaves out while
    // unchanged) and its reads, each named, as stored.
    using Records = std::map<std::string, std::string>;
    const auto stored = [this, &contig] {
        Records records{{"the contig", project_test::Store(contig)}};
        for (const auto& copy : contig.m_placed) {
            records.emplace("the placed copy of " + copy->m_name, project_test::Store(*copy));
        }
        for (const auto& copy : contig.m_sources) {
            records.emplace("the source copy of " + copy->m_name, project_test::Store(*copy));
        }
        for (CKySeqFrag* read : ProjectReads()) {
            records.emplace("the read " + read->m_name, project_test::Store(*read));
        }
        return records;
    };
    const auto changed = [](const Records& before, const Records& after) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : after) {
            const auto found = before.find(name);
            if (found == before.end() || found->second != bytes) {
                names.push_back(name);
            }
        }
        return names;
    };
    for (const bool afterASave : {false, true}) {
        if (afterASave) {
            ContigDocModel saving(editHost, saveHost);
            saving.SetContig(*project, contig);
            ReplaceReadBase(saving, 10);
            ASSERT_TRUE(saving.Save());
        }
        for (const auto& [name, edit] : edits) {
            const Records before = stored();
            {
                ContigDocModel doc(editHost, saveHost);
                doc.SetContig(*project, contig);
                edit(doc);
                EXPECT_TRUE(doc.IsContigChanged()) << name;
                saveHost.answer = SequencingHost::IdNo;
                EXPECT_TRUE(CloseAsAnswered(doc)) << name;
            }
            const Records after = stored();
            EXPECT_EQ(after.size(), before.size()) << name;
            EXPECT_EQ(changed(before, after), std::vector<std::string>())
                << name << (afterASave ? ", after a save" : "");
        }
    }
}

}  // namespace
