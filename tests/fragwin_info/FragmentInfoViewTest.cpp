// The fragment Info pane on the offscreen platform, hosted by a fake window: what it paints, its
// commands through a frame's actions and its own popup, the heading's double click, and the
// wheel.

#include "fragwin/info/FragmentInfoView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "app/api/CommandIds.h"
#include "platform/qt/Commands.h"
#include "tests/fragwin_model/FragmentModelTestSupport.h"
#include "tests/support/InkedRows.h"

namespace {

using test_support::InkedRows;

using namespace app::cmd;
using fragwin::CFragmentInfoView;
using seqdialogs::FragmentProperties;

// Each test gets a shown pane over one imported GenBank fragment and two ways into its commands:
// the frame's actions, which route through a command router, and the pane's own actions.
class FragmentInfoViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fragment = info_test::ImportFragment("seqfiles/genbank/cor6_6.gb", docTypeGenBank);
        // The host only borrows the fragment; the fixture owns it, so the tests can read the
        // fragment directly after an edit made through the pane.
        host.fragment = fragment.get();
        view = std::make_unique<CFragmentInfoView>(host);
        view->resize(420, 300);
        view->OnInitialUpdate();
        view->show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // pane that was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // The frame's actions route to the pane while it is active.
        actions = new platform::qt::CommandActions(
            platform::qt::CommandRouter([this] {
                // The lambda looks the pane up on each call and offers it as the only target, so a
                // frame command's state and result come from the pane.
                return std::vector<const platform::qt::CommandTarget*>{&view->Commands()};
            }),
            &frame);
        // The label "x" is a placeholder; a test below expects "&Paste\tCtrl+V" and the like,
        // which can then only come from the routed state.
        for (const Id id : {kEditProperties, kFindOnSequence, kEditPaste, kEditDelete, kEditUndo,
                            kEditRedo, kEditCut, kEditCopy})
            actions->Add(id, "x");
    }
    textview::CTextBox& Box() { return view->TextBox(); }
    CRect ItemRect(int index) {
        CRect rect;
        // ASSERT_TRUE needs a function returning void, so a failed lookup is reported here and the
        // rectangle is still returned.
        EXPECT_TRUE(Box().List().GetItemRect(index, rect));
        return rect;
    }
    std::string ShownAt(int index) {
        const textview::CParagraph* p = Box().GetItemParagraph(index);
        // Folders show their caption, other paragraphs their text. The index must have a
        // paragraph: a null pointer would also fail the cast and then be dereferenced.
        const auto* folder = dynamic_cast<const textview::CFolderPar*>(p);
        return folder != nullptr ? folder->GetCaption() : p->GetText();
    }
    // Searches only the rows now listed and returns the first match, or -1. Rows inside a closed
    // folder are found only after it is expanded.
    int IndexOf(const std::string& text) {
        for (int i = 0; i < Box().GetCount(); ++i) {
            if (ShownAt(i) == text)
                return i;
        }
        return -1;
    }
    // Members are destroyed in reverse order: the frame goes first with its actions, whose router
    // uses the view, then the view before the host and fragment it was built on.
    std::unique_ptr<CKySeqFrag> fragment;
    info_test::FakeInfoHost host;
    std::unique_ptr<CFragmentInfoView> view;
    QWidget frame;
    platform::qt::CommandActions* actions = nullptr;  // owned by the frame
};

TEST_F(FragmentInfoViewTest, PaintsTheHeadingAndClosedFoldersOfTheFragment) {
    ASSERT_EQ(Box().GetCount(), 6);
    EXPECT_EQ(ShownAt(0), "ATCOR66M (513)");
    EXPECT_EQ(ShownAt(5), "Feature Map");
    EXPECT_EQ(Box().GetCaretIndex(), 0);
    const QImage closed = view->grab().toImage();
    // Six lines of ink, and nothing below the last.
    const int below = ItemRect(5).bottom + 2;
    EXPECT_GT(InkedRows(closed.copy(0, 0, closed.width(), below)), 6);
    // The strip starts just under the sixth line and stops 20 pixels above the bottom edge: with
    // an image 300 high and below at 110, it is 170 high and ends at 280.
    EXPECT_EQ(InkedRows(closed.copy(0, below, closed.width(), closed.height() - below - 20)), 0);
    // Opening a folder paints more lines.
    Box().SetCurSel(IndexOf("Feature Map"), true);
    // This goes through the pane's own actions, since the frame was given no expand command.
    EXPECT_TRUE(view->Actions().Run(kExpandBranch));
    const QImage open = view->grab().toImage();
    EXPECT_GT(InkedRows(open), InkedRows(closed));
}

