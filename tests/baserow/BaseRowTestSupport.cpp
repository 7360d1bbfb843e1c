/*
 * Puts a base row on a real read for the widget tests and supplies the host answers that need more
 * than a line. ShownRow loads the read, applies the edit flags, then creates, shows and activates
 * the widget, so a test can send keys at once. Row and test share the host's state: the row
 * scrolls by changing firstVisible, and the test reads or sets it.
 */
#include "BaseRowTestSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include "baserow/RowGeometry.h"
#include "platform/qt/draw/FontMeasurer.h"
#include "tests/support/TraceRead.h"

namespace row_widget_test {

// The focus test expects this key and name in the notices it receives.
FakeRowHost::FakeRowHost(std::unique_ptr<CKySeqFrag> read) : fragment(std::move(read)) {
    fragment->m_key = 12;
    fragment->m_name = "read12";
}

std::int32_t FakeRowHost::GetPointCount() const {
    return fragment->GetChromData()->GetPointCount();
}

std::int32_t FakeRowHost::PixelToPos(std::int32_t pixel) const {
    // Rounds towards minus infinity, as the data manager maps pixels left of the row.
    return pixel >= 0 ? pixel / kPixelsPerPosition
                      : -((-pixel + kPixelsPerPosition - 1) / kPixelsPerPosition);
}

void FakeRowHost::ScrollTo(baserow::RowScroll code, std::int32_t position) {
    switch (code) {
        case baserow::RowScroll::LineUp:
            firstVisible = std::max(firstVisible - scrollStep, 0);
            break;
        case baserow::RowScroll::LineDown:
            firstVisible += scrollStep;
            break;
        case baserow::RowScroll::ThumbPosition:
            firstVisible = position;
            break;
        default:
            break;
    }
}

platform::LogFont FakeRowHost::GetFont0() const {
    platform::LogFont font;
    font.height = -12;
    font.faceName = "DejaVu Sans";
    return font;
}

ShownRow::ShownRow(const std::string& read, std::int32_t flags)
    : host(test_support::LoadTraceRead(read)) {
    // Fragment and row get the same flags, so they agree on which edits are allowed.
    host.fragment->SetEditFlags(static_cast<std::uint32_t>(flags));
    if ((flags & baserow::kEditGapMode) != 0) {
        host.fragment->SyncChromatogramToMap(kSamplesPerBase);
    }
    row.SetEditContext(flags, 0);
    parent.resize(kRowWidth, kRowHeight);
    row.Create(QRect(0, 0, kRowWidth, kRowHeight), &parent);
    parent.show();
    parent.activateWindow();
    // Qt gives the keyboard focus only within the active window, so the key and focus tests depend
    // on this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&parent));
}

QPoint ShownRow::CentreOf(std::int32_t i) const {
    const platform::QtFontMeasurer measurer;
    const baserow::RowGeometry g(host, measurer, kRowWidth, kRowHeight);
    const CRect box = g.Box(i);
    return {(box.left + box.right) / 2, kRowHeight / 2};
}

QImage ShownRow::Picture() {
    QImage image(row.size(), QImage::Format_RGB32);
    row.render(&image);
    return image;
}

}  // namespace row_widget_test
