#include "lanes/SorlCtrl.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "lanes/TextWnd.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/InputTranslation.h"
#include "platform/qt/draw/PainterDc.h"

namespace lanes {

namespace {

constexpr int kNamePadding = 10;  // pixels added to the widest title
constexpr int kLabelInset = 5;    // titles stand this far left of the name column's edge
constexpr int kNumberInset = 2;
constexpr int kNumberPadding = 2;
constexpr int kMinNumberValue = 99;
constexpr int kNumberScale = 10;  // the number column holds ten times the length
constexpr int kWheelLanes = 3;
constexpr int kDiscRadius = 2;
constexpr int kNumberDiscLeft = 3;
constexpr int kPrintLabelHeight = -34;  // the printed label font, tenths of a millimetre
constexpr const char* kEllipsis = "...";

// The control's code for a bar action: the shared scroll code, a jump to either end read as
// the thumb dropped there; -1 for no action.
int CodeOfAction(int action) {
    const std::optional<platform::ScrollCode> code = platform::qt::ScrollCodeOf(action);
    return code ? platform::ScrollValue(platform::EndsAsThumb(*code)) : -1;
}

unsigned FlagsOf(Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if ((modifiers & Qt::ShiftModifier) != 0) {
        flags |= kMouseShift;
    }
    if ((modifiers & Qt::ControlModifier) != 0) {
        flags |= kMouseControl;
    }
    return flags;
}

platform::LogFont LabelFont() {
    platform::LogFont font;
    font.height = 14;
    font.quality = 2;
    font.pitchAndFamily = 0x22;
    font.faceName = "MS Sans Serif";
    return font;
}

// The label font of printed pages, in tenths of a millimetre.
platform::LogFont PrintFont() {
    platform::LogFont font = LabelFont();
    font.height = kPrintLabelHeight;
    return font;
}

// The Qt font of a font description, as the drawing backend would pick it.
QFont QtFontOf(const platform::LogFont& font) {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    const platform::PainterDc dc(painter);
    return dc.QtFont(font);
}

}  // namespace

CSorlCtrl::CSorlCtrl(QWidget* parent)
    : QWidget(parent), labelFont_(LabelFont()), print_(*this, PrintFont()) {
    setFont(QtFontOf(labelFont_));
    setMouseTracking(true);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    hbar_->hide();
    vbar_->hide();
    sepTop_ = new QWidget(this);
    sepBottom_ = new QWidget(this);
    for (QWidget* sep : {sepTop_, sepBottom_}) {
        sep->setAutoFillBackground(true);
        sep->setBackgroundRole(QPalette::WindowText);
        sep->hide();
    }
    bumperTop_ = new QWidget(this);
    bumperBottom_ = new QWidget(this);
    for (QWidget* bumper : {bumperTop_, bumperBottom_}) {
        bumper->setAutoFillBackground(true);
        bumper->setBackgroundRole(QPalette::Button);
        bumper->hide();
    }
    filler_ = new CTextWnd("", 0, "", this);
    filler_->SetLaneStyle(kDefaultLaneStyle);
    connect(hbar_, &QScrollBar::actionTriggered, this, [this](int action) {
        const int code = CodeOfAction(action);
        const int passed = code == kThumbTrack || code == kThumbPosition ? hbar_->sliderPosition()
                                                                         : hbar_->value();
        OnHScroll(code, passed);
        hbar_->setSliderPosition(firstColumn_);
    });
    connect(vbar_, &QScrollBar::actionTriggered, this, [this](int action) {
        const int code = CodeOfAction(action);
        OnVScroll(code, vbar_->sliderPosition());
        vbar_->setSliderPosition(firstLane_);
    });
    RecalcLayout();
}

CSorlCtrl::~CSorlCtrl() = default;

// --- Lanes -----------------------------------------------------------------------------------

void CSorlCtrl::AddPane(std::unique_ptr<CScrollWnd> lane) {
    FileLane(std::move(lane), LaneList<CScrollWnd>::kNoPos);
}

void CSorlCtrl::AddPaneAfter(std::unique_ptr<CScrollWnd> lane, const CScrollWnd& after) {
    if (lane == nullptr) {
        return;
    }
    const LaneList<CScrollWnd>::Pos place = lanes_.Find(&after);
    if (place == LaneList<CScrollWnd>::kNoPos) {
        FileLane(std::move(lane), LaneList<CScrollWnd>::kNoPos);
        return;
    }
    lane->ModifyLaneStyle(kGroupMask, GroupOf(after.LaneStyle()));
    FileLane(std::move(lane), place + 1);
}

void CSorlCtrl::FileLane(std::unique_ptr<CScrollWnd> lane, LaneList<CScrollWnd>::Pos place) {
    if (lane == nullptr) {
        return;
    }
    CScrollWnd* raw = lane.release();
    raw->setParent(this);
    raw->id_ = nextLaneId_++;
    raw->tipTool_ = true;
    if (place == LaneList<CScrollWnd>::kNoPos) {
        lanes_.AddWnd(raw);
    } else {
        lanes_.InsertAt(place, raw);
    }
    length_ = std::max(length_, raw->GetEnd());
    raw->hide();
    // Polished now, so that scrolling a lane into view costs no more than painting it.
    raw->ensurePolished();
}

std::unique_ptr<CScrollWnd> CSorlCtrl::RemovePane(CScrollWnd* lane, bool destroy) {
    if (lane == nullptr || !lanes_.RemoveWnd(lane)) {
        return nullptr;
    }
    ForgetLane(lane);
    length_ = LongestLane();
    std::unique_ptr<CScrollWnd> owned(lane);
    owned->hide();
    owned->setParent(nullptr);
    if (destroy) {
        return nullptr;
    }
    return owned;
}

void CSorlCtrl::ForgetLane(const CScrollWnd* lane) {
    laneSelection_.Forget(lane);
    drag_.ForgetLane(lane);
    if (dragged_ == lane) {
        dragged_ = nullptr;
    }
    if (print_.GetStopLane() == lane) {
        print_.SetStopLane(nullptr);
    }
    if (dragged_ == nullptr) {
        laneDrag_ = false;
        showDragRect_ = false;
    }
}

void CSorlCtrl::ReinsertPane(CScrollWnd* lane) {
    if (lane == nullptr) {
        return;
    }
    lanes_.RemoveWnd(lane);
    lanes_.AddWnd(lane);
}

void CSorlCtrl::RemoveAllPanes() {
    ClearSelection(true);
    const std::vector<CScrollWnd*> all = lanes_.All();
    lanes_.Clear();
    length_ = 0;
    for (CScrollWnd* lane : all) {
        delete lane;
    }
    hbar_->hide();
    vbar_->hide();
    bumperTop_->hide();
    bumperBottom_->hide();
    firstColumn_ = 0;
    firstLane_ = 0;
    laneSelection_.Forget(nullptr);
    drag_.ForgetLane(nullptr);
    dragged_ = nullptr;
    print_.SetStopLane(nullptr);
    laneDrag_ = false;
    showDragRect_ = false;
    RemoveCaret();
}

CScrollWnd* CSorlCtrl::FindPaneByName(const std::string& name) const {
    const auto& all = lanes_.All();
    const auto it = std::find_if(all.rbegin(), all.rend(),
                                 [&](const CScrollWnd* lane) { return lane->GetTitle() == name; });
    return it == all.rend() ? nullptr : *it;
}

CScrollWnd* CSorlCtrl::FindPaneById(int id) const {
    const auto& all = lanes_.All();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [id](const CScrollWnd* lane) { return lane->LaneId() == id; });
    return it == all.end() ? nullptr : *it;
}

