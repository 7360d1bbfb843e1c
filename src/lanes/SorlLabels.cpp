/*
 * Measures the name and number columns and paints each lane's title and residue number into them.
 * The label rectangle is the common ground: painting uses it here, and the lane drag uses it for
 * its outline and drop position. Draw goes through the scrolling, top and bottom lanes under
 * separate clips and leaves each label to DrawLaneLabel. Lane positions and column rectangles are
 * read from the host on each call, so the results follow its current layout.
 */
#include "lanes/SorlLabels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "lanes/SorlSelection.h"
#include "lanes/SorlStyle.h"
#include "lanes/TextWnd.h"
#include "platform/qt/AnsiText.h"

namespace lanes {

namespace {

constexpr int kNamePadding = 10;  // pixels added to the widest title
constexpr int kLabelInset = 5;    // titles stand this far left of the name column's edge
constexpr int kNumberInset = 2;
constexpr int kNumberPadding = 2;
constexpr int kMinNumberValue = 99;
constexpr int kNumberScale = 10;  // the number column holds ten times the length
constexpr int kDiscRadius = 2;
constexpr int kNumberDiscLeft = 3;
constexpr const char* kEllipsis = "...";
constexpr int kFontHeight = 14;                     // pixels
constexpr std::uint8_t kFontQuality = 2;            // proof quality
constexpr std::uint8_t kFontPitchAndFamily = 0x22;  // variable pitch, Swiss family
constexpr const char* kFontFace = "MS Sans Serif";

}  // namespace

platform::LogFont SorlLabels::Font() {
    platform::LogFont font;
    font.height = kFontHeight;
    font.quality = kFontQuality;
    font.pitchAndFamily = kFontPitchAndFamily;
    font.faceName = kFontFace;
    return font;
}

// Measures the titles of all lanes, not just those shown, so scrolling up or down does not change
// the width. A widest title of 80 pixels gives 90, and no lanes at all give 10.
int SorlLabels::NameColumnWidth() const {
    if (!host_.HasStyle(kStyleNames)) {
        return 0;
    }
    int widest = 0;
    const QFont& labels = host_.Widget().font();
    for (const CScrollWnd* lane : host_.Lanes().All()) {
        const int width = nameLimit_ < 0
                              ? nameWidths_.Width(labels, lane->GetTitle())
                              : nameWidths_.Width(labels, LimitedTitle(lane->GetTitle()));
        widest = std::max(widest, width);
    }
    return widest + kNamePadding;
}

int SorlLabels::NumberColumnWidth() const {
    if (!host_.HasStyle(kStyleNumbers)) {
        return 0;
    }
    const QFontMetrics metrics(host_.Widget().font());
    // The floor of 99 keeps room for two digits in short alignments: length 5 gives 50, so 99 is
    // measured, while length 250 measures 2500.
    const int value = std::max(kNumberScale * host_.GetLength(), kMinNumberValue);
    return metrics.horizontalAdvance(QString::number(value)) + kNumberPadding;
}

QRect SorlLabels::GetLaneLabelRect(const CScrollWnd* lane) const {
    if (lane == nullptr) {
        return {};
    }
    // One pixel narrower than the name column, and held at zero when that column is hidden and has
    // no width.
    QRect r(host_.NameRect().left(), lane->y(), std::max(0, host_.NameRect().width() - 1),
            lane->height());
    if (!host_.HasStyle(kStyleWholeLabel)) {
        const QFontMetrics metrics(host_.Widget().font());
        const int text = metrics.horizontalAdvance(platform::qt::FromAnsi(lane->GetTitle()));
        // Shrinks the label to its text plus padding, kept against the right side. In a column 100
        // wide starting at 0, a 40 pixel title starts the label at 49; a 200 pixel title is cut to
        // 95 and would start at -6, so the column's left edge is used.
        r.setLeft(std::max(
            host_.NameRect().left(),
            r.right() + 1 - std::min(text, host_.NameRect().width() - kLabelInset) - kNamePadding));
        // A tall lane gets a label only one text line high, so the space below the title is not
        // part of it.
        r.setHeight(std::min(r.height(), metrics.height() + 1));
    }
    return r;
}

void SorlLabels::DrawLaneLabel(QPainter& painter, const CScrollWnd* lane) const {
    if (!host_.HasStyle(kStyleNames | kStyleNumbers) ||
        !lane->HasStyle(kLaneShowsTitle | kLaneShowsNumber)) {
        return;
    }
    const QRect label = GetLaneLabelRect(lane);
    const QPalette& pal = host_.Widget().palette();
    if (host_.HasStyle(kStyleNames) && lane->HasStyle(kLaneShowsTitle)) {
        const bool selected = lane->IsSelected();
        painter.fillRect(label, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        painter.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString title = platform::qt::FromAnsi(lane->GetTitle());
        // The name limit plays no part here except through the column's width: the whole title is
        // shortened by pixels until it fits.
        const QString fitted = painter.fontMetrics().elidedText(
            title, Qt::ElideRight, std::max(0, host_.NameRect().width() - kLabelInset));
        painter.drawText(
            QRect(label.left(), label.top(), label.width() - kLabelInset, label.height()),
            Qt::AlignRight | Qt::AlignTop, fitted);
        if (lane == host_.Selection().GetCurrentPane() && !host_.HasStyle(kStyleNoFocusRect)) {
            QStyleOptionFocusRect option;
            option.initFrom(&host_.Widget());
            option.rect = label;
            host_.Widget().style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter,
                                                  &host_.Widget());
        }
    }
    if (host_.HasStyle(kStyleNumbers) && lane->HasStyle(kLaneShowsNumber)) {
        const int n = lane->GetResidueNumber(host_.View().GetFirstColumn());
        // Zero draws nothing. A negative number is drawn without its sign and marked by a disc at
        // the left, so -37 shows as 37 with a disc.
        if (n != 0) {
            painter.setPen(pal.color(QPalette::Text));
            const QRect cell(host_.NumberRect().left(), lane->y(),
                             host_.NumberRect().width() - kNumberInset,
                             painter.fontMetrics().height());
            painter.drawText(cell, Qt::AlignRight | Qt::AlignTop, QString::number(std::abs(n)));
            if (n < 0) {
                painter.setBrush(Qt::black);
                painter.drawEllipse(QPoint(host_.NumberRect().left() + kNumberDiscLeft,
                                           lane->y() + painter.fontMetrics().height() / 2),
                                    kDiscRadius, kDiscRadius);
                // The painter goes on to the next lanes, so the brush is put back to keep later
                // shapes unfilled.
                painter.setBrush(Qt::NoBrush);
            }
        }
    }
}

void SorlLabels::Draw(QPainter& painter) const {
    const int right = host_.NumberRect().right() - 1;
    painter.save();
    // Cuts scrolling labels at the data area's top and bottom, so a lane partly scrolled out does
    // not paint beyond it. The third argument is a width: a number column ending at 149 gives 148,
    // which covers x 0 to 147.
    painter.setClipRect(QRect(0, host_.DataRect().top(), right, host_.DataRect().height()));
    for (const CScrollWnd* lane : host_.AllPainted()) {
        if (lane != host_.Filler() && GroupOf(lane->LaneStyle()) == kGroupScrolling) {
            DrawLaneLabel(painter, lane);
        }
    }
    painter.setClipRect(QRect(0, 0, right, host_.TopSection().bottom() + 1));
    // Pinned lanes come straight from the lane list by group, since the pass above takes only
    // scrolling ones.
    for (const CScrollWnd* lane : host_.Lanes().Group(kGroupTop)) {
        DrawLaneLabel(painter, lane);
    }
    painter.setClipRect(
        QRect(0, host_.BottomSection().top() + 1, right, host_.BottomSection().height()));
    for (const CScrollWnd* lane : host_.Lanes().Group(kGroupBottom)) {
        DrawLaneLabel(painter, lane);
    }
    painter.restore();
}

std::string SorlLabels::LimitedTitle(const std::string& title) const {
    if (nameLimit_ < 0) {
        return title;
    }
    // The dots are added whenever a limit is set, even to a title shorter than it: with limit 8,
    // "ABC" becomes "ABC...". The negative case must return earlier, because -1 cast to size_t is
    // a huge count.
    return title.substr(0, static_cast<std::size_t>(nameLimit_)) + kEllipsis;
}

}  // namespace lanes
