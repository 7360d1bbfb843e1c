#pragma once

// The one translation of Qt's keys, modifiers and scroll-bar actions into the controls' shared
// input codes (platform/InputCodes.h). Controls call these at their window boundary and hand the
// codes to their window-free models.

#include <Qt>

#include <optional>

#include "platform/InputCodes.h"

namespace platform::qt {

// The shared code of a Qt key: the navigation and editing keys, and a letter as its upper-case
// character; NavKey::none for any other key. Backtab reads as Tab (Shift comes with it).
NavKey KeyOf(int qtKey);

// The modifiers of a Qt event.
KeyModifiers ModifiersOf(Qt::KeyboardModifiers modifiers);

// The scroll code of a slider action (QAbstractSlider::SliderAction); nothing for no action.
// Moving the slider is ThumbTrack; a jump to the minimum or maximum is Top or Bottom.
std::optional<ScrollCode> ScrollCodeOf(int sliderAction);

}  // namespace platform::qt