CScrollWnd* CSorlCtrl::LaneFromPoint(int y) const {
    const std::vector<CScrollWnd*> shown = AllPainted();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (*it != filler_ && y >= (*it)->y() && y < (*it)->y() + (*it)->height()) {
            return *it;
        }
    }
    return nullptr;
}

std::vector<CScrollWnd*> CSorlCtrl::AllPainted() const {
    std::vector<CScrollWnd*> out = lanes_.Group(kGroupTop);
    // The scrolling lanes from the first shown to the first that reaches past the data area,
    // found in one walk: a contig has thousands of lanes, of which a page shows a few.
    int index = 0;
    int shownHeight = 0;
    for (CScrollWnd* lane : lanes_.All()) {
        if (GroupOf(lane->LaneStyle()) != kGroupScrolling || index++ < firstLane_) {
            continue;
        }
        out.push_back(lane);
        shownHeight += lane->GetHeight();
        if (shownHeight > dataRect_.height()) {
            break;
        }
    }
    out.push_back(filler_);
    const std::vector<CScrollWnd*> bottom = lanes_.Group(kGroupBottom);
    out.insert(out.end(), bottom.begin(), bottom.end());
    return out;
}

// --- Geometry ----------------------------------------------------------------------------------

int CSorlCtrl::LongestLane() const {
    int length = 0;
    for (const CScrollWnd* lane : lanes_.All()) {
        length = std::max(length, lane->GetEnd());
    }
    return length;
}

