/*
 * Puts the tip window on the screen and gives the tracker what it needs to decide about it. Each
 * tick passes the environment's time to the tracker, which has the TipHost methods here to find a
 * control, measure, show and hide. TargetAt notes the control it found in asked_, and ShowTip
 * takes that over as control_, so a tip is credited to the control asked last. CWyvTipOwner holds
 * the window and copes with its being deleted by its parent first.
 */
#include "uikit/TipWindow.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <chrono>

#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;

namespace uikit {

TipEnvironment TipEnvironment::System() {
    TipEnvironment environment;
    environment.cursor = [] {
        const QPoint at = QCursor::pos();
        return CPoint{at.x(), at.y()};
    };
    environment.userBusy = [] {
        const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
        return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0 ||
               (keys & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) != 0;
    };
    environment.nowMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    environment.loadString = [](std::uint32_t) { return std::string(); };
    return environment;
}

// The walk ends at the first window it meets, after asking that window itself, so a dialog never
// gets an answer from the main window that owns it.
TipTarget* WyvFindTipTarget(QWidget* widget, QWidget** answering) {
    for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (auto* target = dynamic_cast<TipTarget*>(at)) {
            if (answering != nullptr) {
                *answering = at;
            }
            return target;
        }
        if (at->isWindow()) {
            break;
        }
    }
    if (answering != nullptr) {
        *answering = nullptr;
    }
    return nullptr;
}

// font_ comes before the two metrics in the class, so they are measured from an initialised font.
// tracker_ comes last and receives this object as its host when the other members already exist.
CTipWnd::CTipWnd(int delayMs, TipEnvironment environment, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowDoesNotAcceptFocus),
      environment_(std::move(environment)),
      font_(QToolTip::font()),
      descent_(QFontMetrics(font_).descent()),
      averageCharWidth_(QFontMetrics(font_).averageCharWidth()),
      tracker_(*this, delayMs) {
    setObjectName(QStringLiteral("tipWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setFont(font_);
    setGeometry(10, 10, 100, 100);
    SetText(QStringLiteral("Some Text"));
}

CSize CTipWnd::SizeFor(const QString& text) const {
    const QSize extent = QFontMetrics(font_).size(Qt::TextExpandTabs, text);
    return TipWindowSize(CSize{extent.width(), extent.height()}, descent_, averageCharWidth_);
}

void CTipWnd::SetText(const QString& text) {
    text_ = text;
    const CSize size = SizeFor(text);
    resize(size.cx, size.cy);
    // A new text of the same size causes no resize, so the repaint is asked for explicitly.
    update();
}

void CTipWnd::Tick() {
    tracker_.OnTick(environment_.nowMs());
}

void CTipWnd::Hide() {
    tracker_.Hide();
    if (isVisible()) {
        HideTip();
    }
}

CPoint CTipWnd::CursorPosition() const {
    return environment_.cursor();
}

bool CTipWnd::IsUserBusy() const {
    return environment_.userBusy();
}

TipTarget* CTipWnd::TargetAt(CPoint screen, CPoint& client) const {
    // Cleared first, so a search that finds nothing cannot leave the previous control to be
    // credited with a tip.
    asked_ = nullptr;
    QWidget* under = QApplication::widgetAt(QPoint(screen.x, screen.y));
    if (under == nullptr || under->window() == this) {
        return nullptr;
    }
    QWidget* answering = nullptr;
    TipTarget* target = WyvFindTipTarget(under, &answering);
    if (target == nullptr) {
        return nullptr;
    }
    // The point is relative to the widget that answers, not the one under the cursor: screen (300,
    // 200) with the answering widget's corner at (250, 180) gives (50, 20).
    const QPoint local = answering->mapFromGlobal(QPoint(screen.x, screen.y));
    client = CPoint{local.x(), local.y()};
    asked_ = answering;
    return target;
}

std::string CTipWnd::LoadString(std::uint32_t id) const {
    return environment_.loadString ? environment_.loadString(id) : std::string();
}

CSize CTipWnd::ScreenSize() const {
    const CPoint cursor = environment_.cursor();
    const QScreen* screen = QGuiApplication::screenAt(QPoint(cursor.x, cursor.y));
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return CSize{};
    }
    const QRect area = screen->availableGeometry();
    // These are the right and bottom edges in screen coordinates, not the width and height.
    // QRect::right() is the last pixel inside, so an area starting at 1920 and 1280 wide has
    // right() 3199 and yields 3200.
    return CSize{area.right() + 1, area.bottom() + 1};
}

CSize CTipWnd::TipSize(const std::string& text) const {
    return SizeFor(FromAnsi(text));
}

void CTipWnd::ShowTip(const std::string& text, CPoint topLeft) {
    control_ = asked_;
    SetText(FromAnsi(text));
    move(topLeft.x, topLeft.y);
    show();
}

void CTipWnd::HideTip() {
    hide();
    control_ = nullptr;
}

void CTipWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    // The black border, then the tooltip colours inside it.
    painter.setPen(Qt::black);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    const QRect inside = all.adjusted(1, 1, -1, -1);
    const QPalette colours = QToolTip::palette();
    painter.fillRect(inside, colours.color(QPalette::ToolTipBase));
    painter.setPen(colours.color(QPalette::ToolTipText));
    painter.setFont(font_);
    const int dy = descent_ / 2 + 1;
    painter.drawText(inside.adjusted(averageCharWidth_, dy, -averageCharWidth_, -dy),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text_);
}

void CTipWnd::mousePressEvent(QMouseEvent* event) {
    // A click on the tip belongs to the control under it.
    if (event->button() != Qt::LeftButton || control_ == nullptr) {
        return;
    }
    const QPointF global = event->globalPosition();
    const QPointF local = control_->mapFromGlobal(global);
    // The event queue takes ownership of the event, hence the heap object, and delivers it after
    // this handler has returned.
    QCoreApplication::postEvent(
        control_, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                  Qt::LeftButton, event->modifiers()));
}

CWyvTipOwner::CWyvTipOwner(TipEnvironment environment) : environment_(std::move(environment)) {}

CWyvTipOwner::~CWyvTipOwner() {
    WyvDestroyTipWindow();
}

// A main window given here becomes the parent and may delete the tip first. The destroyed handler
// therefore releases the pointer instead of resetting it: the window is already being deleted, and
// a reset would delete it again.
void CWyvTipOwner::WyvCreateTipWindow(int delayMs, QWidget* mainWindow) {
    if (tip_ != nullptr) {
        return;
    }
    tip_ = std::make_unique<CTipWnd>(delayMs, environment_, mainWindow);
    // Destroyed by another path (with its parent, say): let go of it.
    QObject::connect(tip_.get(), &QObject::destroyed, [this] { tip_.release(); });
}

void CWyvTipOwner::WyvTipOnTimer() {
    if (tip_ != nullptr) {
        tip_->Tick();
    }
}

int CWyvTipOwner::WyvHideTip() {
    if (tip_ != nullptr) {
        tip_->Hide();
    }
    return 1;
}

void CWyvTipOwner::WyvTipOnMouseMessage() {
    if (tip_ != nullptr) {
        // The tip follows the cursor: a tip of the new place, or none when nothing answers
        // there.
        tip_->Hide();
        tip_->Tracker().ShowNow();
    }
}

void CWyvTipOwner::WyvDestroyTipWindow() {
    if (tip_ != nullptr) {
        // Unhooked first, because this deletion is the owner's own and the handler, which captures
        // the owner, must not outlive it.
        QObject::disconnect(tip_.get(), &QObject::destroyed, nullptr, nullptr);
        tip_.reset();
    }
}

}  // namespace uikit
