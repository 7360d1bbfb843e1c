/*
 * Stacks lanes in three groups (top, scrolling, bottom), works out where each goes, and scrolls
 * them by column and by whole lane. The lanes are child widgets owned through Qt parenting, while
 * lanes_ keeps plain pointers in list order and view_ holds the first column, first lane and
 * scale. Layout runs in a fixed order, from columns to sections, scale, bars and lane positions,
 * and each step reads the rectangles the one before it left. A horizontal scroll moves pixels or
 * repaints without a new layout; a vertical one reruns the layout from the column placement on.
 * Adding, removing or moving a lane changes the list but not the geometry, so the caller lays out
 * afterwards with RecalcLayout or Relayout.
 */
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
#include <vector>

#include "lanes/TextWnd.h"
#include "platform/qt/InputTranslation.h"
#include "platform/qt/draw/PainterDc.h"

namespace lanes {

namespace {

constexpr int kWheelLanes = 3;
constexpr int kPrintLabelHeight = -34;  // the printed label font, tenths of a millimetre

// The widest average character width of the lanes' screen fonts, each font measured once: a
// measure sets up a painter, and the lanes of a control mostly share one font.
int WidestCharWidth(const LaneList<CScrollWnd>& lanes) {
    // Fonts are compared by value, so two lanes with equal fonts cost one measure. With no lanes
    // the result is 0.
    std::vector<const platform::LogFont*> measured;
    int widest = 0;
    for (const CScrollWnd* lane : lanes.All()) {
        const platform::LogFont& font = lane->GetFont();
        if (std::none_of(measured.begin(), measured.end(),
                         [&font](const platform::LogFont* seen) { return *seen == font; })) {
            measured.push_back(&font);
            widest = std::max(widest, lane->GetCharWidth());
        }
    }
    return widest;
}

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

// The label font of printed pages, in tenths of a millimetre.
platform::LogFont PrintFont() {
    platform::LogFont font = SorlLabels::Font();
    font.height = kPrintLabelHeight;
    return font;
}

// The Qt font of a font description, as the drawing backend would pick it.
QFont QtFontOf(const platform::LogFont& font) {
    // A painter needs a device to paint on, so a one-pixel image stands in for the screen. The
    // QFont is returned by value and outlives both.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    const platform::PainterDc dc(painter);
    return dc.QtFont(font);
}

// The end of the longest lane.
int LongestLane(const LaneList<CScrollWnd>& lanes) {
    int length = 0;
    for (const CScrollWnd* lane : lanes.All()) {
        length = std::max(length, lane->GetEnd());
    }
    return length;
}

}  // namespace

CSorlCtrl::CSorlCtrl(QWidget* parent) : QWidget(parent), print_(*this, PrintFont()) {
    setFont(QtFontOf(SorlLabels::Font()));
    // Without tracking, Qt sends move events only while a button is down, and mouseMoved would not
    // be emitted on a plain hover.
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
    // The filler is a child widget but never enters lanes_, so it has no group and does not count
    // in the lengths or heights. It has to exist before RecalcLayout below, which places it.
    filler_ = new CTextWnd("", 0, "", this);
    filler_->SetLaneStyle(kDefaultLaneStyle);
    // Qt emits actionTriggered after moving the slider position but before changing the value. A
    // thumb action therefore passes the new position and a line or page step the old value, from
    // which OnHScroll works out its own step. Setting the slider position back at the end matters
    // because Qt then makes it the value: the bar ends up where the view really is.
    connect(hbar_, &QScrollBar::actionTriggered, this, [this](int action) {
        const int code = CodeOfAction(action);
        const int passed = code == kThumbTrack || code == kThumbPosition ? hbar_->sliderPosition()
                                                                         : hbar_->value();
        OnHScroll(code, passed);
        hbar_->setSliderPosition(view_.GetFirstColumn());
    });
    connect(vbar_, &QScrollBar::actionTriggered, this, [this](int action) {
        const int code = CodeOfAction(action);
        OnVScroll(code, vbar_->sliderPosition());
        vbar_->setSliderPosition(view_.GetFirstLane());
    });
    RecalcLayout();
}

CSorlCtrl::~CSorlCtrl() {
    // The lanes are destroyed with the widget, after the control is gone: they no longer ask it.
    for (CScrollWnd* lane : findChildren<CScrollWnd*>(Qt::FindDirectChildrenOnly)) {
        lane->host_ = nullptr;
    }
}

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
    // The lane takes the group of its neighbour before it is filed, since list position alone does
    // not decide the group and the layout sorts lanes by their style bits.
    lane->ModifyLaneStyle(kGroupMask, GroupOf(after.LaneStyle()));
    FileLane(std::move(lane), place + 1);
}