unsigned CSorlCtrl::SetStyle(unsigned bits) {
    style_ = (style_ & ~kStyleTipsMask) | bits;
    return style_;
}

unsigned CSorlCtrl::ModifyStyle(unsigned remove, unsigned add) {
    style_ = (style_ & ~remove) | add;
    return style_;
}

int CSorlCtrl::NameColumnWidth() const {
    if (!HasStyle(kStyleNames)) {
        return 0;
    }
    int widest = 0;
    const QFont& labels = font();
    for (const CScrollWnd* lane : lanes_.All()) {
        const int width = nameLimit_ < 0
                              ? nameWidths_.Width(labels, lane->GetTitle())
                              : nameWidths_.Width(labels, LimitedTitle(lane->GetTitle()));
        widest = std::max(widest, width);
    }
    return widest + kNamePadding;
}

int CSorlCtrl::NumberColumnWidth() const {
    if (!HasStyle(kStyleNumbers)) {
        return 0;
    }
    const QFontMetrics metrics(font());
    const int value = std::max(kNumberScale * GetLength(), kMinNumberValue);
    return metrics.horizontalAdvance(QString::number(value)) + kNumberPadding;
}

void CSorlCtrl::ComputeColumns() {
    const int nameWidth = std::min(width(), NameColumnWidth());
    PlaceColumns(nameWidth, std::min(width() - nameWidth, NumberColumnWidth()));
}

void CSorlCtrl::PlaceColumns(int nameWidth, int numberWidth) {
    nameRect_ = QRect(0, 0, nameWidth, height());
    numberRect_ = QRect(nameWidth, 0, numberWidth, height());
    dataRect_ = QRect(nameWidth + numberWidth, 0, width() - nameWidth - numberWidth, height());
}

void CSorlCtrl::ComputeSections() {
    int top = 0;
    int bottom = 0;
    for (const CScrollWnd* lane : lanes_.Group(kGroupTop)) {
        top += lane->GetHeight();
    }
    for (const CScrollWnd* lane : lanes_.Group(kGroupBottom)) {
        bottom += lane->GetHeight();
    }
    const int dataBottom = height() - (hbarNeeded_ ? hbar_->sizeHint().height() : 0);
    const int bottomTop = std::max(0, dataBottom - bottom);
    const int topBottom = std::max(0, std::min(top, bottomTop - 1));
    bottomSection_ = QRect(dataRect_.left(), bottomTop, dataRect_.width(), dataBottom - bottomTop);
    topSection_ = QRect(dataRect_.left(), 0, dataRect_.width(), topBottom);
    const int scrollingBottom = std::max(topBottom, bottomTop - (bottom > 0 ? 1 : 0));
    dataRect_.setTop(topBottom);
    dataRect_.setHeight(scrollingBottom - topBottom);
    nameRect_.setBottom(dataBottom - 1);
}

