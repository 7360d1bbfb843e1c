// The contig Info pane on the offscreen platform, hosted by a fake window: the outline painted
// with the caret on the heading, Edit from the menu and by a double click on the heading, Find
// on Sequence through the frame's actions, and the pane's printing and camera commands. What the
// outline holds and what the commands do is tested without a window in
// tests/contigwin_info_model/.

#include "contigwin/info/ContigInfoView.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "app/api/CommandIds.h"
#include "platform/qt/Commands.h"
#include "records/contigwin/DocumentNotices.h"
#include "tests/contigwin_info_model/ContigInfoTestSupport.h"
#include "tests/support/InkedRows.h"

namespace {

using namespace app::cmd;
using contig_info_test::FakeContigHost;
using contig_info_test::TwoReads;
using contigwin::CContigInfoView;
using seqdialogs::FragmentProperties;

class ContigInfoViewTest : public ::testing::Test {
protected:
    void Show(CKyContig& shown) {
        host.Show(shown);
        view = std::make_unique<CContigInfoView>(host);
        view->resize(420, 300);
        view->OnInitialUpdate();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // A frame's actions route to the pane while it is active.
        actions = new platform::qt::CommandActions(
            platform::qt::CommandRouter([this] {
                return std::vector<const platform::qt::CommandTarget*>{&view->Commands()};
            }),
            &frame);
        for (const Id id : {kEditProperties, kFindOnSequence, kEditPaste, kEditUndo, kEditCut,
                            kFilePrint, kFilePrintPreview, kTextCamera})
            actions->Add(id, "x");
    }
    textview::CTextBox& Box() { return view->TextBox(); }

    FakeContigHost host;
    std::unique_ptr<CContigInfoView> view;
    QWidget frame;
    platform::qt::CommandActions* actions = nullptr;  // owned by the frame
};

TEST_F(ContigInfoViewTest, ThePaneShowsTheOutlineAndRunsItsCommandsThroughTheFrame) {
    auto contig = TwoReads();
    Show(*contig);
    EXPECT_EQ(Box().GetCaretIndex(), 0);

    host.answer = FragmentProperties{"Exon 2", "joined by hand", ""};
    EXPECT_TRUE(actions->Run(kEditProperties));
    EXPECT_EQ(contig->m_name, "Exon 2");
    EXPECT_EQ(host.propertiesEdited, 1);

    // A double click on the heading edits too.
    host.answer.reset();
    CRect heading;
    ASSERT_TRUE(Box().List().GetItemRect(0, heading));
    const QPoint onHeading(heading.left + 40, (heading.top + heading.bottom) / 2);
    QTest::mouseDClick(Box().viewport(), Qt::LeftButton, Qt::NoModifier, onHeading);
    QTest::mouseRelease(Box().viewport(), Qt::LeftButton, Qt::NoModifier, onHeading);
    EXPECT_EQ(host.asked.size(), 2u);

    // A read-only contig is not edited, from the menu or by the view.
    host.editable = false;
    EXPECT_FALSE(actions->StateOf(kEditProperties).enabled);
    view->EditProperties();
    EXPECT_EQ(host.asked.size(), 2u);

    // Find on Sequence runs where the model finds something to find.
    view->Outline().ExpandAll();
    struct Case {
        int line;
        bool enabled;
    };
    for (const Case& c : {Case{0, true}, Case{2, false}}) {
        host.frame.heard.clear();
        Box().SetCurSel(c.line, true);
        EXPECT_EQ(actions->StateOf(kFindOnSequence).enabled, c.enabled) << c.line;
        EXPECT_EQ(actions->Run(kFindOnSequence), c.enabled) << c.line;
        EXPECT_EQ(host.frame.heard.size(), c.enabled ? 1u : 0u) << c.line;
    }
    // The pane's own printing and camera commands are there for the frame's route.
    for (const Id id : {kFilePrint, kFilePrintPreview, kTextCamera})
        EXPECT_TRUE(actions->StateOf(id).enabled) << id;
    EXPECT_GT(test_support::InkedRows(view->grab().toImage()), Box().GetCount());
}

}  // namespace