void CSorlCtrl::FileLane(std::unique_ptr<CScrollWnd> lane, LaneList<CScrollWnd>::Pos place) {
    if (lane == nullptr) {
        return;
    }
    // Ownership passes from the unique_ptr to the Qt parent here; lanes_ holds the bare pointer
    // and does not delete it.
    CScrollWnd* raw = lane.release();
    raw->setParent(this);
    // Ids come from a counter that only goes up, so an id is not given out twice. A lane taken out
    // and added again comes back with a new one.
    raw->id_ = nextLaneId_++;
    raw->tipTool_ = !laneTipsDisabled_;
    if (place == LaneList<CScrollWnd>::kNoPos) {
        lanes_.AddWnd(raw);
    } else {
        lanes_.InsertAt(place, raw);
    }
    // A new lane can only lengthen the control, so a comparison is enough here; removal has to
    // look through all the lanes again.
    length_ = std::max(length_, raw->GetEnd());
    // The lane stays hidden, without a place, until PositionLanes finds that it falls in the
    // visible area.
    raw->hide();
    // Polished now, so that scrolling a lane into view costs no more than painting it.
    raw->ensurePolished();
}

// Null comes back in three cases: a null lane, a lane that is not in the list, and a lane that was
// destroyed on request. Only the last of them changes anything.
std::unique_ptr<CScrollWnd> CSorlCtrl::RemovePane(CScrollWnd* lane, bool destroy) {
    if (lane == nullptr || !lanes_.RemoveWnd(lane)) {
        return nullptr;
    }
    // The selection, the drag and the print stop may still refer to the lane, so they let go of it
    // before it can be deleted.
    ForgetLane(lane);
    length_ = LongestLane(lanes_);
    // From here the unique_ptr owns the lane. Clearing the Qt parent keeps the control from
    // deleting it a second time, and with `destroy` set the lane dies when this goes out of scope.
    std::unique_ptr<CScrollWnd> owned(lane);
    owned->hide();
    owned->setParent(nullptr);
    if (destroy) {
        return nullptr;
    }
    return owned;
}

void CSorlCtrl::ForgetLane(const CScrollWnd* lane) {
    selection_.ForgetLane(lane);
    drag_.ForgetLane(lane);
    if (print_.GetStopLane() == lane) {
        print_.SetStopLane(nullptr);
    }
}

void CSorlCtrl::ReinsertPane(CScrollWnd* lane) {
    if (lane == nullptr) {
        return;
    }
    // The result is not checked, so a lane that was not in the list is simply added. Removing it
    // first keeps a lane from standing in the list twice.
    lanes_.RemoveWnd(lane);
    lanes_.AddWnd(lane);
}

void CSorlCtrl::RemoveAllPanes() {
    // The selection is cleared while the lanes still exist, before any pointer goes stale.
    selection_.ClearSelection(true);
    // This is a copy on purpose: Clear empties the list, and the lanes still have to be deleted
    // after it.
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
    view_.SetFirstColumn(0);
    view_.SetFirstLane(0);
    selection_.ForgetLane(nullptr);
    drag_.ForgetLane(nullptr);
    print_.SetStopLane(nullptr);
    selection_.RemoveCaret();
}