void CSorlCtrl::FitScale(bool force) {
    if (HasStyle(kStyleScroll)) {
        if (scale_ == 0.0 || force) {
            int widest = 0;
            for (const CScrollWnd* lane : lanes_.All()) {
                widest = std::max(widest, lane->GetCharWidth());
            }
            scale_ = widest;
        }
        return;
    }
    if (HasStyle(kStyleFit)) {
        scale_ = lanes::FitScale(dataRect_.width(), kDataMargin, GetLength());
    }
}

std::vector<int> CSorlCtrl::ScrollingHeights() const {
    std::vector<int> heights;
    heights.reserve(lanes_.All().size());
    for (const CScrollWnd* lane : lanes_.All()) {
        if (GroupOf(lane->LaneStyle()) == kGroupScrolling) {
            heights.push_back(lane->GetHeight());
        }
    }
    return heights;
}

VisibleLanes CSorlCtrl::ScrollingVisible() const {
    return FindVisibleLanes(ScrollingHeights(), firstLane_, dataRect_.height());
}

void CSorlCtrl::ComputeBars() {
    const int length = GetLength();
    const int vbarWidth = vbar_->sizeHint().width();
    const auto needH = [&] {
        return HasStyle(kStyleScroll) && NeedsHorizontalBar(scale_, length, dataRect_.width());
    };
    const auto needV = [&] {
        const std::vector<int> heights = ScrollingHeights();
        long long total = 0;
        for (const int h : heights) {
            total += h;
        }
        return total > dataRect_.height();
    };
    const int fullWidth = dataRect_.width();
    hbarNeeded_ = needH();
    ComputeSections();
    vbarNeeded_ = needV();
    if (vbarNeeded_) {
        dataRect_.setWidth(std::max(0, fullWidth - vbarWidth));
    }
    if (vbarNeeded_ && !hbarNeeded_ && HasStyle(kStyleScroll)) {
        hbarNeeded_ = needH();
    } else if (hbarNeeded_ && !vbarNeeded_) {
        ComputeSections();
        vbarNeeded_ = needV();
        if (vbarNeeded_) {
            dataRect_.setWidth(std::max(0, fullWidth - vbarWidth));
        }
    }
    const int dataWidth = dataRect_.width();
    ComputeSections();
    dataRect_.setWidth(dataWidth);
    topSection_.setWidth(dataWidth);
    bottomSection_.setWidth(dataWidth);

    hbar_->setVisible(hbarNeeded_);
    vbar_->setVisible(vbarNeeded_);
    bumperTop_->setVisible(vbarNeeded_);
    bumperBottom_->setVisible(vbarNeeded_);
    const int hbarHeight = hbar_->sizeHint().height();
    hbar_->setGeometry(dataRect_.left(), height() - hbarHeight, dataWidth, hbarHeight);
    vbar_->setGeometry(dataRect_.left() + dataWidth, dataRect_.top(), vbarWidth,
                       dataRect_.height());
    bumperTop_->setGeometry(dataRect_.left() + dataWidth, 0, vbarWidth, dataRect_.top());
    bumperBottom_->setGeometry(dataRect_.left() + dataWidth, bottomSection_.top(), vbarWidth,
                               height() - bottomSection_.top());
    for (QWidget* child :
         {static_cast<QWidget*>(hbar_), static_cast<QWidget*>(vbar_), bumperTop_, bumperBottom_}) {
        child->raise();
    }

    visibleColumns_ = VisibleColumns(dataWidth, kDataMargin, scale_);
    firstColumn_ = ClampFirstColumn(firstColumn_, visibleColumns_, length);
    if (hbarNeeded_) {
        const ScrollRange bar = lanes::HorizontalBar(firstColumn_, visibleColumns_, length);
        const QSignalBlocker block(hbar_);
        hbar_->setRange(0, bar.max - bar.page + 1);
        hbar_->setPageStep(std::max(bar.page, 1));
        hbar_->setValue(firstColumn_);
    }
    const std::vector<int> heights = ScrollingHeights();
    firstLane_ = PullUpFirstLane(heights, firstLane_, dataRect_.height());
    if (vbarNeeded_) {
        const VisibleLanes shown = FindVisibleLanes(heights, firstLane_, dataRect_.height());
        const ScrollRange bar =
            lanes::VerticalBar(static_cast<int>(heights.size()), firstLane_, shown.lastFully);
        const QSignalBlocker block(vbar_);
        vbar_->setRange(0, bar.max - bar.page + 1);
        vbar_->setPageStep(bar.page);
        vbar_->setValue(firstLane_);
    }
}

