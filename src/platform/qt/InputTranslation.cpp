/*
 * Three lookups without state that turn Qt's key numbers, modifier flags and slider actions into
 * the shared input codes. A key or action without a counterpart comes back as NavKey::none or an
 * empty optional, so that a caller can tell it from real input.
 */
#include "platform/qt/InputTranslation.h"

#include <QAbstractSlider>

namespace platform::qt {

NavKey KeyOf(int qtKey) {
    // Relies on Qt numbering the letters in a row: Key_C is two past Key_A, so it gives 'A' + 2,
    // which is 'C'.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<NavKey>('A' + (qtKey - Qt::Key_A));
    }
    switch (qtKey) {
        case Qt::Key_Backspace:
            return NavKey::backspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return NavKey::tab;
        case Qt::Key_Shift:
            return NavKey::shift;
        case Qt::Key_Control:
            return NavKey::control;
        case Qt::Key_Space:
            return NavKey::space;
        case Qt::Key_PageUp:
            return NavKey::pageUp;
        case Qt::Key_PageDown:
            return NavKey::pageDown;
        case Qt::Key_End:
            return NavKey::end;
        case Qt::Key_Home:
            return NavKey::home;
        case Qt::Key_Left:
            return NavKey::left;
        case Qt::Key_Up:
            return NavKey::up;
        case Qt::Key_Right:
            return NavKey::right;
        case Qt::Key_Down:
            return NavKey::down;
        case Qt::Key_Insert:
            return NavKey::insert;
        case Qt::Key_Delete:
            return NavKey::del;
        case Qt::Key_BracketLeft:
            return NavKey::openBracket;
        case Qt::Key_BracketRight:
            return NavKey::closeBracket;
        default:
            return NavKey::none;
    }
}

KeyModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
    // The values are placed by position, so their order has to follow the fields of KeyModifiers.
    // Ctrl+Shift gives true, true, false, false.
    return {(modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0,
            (modifiers & Qt::AltModifier) != 0, (modifiers & Qt::MetaModifier) != 0};
}

std::optional<ScrollCode> ScrollCodeOf(int sliderAction) {
    switch (sliderAction) {
        // A Sub action lowers the slider's value and an Add action raises it. The bar's
        // orientation is not known here, so a horizontal bar gets the same up and down codes.
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineUp;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineDown;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageUp;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageDown;
        case QAbstractSlider::SliderMove:
            return ScrollCode::ThumbTrack;
        case QAbstractSlider::SliderToMinimum:
            return ScrollCode::Top;
        case QAbstractSlider::SliderToMaximum:
            return ScrollCode::Bottom;
        // SliderNoAction ends here, together with numbers outside Qt's enum.
        default:
            return std::nullopt;
    }
}

}  // namespace platform::qt
