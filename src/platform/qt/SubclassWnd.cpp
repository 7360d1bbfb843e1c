#include "platform/qt/SubclassWnd.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform::qt {

// The hook's event filter: Qt asks the filter installed last first, and passes an event on to
// the earlier ones and to the window while each answers false, which is the order of the chain.
class CSubclassWnd::Filter final : public QObject {
public:
    explicit Filter(CSubclassWnd& hook) : hook_(hook) {}

    void Attach(QWidget* window) {
        Detach();
        window_ = window;
        if (window_ != nullptr) {
            window_->installEventFilter(this);
        }
    }
    void Detach() {
        if (window_ != nullptr) {
            window_->removeEventFilter(this);
        }
        window_ = nullptr;
    }
    QWidget* Window() const { return window_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == window_ && window_ != nullptr && hook_.WindowProc(*event);
    }

private:
    CSubclassWnd& hook_;
    // Cleared by Qt when the window goes; Qt drops the filter with it.
    QPointer<QWidget> window_;
};

CSubclassWnd::CSubclassWnd() : filter_(std::make_unique<Filter>(*this)) {}

CSubclassWnd::~CSubclassWnd() {
    filter_->Detach();
}

void CSubclassWnd::Attach(QWidget* window) {
    filter_->Attach(window);
}

QWidget* CSubclassWnd::Window() const {
    return filter_->Window();
}

bool CSubclassWnd::WindowProc(QEvent&) {
    return false;
}

}  // namespace platform::qt