void CSorlCtrl::PositionLanes() {
    const int left = dataRect_.left();
    const int w = dataRect_.width();
    int y = 0;
    for (CScrollWnd* lane : lanes_.Group(kGroupTop)) {
        lane->setGeometry(left, y, w, lane->GetHeight());
        lane->show();
        y += lane->GetHeight();
    }
    const std::vector<CScrollWnd*> scrolling = lanes_.Group(kGroupScrolling);
    const VisibleLanes shown = ScrollingVisible();
    y = dataRect_.top();
    for (int i = 0; i < static_cast<int>(scrolling.size()); ++i) {
        CScrollWnd* lane = scrolling[static_cast<std::size_t>(i)];
        const bool visible = i >= firstLane_ && i <= shown.lastPartly && !dataRect_.isEmpty();
        if (visible) {
            lane->setGeometry(left, y, w, lane->GetHeight());
            lane->show();
            y += lane->GetHeight();
        } else if (!lane->isHidden()) {
            lane->hide();
        }
    }
    const int fillerBottom =
        bottomSection_.top() > dataRect_.top() ? bottomSection_.top() : dataRect_.bottom() + 1;
    filler_->setGeometry(left, y, w, std::max(0, fillerBottom - y));
    filler_->show();
    int bottom = bottomSection_.bottom() + 1;
    for (CScrollWnd* lane : lanes_.Group(kGroupBottom)) {
        bottom -= lane->GetHeight();
        lane->setGeometry(left, bottom, w, lane->GetHeight());
        lane->show();
        lane->raise();
    }
    sepTop_->setGeometry(left, std::min(topSection_.bottom() + 1, nameRect_.bottom()), w, 1);
    sepTop_->setVisible(topSection_.height() > 0);
    sepBottom_->setGeometry(left, bottomSection_.top() - 1, w, 1);
    sepBottom_->setVisible(bottomSection_.height() > 0);
    sepTop_->raise();
    sepBottom_->raise();
}

void CSorlCtrl::RecalcLayout() {
    length_ = LongestLane();
    ComputeColumns();
    ComputeSections();
    FitScale(false);
    ComputeBars();
    PositionLanes();
}

void CSorlCtrl::Relayout(bool redraw) {
    RecalcLayout();
    if (redraw) {
        update();
        UpdateLanes();
    }
}

QRect CSorlCtrl::GetLaneLabelRect(const CScrollWnd* lane) const {
    if (lane == nullptr) {
        return {};
    }
    QRect r(nameRect_.left(), lane->y(), std::max(0, nameRect_.width() - 1), lane->height());
    if (!HasStyle(kStyleWholeLabel)) {
        const QFontMetrics metrics(font());
        const int text = metrics.horizontalAdvance(platform::qt::FromAnsi(lane->GetTitle()));
        r.setLeft(std::max(
            nameRect_.left(),
            r.right() + 1 - std::min(text, nameRect_.width() - kLabelInset) - kNamePadding));
        r.setHeight(std::min(r.height(), metrics.height() + 1));
    }
    return r;
}

QRect CSorlCtrl::GetLaneArea() const {
    return QRect(dataRect_.left(), topSection_.top(), dataRect_.width(),
                 bottomSection_.bottom() + 1 - topSection_.top());
}

int CSorlCtrl::ColumnFromPoint(int x) const {
    return filler_->PositionFromXClamped(x - dataRect_.left());
}

// --- Scrolling -------------------------------------------------------------------------------

void CSorlCtrl::ScrollToColumn(int column) {
    OnHScroll(kToColumn, ClampScrollColumn(column, visibleColumns_, GetLength()));
}

bool CSorlCtrl::EnsureColumnVisible(int column) {
    if (column >= firstColumn_ && column < firstColumn_ + visibleColumns_) {
        return false;
    }
    ScrollToColumn(column);
    return true;
}