TEST_F(FragmentInfoViewTest, EditByDoubleClickOrCommandRefillsThePane) {
    EXPECT_TRUE(actions->StateOf(kEditProperties).enabled);
    host.answer = FragmentProperties{"cor66", "mRNA", "one\r\ntwo"};
    const CRect heading = ItemRect(0);
    const QPoint onHeading(heading.left + 40, (heading.top + heading.bottom) / 2);
    QTest::mouseDClick(Box().viewport(), Qt::LeftButton, Qt::NoModifier, onHeading);
    QTest::mouseRelease(Box().viewport(), Qt::LeftButton, Qt::NoModifier, onHeading);
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.propertiesEdited, 1);
    // Only the name was edited, so the length in brackets stays 513.
    EXPECT_EQ(ShownAt(0), "cor66 (513)");
    EXPECT_EQ(fragment->m_comments, (std::vector<std::string>{"one", "two"}));

    EXPECT_TRUE(actions->Run(kEditProperties));
    EXPECT_EQ(host.asked.size(), 2u);
    // The comment was stored as two lines, "one" and "two"; the second question gets them joined
    // again with CR LF.
    EXPECT_EQ(host.asked[1].comment, "one\r\ntwo");
    host.editable = false;
    EXPECT_FALSE(actions->StateOf(kEditProperties).enabled);
    // With editing off, Run reports failure and the host is not asked, so the count stays at 2.
    EXPECT_FALSE(actions->Run(kEditProperties));
    EXPECT_EQ(host.asked.size(), 2u);
}

TEST_F(FragmentInfoViewTest, FindOnSequenceOnAFeatureAndTheEditCommandsDisabled) {
    EXPECT_FALSE(actions->StateOf(kFindOnSequence).enabled);  // the heading
    // The feature's row must be listed before IndexOf can find it to select.
    view->Outline().ExpandAll();
    Box().SetCurSel(IndexOf("CDS(cor6.6)_1"), true);
    EXPECT_TRUE(actions->StateOf(kFindOnSequence).enabled);
    EXPECT_TRUE(actions->Run(kFindOnSequence));
    const auto notices = host.frame.Records<notices::BaseRangeNotice>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, 49);
    EXPECT_EQ(notices[0].last, 249);

    struct Disabled {
        Id id;
        const char* text;
    };
    for (const Disabled& d :
         {Disabled{kEditPaste, "&Paste\tCtrl+V"}, Disabled{kEditDelete, "&Delete\tDel"},
          Disabled{kEditUndo, "&Undo\tCtrl+Z"}, Disabled{kEditRedo, "&Redo\tCtrl+R"}}) {
        const platform::qt::CommandState state = actions->StateOf(d.id);
        EXPECT_FALSE(state.enabled) << d.text;
        EXPECT_EQ(state.text, QString(d.text));
    }
    EXPECT_FALSE(actions->StateOf(kEditCut).enabled);
}

TEST_F(FragmentInfoViewTest, TheWheelLeavesThePaneWhereItIs) {
    view->Outline().ExpandAll();
    // Without room to scroll, a position of 0 at the end would prove nothing.
    ASSERT_GT(Box().List().VerticalLimit(), 100);
    // Qt counts 120 per wheel notch, so -240 is two notches towards the end of the list.
    QWheelEvent wheel(QPointF(50, 50), Box().viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Box().viewport(), &wheel);
    EXPECT_EQ(Box().List().VerticalPos(), 0);
}

}  // namespace