CScrollWnd* CSorlCtrl::FindPaneByName(const std::string& name) const {
    // The search runs from the end, so among lanes with the same title the one latest in the list
    // wins.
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
    // The height alone decides, so a point in the name or number column finds the lane beside it.
    // Going backwards tries the bottom lanes first, which matches the screen, where PositionLanes
    // raises them over a scrolling lane that reaches under them. Blank space below the lanes
    // belongs to the filler and gives null.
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
        // The group test has to come first: it short-circuits, so `index` counts scrolling lanes
        // only, in the same numbering as GetFirstLane.
        if (GroupOf(lane->LaneStyle()) != kGroupScrolling || index++ < view_.GetFirstLane()) {
            continue;
        }
        out.push_back(lane);
        shownHeight += lane->GetHeight();
        // A lane that ends exactly at the edge does not stop the walk. With an area of 60 and
        // lanes of 20, the third brings the sum to 60 and the fourth, at 80, is the last one
        // taken.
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

unsigned CSorlCtrl::SetStyle(unsigned bits) {
    // Only the bits of kStyleTipsMask are replaced; other bits can be switched on here but not
    // off, which takes ModifyStyle. Neither call lays the control out.
    style_ = (style_ & ~kStyleTipsMask) | bits;
    return style_;
}

unsigned CSorlCtrl::ModifyStyle(unsigned remove, unsigned add) {
    style_ = (style_ & ~remove) | add;
    return style_;
}

void CSorlCtrl::ComputeColumns() {
    // The name column is served first and the number column gets what is left, so the data width
    // cannot go negative. In a width of 100 with wishes of 80 and 40, the columns get 80 and 20
    // and the data area 0.
    const int nameWidth = std::min(width(), labels_.NameColumnWidth());
    PlaceColumns(nameWidth, std::min(width() - nameWidth, labels_.NumberColumnWidth()));
}

void CSorlCtrl::PlaceColumns(int nameWidth, int numberWidth) {
    // All three rectangles start at full height and full remaining width. ComputeSections and
    // ComputeBars then cut them down, so both have to run after this.
    nameRect_ = QRect(0, 0, nameWidth, height());
    numberRect_ = QRect(nameWidth, 0, numberWidth, height());
    dataRect_ = QRect(nameWidth + numberWidth, 0, width() - nameWidth - numberWidth, height());
}

// Sets the vertical extents only, from the current hbarNeeded_, and takes left and width from
// dataRect_; that is why ComputeBars can call it again whenever its answer about the horizontal
// bar changes. For a height of 300 without a bar, top lanes of 40 and bottom lanes of 60, the
// bottom section starts at 240, the top section ends at 40 and the scrolling area gets 199 rows.
// Row 239 is left for the lower separator.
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
    // When the pinned lanes do not all fit, the bottom group keeps its height and the top section
    // is cut short. The clamps keep both sections from starting above the control.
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
        // A scale of 0.0 counts as not set yet. Once there is another value it stands, so lanes
        // added later with a wider font do not change it unless `force` is given. With kStyleFit
        // the scale is worked out anew at every layout, and kStyleScroll wins when both are set.
        if (view_.GetScale() == 0.0 || force) {
            view_.SetHorzScale(WidestCharWidth(lanes_));
        }
        return;
    }
    if (HasStyle(kStyleFit)) {
        view_.SetHorzScale(lanes::FitScale(dataRect_.width(), LaneView::kDataMargin, GetLength()));
    }
}

std::vector<int> CSorlCtrl::ScrollingHeights() const {
    // The i-th height belongs to the i-th lane of the scrolling group, the numbering that view_
    // uses for its first lane.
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
    return FindVisibleLanes(ScrollingHeights(), view_.GetFirstLane(), dataRect_.height());
}