void CSorlCtrl::UpdateLanes() {
    for (CScrollWnd* lane : AllPainted()) {
        lane->update();
    }
    update(numberRect_);
}

void CSorlCtrl::ScrollPanes(int count, bool towardsHigher) {
    const int dx = count * static_cast<int>(scale_) * (towardsHigher ? -1 : 1);
    for (CScrollWnd* lane : AllPainted()) {
        const int margin = lane->GetLeftMargin();
        const QRect band(margin, 0, lane->width() - margin, lane->height());
        if (std::abs(dx) >= band.width()) {
            lane->update();
        } else {
            lane->scroll(dx, 0, band);
        }
    }
}

void CSorlCtrl::OnHScroll(int code, int position) {
    const ScrollRange bar{hbar_->minimum(), hbar_->maximum() + hbar_->pageStep() - 1,
                          hbar_->pageStep(), firstColumn_};
    const std::optional<HorizontalStep> step = HorizontalScroll(code, bar, position);
    if (step.has_value()) {
        const int old = firstColumn_;
        if (code != kThumbPosition || step->changed) {
            firstColumn_ = step->column;
        }
        if (step->repaint == Repaint::all) {
            UpdateLanes();
        } else if (step->repaint == Repaint::pixels && firstColumn_ != old) {
            ScrollPanes(std::abs(firstColumn_ - old), firstColumn_ > old);
        }
        const QSignalBlocker block(hbar_);
        hbar_->setValue(firstColumn_);
        if (HasStyle(kStyleNumbers) && firstColumn_ != old) {
            update(numberRect_.adjusted(0, 0, -1, 0));
        }
    }
    // Whoever follows the lanes needs where they are now: for a line or page step the
    // position passed is where the bar was before it.
    emit scrolled(code, firstColumn_);
}

void CSorlCtrl::OnVScroll(int code, int position) {
    const ScrollRange bar{vbar_->minimum(), vbar_->maximum() + vbar_->pageStep() - 1,
                          vbar_->pageStep(), vbar_->value()};
    const std::optional<int> lane = VerticalScroll(code, bar, position, firstLane_);
    if (!lane.has_value()) {
        return;
    }
    firstLane_ = *lane;
    // The bars are worked out from the whole width again: from the data rectangle as it stands
    // the vertical bar's width would come off once more at every step. The name and number
    // columns keep their widths.
    PlaceColumns(nameRect_.width(), numberRect_.width());
    ComputeSections();
    ComputeBars();
    PositionLanes();
    update(QRect(nameRect_.left(), topSection_.bottom() + 1,
                 nameRect_.width() + numberRect_.width(),
                 bottomSection_.top() - topSection_.bottom() - 1));
}

// --- Tool tips and moves -------------------------------------------------------------------------

void CSorlCtrl::DisableLaneTips() {
    for (CScrollWnd* lane : lanes_.All()) {
        lane->tipTool_ = false;
    }
    QToolTip::hideText();
}

int CSorlCtrl::BroadcastToPanes(int column) const {
    // Every lane is asked in turn and the last answer stands; the lanes answer without side
    // effects, so asking the last lane alone gives the same answer at a cost that does not grow
    // with the number of lanes.
    const auto& all = lanes_.All();
    return all.empty() ? -1 : all.back()->GetColumnX(column);
}

std::string CSorlCtrl::RequestPaneText(const CScrollWnd& lane, int column, QPoint point) const {
    if (!paneText_) {
        return {};
    }
    std::string text = paneText_(lane.LaneId(), column, point.x(), point.y());
    if (text.size() > kMaxTipText) {
        text.resize(kMaxTipText);
    }
    return text;
}

