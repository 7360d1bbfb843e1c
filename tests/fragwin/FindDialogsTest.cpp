#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "fragwin/FindDialogs.h"
#include "records/fragwin/FragViewSettings.h"

namespace {

using fragwin::FindRequest;

// The dialog starts with the read's two search settings, reports what its controls ask for at
// each Find Next, and only with something to look for; a pane keeps one open at a time.
TEST(FindDialogs, StartFromTheReadsSettingsAndReportEachFindNext) {
    FragViewSettings settings = FragViewSettings::Defaults();
    settings.m_complementary_search = 1;
    settings.m_ambiguous_search = 0;
    const FindRequest starting = fragwin::StartingFindRequest(settings);
    EXPECT_EQ(starting, (FindRequest{"", true, true, false}));

    QWidget pane;
    fragwin::PaneFindDialog<CFragmentSeqFindDialog> slot;
    std::vector<FindRequest> reports;
    CFragmentSeqFindDialog* dialog = slot.Open(
        starting, &pane, [&reports](const FindRequest& request) { reports.push_back(request); });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ComplementaryCheck()->text(), "&Complementary Search");
    EXPECT_EQ(dialog->AmbiguousCheck()->text(), "&Ambiguous");
    EXPECT_TRUE(dialog->ComplementaryCheck()->isChecked());
    EXPECT_FALSE(dialog->AmbiguousCheck()->isChecked());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_FALSE(dialog->FindNextButton()->isEnabled());

    dialog->PatternEdit()->setText("gaattc");
    dialog->AmbiguousCheck()->setChecked(true);
    dialog->UpButton()->setChecked(true);
    dialog->FindNextButton()->click();
    dialog->FindNextButton()->click();
    const FindRequest asked{"gaattc", false, true, true};
    EXPECT_EQ(reports, (std::vector<FindRequest>{asked, asked}));

    // Find again brings the same dialog forward; closed, it is gone and the next one is new.
    EXPECT_EQ(slot.Open(starting, &pane, {}), dialog);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(slot.IsOpen());
    CFragmentSeqFindDialog* fresh = slot.Open(starting, &pane, {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->PatternEdit()->text().isEmpty());
}

}  // namespace