// Expects dataRect_ to span the full width, without room taken for a vertical bar, so the columns
// have to be placed anew before each call.
void CSorlCtrl::ComputeBars() {
    const int length = GetLength();
    const int vbarWidth = vbar_->sizeHint().width();
    const auto needH = [&] {
        return HasStyle(kStyleScroll) &&
               NeedsHorizontalBar(view_.GetScale(), length, dataRect_.width(),
                                  LaneView::kDataMargin);
    };
    const auto needV = [&] {
        const std::vector<int> heights = ScrollingHeights();
        long long total = 0;
        for (const int h : heights) {
            total += h;
        }
        return total > dataRect_.height();
    };
    // Each bar takes room from the other direction, so the need for one can bring on the other.
    // The full width is kept so that the vertical bar's width is taken off once, however many
    // passes it takes.
    const int fullWidth = dataRect_.width();
    hbarNeeded_ = needH();
    ComputeSections();
    vbarNeeded_ = needV();
    if (vbarNeeded_) {
        dataRect_.setWidth(std::max(0, fullWidth - vbarWidth));
    }
    // The vertical bar has narrowed the data area, which may now be too small for the columns: 490
    // pixels of letters fit in 500 but not in the 484 left beside a 16 pixel bar.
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
    // The bumpers fill the strip above and below the vertical bar, beside the pinned lanes; the
    // lower one also covers the corner next to the horizontal bar.
    bumperTop_->setGeometry(dataRect_.left() + dataWidth, 0, vbarWidth, dataRect_.top());
    bumperBottom_->setGeometry(dataRect_.left() + dataWidth, bottomSection_.top(), vbarWidth,
                               height() - bottomSection_.top());
    // Lanes added after the bars were made stack above them as sibling widgets, so the bars are
    // brought to the front at each layout.
    for (QWidget* child :
         {static_cast<QWidget*>(hbar_), static_cast<QWidget*>(vbar_), bumperTop_, bumperBottom_}) {
        child->raise();
    }

    // The columns are fitted to the final width first, because the bar below reads the first
    // column and the visible count from view_.
    view_.FitColumns(dataWidth, length);
    if (hbarNeeded_) {
        const ScrollRange bar =
            lanes::HorizontalBar(view_.GetFirstColumn(), view_.GetVisibleColumns(), length);
        const QSignalBlocker block(hbar_);
        // ScrollRange counts up to the last column, while the maximum of a Qt bar is the last
        // position its start can take. A max of 99 with a page of 20 becomes a range of 0 to 80,
        // and OnHScroll turns it back with 80 + 20 - 1.
        hbar_->setRange(0, bar.max - bar.page + 1);
        hbar_->setPageStep(std::max(bar.page, 1));
        hbar_->setValue(view_.GetFirstColumn());
    }
    const std::vector<int> heights = ScrollingHeights();
    // The first lane is settled against the new heights and area before the bar takes its value
    // and PositionLanes starts from it.
    view_.SetFirstLane(PullUpFirstLane(heights, view_.GetFirstLane(), dataRect_.height()));
    if (vbarNeeded_) {
        const VisibleLanes shown =
            FindVisibleLanes(heights, view_.GetFirstLane(), dataRect_.height());
        // This bar counts lanes, not pixels, so one step is one lane whatever its height.
        const ScrollRange bar = lanes::VerticalBar(static_cast<int>(heights.size()),
                                                   view_.GetFirstLane(), shown.lastFully);
        const QSignalBlocker block(vbar_);
        vbar_->setRange(0, bar.max - bar.page + 1);
        vbar_->setPageStep(bar.page);
        vbar_->setValue(view_.GetFirstLane());
    }
}

// Relies on the rectangles and the first lane that ComputeBars has just settled.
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
        // Lanes scrolled out of view are hidden and keep their old geometry; `y` moves on for
        // visible lanes alone, so the first one shown sits at the top of the data area.
        const bool visible =
            i >= view_.GetFirstLane() && i <= shown.lastPartly && !dataRect_.isEmpty();
        if (visible) {
            lane->setGeometry(left, y, w, lane->GetHeight());
            lane->show();
            y += lane->GetHeight();
        } else if (!lane->isHidden()) {
            lane->hide();
        }
    }
    // The filler takes the space from the last scrolling lane down to the bottom section: with
    // lanes ending at 100 and the section at 240 it is 140 high. It is shown even at height 0,
    // since its x and width are what ColumnFromPoint measures by.
    const int fillerBottom =
        bottomSection_.top() > dataRect_.top() ? bottomSection_.top() : dataRect_.bottom() + 1;
    filler_->setGeometry(left, y, w, std::max(0, fillerBottom - y));
    filler_->show();
    // Bottom lanes are stacked upwards, so the first of the group lies lowest. With an edge at 300
    // and lanes of 20 and 40, they start at 280 and 240. They are raised because the last
    // scrolling lane may reach under them.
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

// The order matters: the length feeds the scale and the bars, the columns give the width the scale
// is fitted to, and the need for a horizontal bar depends on the scale. Nothing here asks for a
// repaint.
void CSorlCtrl::RecalcLayout() {
    length_ = LongestLane(lanes_);
    ComputeColumns();
    ComputeSections();
    FitScale(false);
    ComputeBars();
    PositionLanes();
}

void CSorlCtrl::Relayout(bool redraw) {
    RecalcLayout();
    if (redraw) {
        // The lanes are child widgets with updates of their own, so both they and the control are
        // asked to repaint.
        update();
        UpdateLanes();
    }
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
    // Going through OnHScroll keeps the bar, the repaint and the scrolled signal the same as for a
    // scroll by the user.
    OnHScroll(kToColumn, ClampScrollColumn(column, view_.GetVisibleColumns(), GetLength()));
}

