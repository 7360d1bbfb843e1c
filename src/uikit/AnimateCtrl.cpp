/*
 * Cycles a set of pixmaps on a timer: Open() replaces the frames and calls Play(), a timeout runs
 * Advance(), and paintEvent() draws the frame that current_ points at.
 */
#include "uikit/AnimateCtrl.h"

#include <QPainter>
#include <utility>

namespace uikit {

CAnimateCtrl::CAnimateCtrl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    timer_.setInterval(kFrameInterval);
    connect(&timer_, &QTimer::timeout, this, &CAnimateCtrl::Advance);
}

bool CAnimateCtrl::Open(std::vector<QPixmap> frames) {
    Stop();
    frames_ = std::move(frames);
    // Reset along with the frames, since paintEvent() indexes frames_ with current_ and the new
    // set may be shorter.
    current_ = 0;
    updateGeometry();
    update();
    if (frames_.empty()) {
        return false;
    }
    Play();
    return true;
}

void CAnimateCtrl::Play() {
    // A single picture needs no timer, so IsPlaying() stays false for it although Open() returns
    // true.
    if (frames_.size() > 1) {
        timer_.start();
    }
}

void CAnimateCtrl::Stop() {
    timer_.stop();
}

void CAnimateCtrl::Advance() {
    if (frames_.empty()) {
        return;
    }
    current_ = (current_ + 1) % frames_.size();
    update();
}

QSize CAnimateCtrl::sizeHint() const {
    return frames_.empty() ? QSize() : frames_.front().size();
}

void CAnimateCtrl::paintEvent(QPaintEvent*) {
    if (frames_.empty()) {
        return;
    }
    const QPixmap& frame = frames_[current_];
    QPainter painter(this);
    // A 100x50 picture in a 60x60 control is drawn 60x30, at (0, 15).
    const QSize size = frame.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawPixmap(target, frame);
}

}  // namespace uikit