void CSorlCtrl::MovePane(CScrollWnd* lane, int index, unsigned group) {
    if (index == -1 || lane == nullptr || !lanes_.RemoveWnd(lane)) {
        return;
    }
    lane->ModifyLaneStyle(kGroupMask, group);
    const std::vector<CScrollWnd*> members = lanes_.Group(group);
    if (index < static_cast<int>(members.size())) {
        lanes_.InsertAt(lanes_.Find(members[static_cast<std::size_t>(index)]), lane);
    } else if (!members.empty()) {
        // Past the group's last lane it goes after that lane: the list keeps its groups in
        // order (top, scrolling, bottom), as its prints and copies read it.
        lanes_.InsertAt(lanes_.Find(members.back()) + 1, lane);
    } else {
        lanes_.AddWnd(lane);
    }
}

// --- Painting and the mouse on the control -------------------------------------------------------

void CSorlCtrl::DrawLaneLabel(QPainter& painter, const CScrollWnd* lane) {
    if (!HasStyle(kStyleNames | kStyleNumbers) ||
        !lane->HasStyle(kLaneShowsTitle | kLaneShowsNumber)) {
        return;
    }
    const QRect label = GetLaneLabelRect(lane);
    const QPalette& pal = palette();
    if (HasStyle(kStyleNames) && lane->HasStyle(kLaneShowsTitle)) {
        const bool selected = lane->IsSelected();
        painter.fillRect(label, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        painter.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString title = platform::qt::FromAnsi(lane->GetTitle());
        const QString fitted = painter.fontMetrics().elidedText(
            title, Qt::ElideRight, std::max(0, nameRect_.width() - kLabelInset));
        painter.drawText(
            QRect(label.left(), label.top(), label.width() - kLabelInset, label.height()),
            Qt::AlignRight | Qt::AlignTop, fitted);
        if (lane == laneSelection_.Current() && !HasStyle(kStyleNoFocusRect)) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = label;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
    if (HasStyle(kStyleNumbers) && lane->HasStyle(kLaneShowsNumber)) {
        const int n = lane->GetResidueNumber(firstColumn_);
        if (n != 0) {
            painter.setPen(pal.color(QPalette::Text));
            const QRect cell(numberRect_.left(), lane->y(), numberRect_.width() - kNumberInset,
                             painter.fontMetrics().height());
            painter.drawText(cell, Qt::AlignRight | Qt::AlignTop, QString::number(std::abs(n)));
            if (n < 0) {
                painter.setBrush(Qt::black);
                painter.drawEllipse(QPoint(numberRect_.left() + kNumberDiscLeft,
                                           lane->y() + painter.fontMetrics().height() / 2),
                                    kDiscRadius, kDiscRadius);
                painter.setBrush(Qt::NoBrush);
            }
        }
    }
}

void CSorlCtrl::DrawLabels(QPainter& painter) {
    const int right = numberRect_.right() - 1;
    painter.save();
    painter.setClipRect(QRect(0, dataRect_.top(), right, dataRect_.height()));
    for (const CScrollWnd* lane : AllPainted()) {
        if (lane != filler_ && GroupOf(lane->LaneStyle()) == kGroupScrolling) {
            DrawLaneLabel(painter, lane);
        }
    }
    painter.setClipRect(QRect(0, 0, right, topSection_.bottom() + 1));
    for (const CScrollWnd* lane : lanes_.Group(kGroupTop)) {
        DrawLaneLabel(painter, lane);
    }
    painter.setClipRect(QRect(0, bottomSection_.top() + 1, right, bottomSection_.height()));
    for (const CScrollWnd* lane : lanes_.Group(kGroupBottom)) {
        DrawLaneLabel(painter, lane);
    }
    painter.restore();
}

void CSorlCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    DrawLabels(painter);
    if (!lanes_.IsEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(nameRect_.right(), 0, nameRect_.right(), height());
        if (HasStyle(kStyleNumbers)) {
            painter.drawLine(numberRect_.right(), 0, numberRect_.right(), height());
        }
    }
    if (showDragRect_) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = dragRect_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CSorlCtrl::resizeEvent(QResizeEvent*) {
    RecalcLayout();
}

void CSorlCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint p = event->position().toPoint();
    unsigned flags = FlagsOf(event->modifiers());
    if (HasStyle(kStyleAlwaysControl)) {
        flags |= kMouseControl;
    }
    SelectLaneAt(p, flags);
    if (parentWidget() != nullptr) {
        parentWidget()->setFocus();
    }
    CScrollWnd* lane = LaneFromPoint(p.y());
    if (lane == nullptr || HasStyle(kStyleNoLaneDrag) || lane->HasStyle(kLaneNoDrag)) {
        return;
    }
    laneDrag_ = true;
    dragged_ = lane;
    dragStart_ = dragPoint_ = p;
    dragRect_ = GetLaneLabelRect(lane);
    showDragRect_ = false;
}

void CSorlCtrl::ContinueLaneDrag(QPoint point) {
    if (point.y() == dragPoint_.y() || dragged_ == nullptr) {
        return;
    }
    dragRect_.translate(0, point.y() - dragPoint_.y());
    dragPoint_ = point;
    showDragRect_ = dragRect_ != GetLaneLabelRect(dragged_);
    update(nameRect_);
}

void CSorlCtrl::mouseMoveEvent(QMouseEvent* event) {
    drag_.StopAutoScroll();
    const QPoint p = event->position().toPoint();
    if (drag_.IsColumnDrag() || drag_.IsBandActive()) {
        drag_.TrackMouse(p, event->modifiers());
    } else if (laneDrag_) {
        ContinueLaneDrag(p);
    }
    const CScrollWnd* lane = LaneFromPoint(p.y());
    emit mouseMoved(IdOf(lane), p.x(), p.y(),
                    lane != nullptr ? ColumnFromPoint(p.x()) : firstColumn_);
}

void CSorlCtrl::DropLane(QPoint point, bool control) {
    CScrollWnd* lane = dragged_;
    if (!nameRect_.contains(QPoint(point.x(), nameRect_.top()))) {
        point.setX(nameRect_.center().x());
    }
    point.setY(std::clamp(point.y(), nameRect_.top() + 1, nameRect_.bottom() - 1));
    CScrollWnd* target = LaneFromPoint(point.y());
    LaneDrop drop;
    drop.hasTarget = target != nullptr;
    drop.targetIsSelf = target == lane;
    drop.aboveTargetMiddle = target != nullptr && point.y() < GetLaneLabelRect(target).center().y();
    drop.control = control;
    drop.dy = point.y() - dragStart_.y();
    drop.draggedGroup = GroupOf(lane->LaneStyle());
    drop.targetGroup = target == nullptr ? 0 : GroupOf(target->LaneStyle());
    const LaneDropResult result = lanes::DropLane(drop);
    if (result == LaneDropResult{}) {
        return;
    }
    if (result.place != LaneDropResult::Place::stay && target != lane) {
        lanes_.RemoveWnd(lane);
        const auto at = lanes_.Find(target);
        lanes_.InsertAt(result.place == LaneDropResult::Place::before ? at : at + 1, lane);
    }
    if (result.group != 0 && drop.hasTarget && !control) {
        lane->ModifyLaneStyle(kGroupMask, result.group);
    } else if (result.group != 0) {
        lane->SetDisplayMode(result.group);
    }
    update();
    Relayout(false);
}

void CSorlCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (laneDrag_) {
        laneDrag_ = false;
        showDragRect_ = false;
        update(nameRect_);
        if (dragged_ != nullptr) {
            DropLane(dragPoint_, (event->modifiers() & Qt::ControlModifier) != 0);
            emit paneMoved(dragged_->LaneId());
        }
    }
    if (drag_.IsColumnDrag()) {
        drag_.EndDrag();
    }
    drag_.EndBlockSelect();
}

void CSorlCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit doubleClicked(0, p.x(), p.y());
}

void CSorlCtrl::wheelEvent(QWheelEvent* event) {
    if (!!vbar_->isHidden()) {
        return;
    }
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    OnVScroll(kThumbPosition, std::clamp(firstLane_ - notches * kWheelLanes, 0, vbar_->maximum()));
}

std::string CSorlCtrl::LimitedTitle(const std::string& title) const {
    if (nameLimit_ < 0) {
        return title;
    }
    return title.substr(0, static_cast<std::size_t>(nameLimit_)) + kEllipsis;
}

}  // namespace lanes