bool CSorlCtrl::EnsureColumnVisible(int column) {
    if (view_.ShowsColumn(column)) {
        return false;
    }
    ScrollToColumn(column);
    return true;
}

void CSorlCtrl::EnsureColumnsVisible(int first, int last) {
    const int column = FirstColumnShowing(view_.GetFirstColumn(), view_.GetVisibleColumns(),
                                          GetLength(), first, last);
    if (column != view_.GetFirstColumn()) {
        ScrollToColumn(column);
    }
}

void CSorlCtrl::EnsureLanesVisible(const CScrollWnd* first, const CScrollWnd* last) {
    if (first == nullptr || last == nullptr || GroupOf(first->LaneStyle()) != kGroupScrolling ||
        GroupOf(last->LaneStyle()) != kGroupScrolling) {
        return;
    }
    // Both indexes count within the scrolling group, as the first lane of view_ does. Lanes given
    // in reverse order are left alone.
    const int top = lanes_.IndexInGroup(first);
    const int bottom = lanes_.IndexInGroup(last);
    if (top < 0 || bottom < top) {
        return;
    }
    const int lane =
        FirstLaneShowing(ScrollingHeights(), view_.GetFirstLane(), dataRect_.height(), top, bottom);
    if (lane != view_.GetFirstLane()) {
        view_.SetFirstLane(lane);
        Relayout(true);
    }
}

void CSorlCtrl::MoveLaneBeside(CScrollWnd* lane, const CScrollWnd* target, bool before) {
    lanes_.RemoveWnd(lane);
    // The target is looked up after the removal, which shifts the places behind it by one. It must
    // be another lane that is in the list.
    const auto at = lanes_.Find(target);
    lanes_.InsertAt(before ? at : at + 1, lane);
}

void CSorlCtrl::UpdateLanes() {
    for (CScrollWnd* lane : AllPainted()) {
        lane->update();
    }
    update(numberRect_);
}

void CSorlCtrl::ScrollPanes(int count, bool towardsHigher) {
    // Moving to higher columns shifts the picture left: 3 columns at a scale of 8 give -24. The
    // left margin of a lane stays put, and a shift as wide as the band leaves no pixels to reuse,
    // so the lane is repainted whole.
    const int dx = count * static_cast<int>(view_.GetScale()) * (towardsHigher ? -1 : 1);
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
                          hbar_->pageStep(), view_.GetFirstColumn()};
    const std::optional<HorizontalStep> step = HorizontalScroll(code, bar, position);
    // Without a step nothing moves, yet the signal at the end is still sent with the column as it
    // stands.
    if (step.has_value()) {
        const int old = view_.GetFirstColumn();
        if (code != kThumbPosition || step->changed) {
            view_.SetFirstColumn(step->column);
        }
        if (step->repaint == Repaint::all) {
            UpdateLanes();
        } else if (step->repaint == Repaint::pixels && view_.GetFirstColumn() != old) {
            // The distance comes from the column view_ holds after the change, compared with the
            // old one, so the pixels move by what the view really did.
            ScrollPanes(std::abs(view_.GetFirstColumn() - old), view_.GetFirstColumn() > old);
        }
        // Scrolls that do not start at the bar, such as ScrollToColumn, have to move it too; the
        // blocker keeps that from sending the bar's signals.
        const QSignalBlocker block(hbar_);
        hbar_->setValue(view_.GetFirstColumn());
        if (HasStyle(kStyleNumbers) && view_.GetFirstColumn() != old) {
            // The rightmost pixel column is left out because the separator line drawn there does
            // not change.
            update(numberRect_.adjusted(0, 0, -1, 0));
        }
    }
    // Whoever follows the lanes needs where they are now: for a line or page step the
    // position passed is where the bar was before it.
    emit scrolled(code, view_.GetFirstColumn());
}

