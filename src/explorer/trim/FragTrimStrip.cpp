/*
 * Draws one read as four stacked lines: the name, the base counts, the sequence as text or bar,
 * and the trimmed ends' texts around two check boxes. The frame feeds it counts through SetCounts,
 * which shows the boxes of the ends with trims, and reads the user's choice back through Cut5 and
 * Cut3. LineHeights is the one source of the vertical layout, so the size hint, the boxes and the
 * painting stay in step. The painting follows the counts alone: unchecking a box changes what is
 * cut, not what is drawn.
 */
#include "explorer/trim/FragTrimStrip.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>

#include "explorer/model/TrimStrips.h"
#include "explorer/trim/FragTrimView.h"
#include "platform/qt/AnsiText.h"

namespace explorer {

namespace {

constexpr int kLinePadding = 4;
constexpr int kTitleGrowth = 6;
constexpr int kSequencePixelSize = 13;
constexpr int kBarMargin = 5;
// The boxes share a zone reaching this far to each side of the middle; the end texts start beyond
// it.
constexpr int kBoxHalfWidth = 38;
constexpr int kBoxGap = 3;
constexpr int kTrimTextGap = 5;
const QColor kCutColour(255, 1, 1);
const QColor kKeptBarColour(206, 207, 206);
const QColor kLineColour(1, 1, 1);

QFont TitleFont(const QFont& body) {
    QFont font = body;
    // A font set in points reports a pixel size of -1. The growth is then added in points at 0.75
    // per pixel, so 6 pixels become 4.5 points.
    if (font.pixelSize() > 0) {
        font.setPixelSize(font.pixelSize() + kTitleGrowth);
    } else {
        font.setPointSizeF(font.pointSizeF() + kTitleGrowth * 0.75);
    }
    return font;
}

QFont SequenceFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(kSequencePixelSize);
    return font;
}

}  // namespace

FragTrimStrip::FragTrimStrip(std::int32_t key, std::string name, std::string sequence,
                             QWidget* parent)
    : QWidget(parent), m_key(key), m_name(std::move(name)), m_sequence(std::move(sequence)) {
    setObjectName(QStringLiteral("strip%1").arg(key));
    setAutoFillBackground(false);
    m_box5 = new QCheckBox(QStringLiteral("5'"), this);
    m_box3 = new QCheckBox(QStringLiteral("3'"), this);
    m_box5->setObjectName(QStringLiteral("5"));
    m_box3->setObjectName(QStringLiteral("3"));
    HideBoxes();
    // The width stretches with the window, while the height stays at the size hint, so the column
    // cannot squeeze or stretch the four lines.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

FragTrimStrip::Lines FragTrimStrip::LineHeights() const {
    const QFont body = font();
    return {QFontMetrics(TitleFont(body)).height() + kLinePadding,
            QFontMetrics(body).height() + kLinePadding,
            QFontMetrics(SequenceFont()).height() + kLinePadding};
}

QSize FragTrimStrip::sizeHint() const {
    // The body height counts twice, for the base counts and for the line with the boxes.
    const Lines h = LineHeights();
    return {QWidget::sizeHint().width(), h.title + 2 * h.body + h.sequence};
}

void FragTrimStrip::SetCounts(TrimCounts counts) {
    m_counts = counts;
    m_box5->setVisible(counts.left > 0);
    m_box3->setVisible(counts.right > 0);
    // Checks the box of an end without trims too, although it is hidden; Cut5 and Cut3 therefore
    // test the count as well.
    SetChecks(true);
    PlaceBoxes();
    update();
}

void FragTrimStrip::HideBoxes() {
    m_box5->hide();
    m_box3->hide();
}

void FragTrimStrip::SetDisplayMode(int mode) {
    m_displayMode = mode;
    update();
}

void FragTrimStrip::SetChecks(bool checked) {
    m_box5->setChecked(checked);
    m_box3->setChecked(checked);
}

bool FragTrimStrip::Cut5() const {
    return m_counts.left > 0 && m_box5->isChecked();
}

bool FragTrimStrip::Cut3() const {
    return m_counts.right > 0 && m_box3->isChecked();
}

// Sets the boxes on the fourth line, on either side of the middle. At a width of 400 the 5' box
// spans 162 to 197 and the 3' box 203 to 238. It runs again on each resize because the middle
// moves.
void FragTrimStrip::PlaceBoxes() {
    const Lines h = LineHeights();
    const int top = h.title + h.body + h.sequence;
    const int w = width();
    const int boxHeight = std::max(sizeHint().height() - kBoxGap - top, 1);
    m_box5->setGeometry(w / 2 - kBoxHalfWidth, top, kBoxHalfWidth - kBoxGap, boxHeight);
    m_box3->setGeometry(w / 2 + kBoxGap, top, kBoxHalfWidth - kBoxGap, boxHeight);
}

void FragTrimStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceBoxes();
}

void FragTrimStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_onDoubleClick) {
        m_onDoubleClick();
    }
    QWidget::mouseDoubleClickEvent(event);
}

void FragTrimStrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = rect();
    const int w = area.width();
    const Lines h = LineHeights();
    painter.fillRect(area, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));

    painter.setFont(TitleFont(font()));
    painter.drawText(QRect(2, 0, w - 4, h.title), Qt::AlignLeft | Qt::AlignVCenter,
                     platform::qt::FromAnsi(m_name));
    painter.setFont(font());
    painter.drawText(QRect(0, h.title, w, h.body), Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromStdString(GoodBasesText(m_sequence)));

    const int y = h.title + h.body;
    const auto length = static_cast<std::int32_t>(m_sequence.size());
    if (m_displayMode == kTextDisplay) {
        const QFont sequenceFont = SequenceFont();
        painter.setFont(sequenceFont);
        const QFontMetrics metrics(sequenceFont);
        // The lower bound of 1 keeps a font that reports no width from causing a division by zero.
        const int columns = w / std::max(metrics.horizontalAdvance(QLatin1Char('0')), 1);
        const TrimStripText text = MakeTrimStripText(m_sequence, m_counts, columns);
        const QString left = QString::fromLatin1(text.left);
        const QString middle = QString::fromLatin1(text.middle);
        const QString right = QString::fromLatin1(text.right);
        // Centres the kept part and lets the cut parts hang off its sides. At a width of 400, with
        // 200 for the middle and 80 for the left, the left part starts at 20, the middle at 100
        // and the right at 300.
        int x = (w - metrics.horizontalAdvance(middle)) / 2 - metrics.horizontalAdvance(left);
        const int baseline = y + metrics.ascent() + kLinePadding / 2;
        painter.setPen(kCutColour);
        painter.drawText(x, baseline, left);
        x += metrics.horizontalAdvance(left);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x, baseline, middle);
        x += metrics.horizontalAdvance(middle);
        painter.setPen(kCutColour);
        painter.drawText(x, baseline, right);
    } else if (length > 0) {
        const QRect bar(kBarMargin, y + (3 * h.sequence) / 4, w - 2 * kBarMargin, h.sequence / 4);
        // Multiplied in 64 bits before dividing, so a long read cannot overflow and the fraction
        // is not lost early. With 50 of 1000 bases cut and a bar 390 wide, this gives 19 pixels.
        const int cut5 = static_cast<int>(std::int64_t{m_counts.left} * bar.width() / length);
        const int cut3 = static_cast<int>(std::int64_t{m_counts.right} * bar.width() / length);
        painter.fillRect(bar, kKeptBarColour);
        const QColor highlight = palette().color(QPalette::Highlight);
        if (m_counts.left > 0) {
            painter.fillRect(QRect(bar.left(), bar.top(), cut5, bar.height()), highlight);
        }
        if (m_counts.right > 0) {
            // QRect::right() is the last pixel inside the rectangle, hence the + 1. A bar from 5
            // to 394 with a cut of 19 is filled from 376 to 394.
            painter.fillRect(QRect(bar.right() - cut3 + 1, bar.top(), cut3, bar.height()),
                             highlight);
        }
    }

    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int boxTop = y + h.sequence;
    if (m_counts.right > 0) {
        // Starts just past the 3' box: at a width of 400, at 243. The 5' text mirrors it, aligned
        // right to end at 157.
        painter.drawText(QRect(w / 2 + kBoxHalfWidth + kTrimTextGap, boxTop, w, h.body),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(TrimBasesText(m_sequence, m_counts.right, false)));
    }
    if (m_counts.left > 0) {
        painter.drawText(QRect(0, boxTop, w / 2 - kBoxHalfWidth - kTrimTextGap, h.body),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(TrimBasesText(m_sequence, m_counts.left, true)));
    }
    // The column leaves no space between strips, so this line is what divides one from the next.
    painter.setPen(kLineColour);
    painter.drawLine(0, area.bottom(), w, area.bottom());
}

}  // namespace explorer
