#pragma once

// An animation control: plays a sequence of pictures in a loop over a transparent background,
// and shows the first one while stopped. Opening a sequence starts it at once, as the progress
// dialogs want; stopping it leaves the picture it has reached.

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstddef>
#include <vector>

namespace uikit {

class CAnimateCtrl final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFrameInterval{100};

    explicit CAnimateCtrl(QWidget* parent = nullptr);

    // Takes the pictures and starts playing them from the first; false (and nothing shown)
    // without any.
    bool Open(std::vector<QPixmap> frames);
    void Play();
    void Stop();
    bool IsPlaying() const { return timer_.isActive(); }
    // The picture shown, counted from 0.
    std::size_t CurrentFrame() const { return current_; }
    // Shows the next picture, after the last the first.
    void Advance();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QPixmap> frames_;
    std::size_t current_ = 0;
    QTimer timer_;
};

}  // namespace uikit