void CSorlCtrl::OnVScroll(int code, int position) {
    const ScrollRange bar{vbar_->minimum(), vbar_->maximum() + vbar_->pageStep() - 1,
                          vbar_->pageStep(), vbar_->value()};
    const std::optional<int> lane = VerticalScroll(code, bar, position, view_.GetFirstLane());
    if (!lane.has_value()) {
        return;
    }
    view_.SetFirstLane(*lane);
    // The bars are worked out from the whole width again: from the data rectangle as it stands
    // the vertical bar's width would come off once more at every step. The name and number
    // columns keep their widths.
    PlaceColumns(nameRect_.width(), numberRect_.width());
    ComputeSections();
    ComputeBars();
    PositionLanes();
    // Only the strip between the pinned sections is repainted, since the labels of pinned lanes do
    // not move with a vertical scroll.
    update(QRect(nameRect_.left(), topSection_.bottom() + 1,
                 nameRect_.width() + numberRect_.width(),
                 bottomSection_.top() - topSection_.bottom() - 1));
}

// --- Tool tips and moves -------------------------------------------------------------------------

void CSorlCtrl::DisableLaneTips() {
    // FileLane reads this flag, which is how lanes added later go without tips too.
    laneTipsDisabled_ = true;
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

void CSorlCtrl::MovePane(CScrollWnd* lane, int index, unsigned group) {
    if (index == -1 || lane == nullptr || !lanes_.RemoveWnd(lane)) {
        return;
    }
    // The lane is already out of the list, so `index` counts the group without it. Moving A to
    // index 1 in a group A, B, C leaves B and C, and A goes in before C: B, A, C.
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

void CSorlCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    labels_.Draw(painter);
    if (!lanes_.IsEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(nameRect_.right(), 0, nameRect_.right(), height());
        if (HasStyle(kStyleNumbers)) {
            painter.drawLine(numberRect_.right(), 0, numberRect_.right(), height());
        }
    }
    // Drawn last so that it lies over the labels. The lanes are child widgets and paint above it.
    if (const std::optional<QRect> outline = drag_.LaneMoveOutline()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = *outline;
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
    // With this style a plain click selects as if the control key were held.
    if (HasStyle(kStyleAlwaysControl)) {
        flags |= kMouseControl;
    }
    selection_.SelectLaneAt(p, flags);
    // Keys reach the control through its host, which calls OnKey, so the focus goes to the parent
    // and not to this widget.
    if (parentWidget() != nullptr) {
        parentWidget()->setFocus();
    }
    CScrollWnd* lane = LaneFromPoint(p.y());
    // Selection has already happened by now; these styles only keep a lane from being dragged.
    if (lane == nullptr || HasStyle(kStyleNoLaneDrag) || lane->HasStyle(kLaneNoDrag)) {
        return;
    }
    drag_.BeginLaneMove(lane, p);
}

void CSorlCtrl::mouseMoveEvent(QMouseEvent* event) {
    drag_.StopAutoScroll();
    const QPoint p = event->position().toPoint();
    // A column or band drag takes precedence over a lane move. The signal below is sent in either
    // case, and off the lanes it carries the first visible column.
    if (drag_.IsColumnDrag() || drag_.IsBandActive()) {
        drag_.TrackMouse(p, event->modifiers());
    } else if (drag_.IsLaneMove()) {
        drag_.TrackLaneMove(p);
    }
    const CScrollWnd* lane = LaneFromPoint(p.y());
    emit mouseMoved(LaneIdOf(lane), p.x(), p.y(),
                    lane != nullptr ? ColumnFromPoint(p.x()) : view_.GetFirstColumn());
}

void CSorlCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button leaves a running drag as it is.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (drag_.IsLaneMove()) {
        drag_.EndLaneMove((event->modifiers() & Qt::ControlModifier) != 0);
    }
    if (drag_.IsColumnDrag()) {
        drag_.EndDrag();
    }
    drag_.EndBlockSelect();
}

void CSorlCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Lane ids start at 1000, so 0 cannot be mistaken for a lane.
    emit doubleClicked(0, p.x(), p.y());
}

void CSorlCtrl::wheelEvent(QWheelEvent* event) {
    if (!!vbar_->isHidden()) {
        return;
    }
    // One notch is 120 units and the division drops parts of a notch. A delta of 240 is two
    // notches, which takes the first lane from 10 to 4; turning the other way raises it, up to the
    // bar's maximum.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    OnVScroll(kThumbPosition,
              std::clamp(view_.GetFirstLane() - notches * kWheelLanes, 0, vbar_->maximum()));
}

}  // namespace lanes
