/*
 * Lets several guards share one DisableCount child of a window. The first guard creates it and
 * notes the window's state, later ones raise `holds`, and the last to go deletes it and restores
 * that state.
 */
#include "platform/qt/WindowDisable.h"

namespace platform::qt {

namespace {

detail::DisableCount* CountOf(const QWidget* window) {
    return window == nullptr
               ? nullptr
               : window->findChild<detail::DisableCount*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

ScopedWindowDisable::ScopedWindowDisable(QWidget* window) : window_(window) {
    if (window == nullptr) {
        return;
    }
    detail::DisableCount* count = CountOf(window);
    // Only the first guard may note the state; a second would find the window disabled by the
    // first.
    if (count == nullptr) {
        // The window's own state, not whether a disabled parent greys it.
        const bool enabledBefore = !window->testAttribute(Qt::WA_ForceDisabled);
        count = new detail::DisableCount(window, enabledBefore);  // owned by the window
    }
    ++count->holds;
    window->setEnabled(false);
}

ScopedWindowDisable::~ScopedWindowDisable() {
    detail::DisableCount* count = CountOf(window_);
    // No count is left when the guard was given null or the window has already gone, taking its
    // child with it.
    if (count == nullptr) {
        return;
    }
    if (--count->holds > 0) {
        return;
    }
    // Copied out because the count is deleted before the window is set.
    const bool enable = count->enabledBefore;
    delete count;
    window_->setEnabled(enable);
}

int ScopedWindowDisable::HoldCount(const QWidget* window) {
    const detail::DisableCount* count = CountOf(window);
    return count == nullptr ? 0 : count->holds;
}

}  // namespace platform::qt
