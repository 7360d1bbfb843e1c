/*
 * Resets and copies the view's option values; nothing here lays out or repaints.
 */
#include "graphs/model/ViewSettings.h"

namespace graphs {

void ViewSettings::Reset() {
    layoutEditable_ = true;
    descriptionWidth_ = kDefaultDescriptionWidth;
    showTrackers_ = frameShown_ = showSizeBars_ = true;
    ResetAreaFlags();
}

void ViewSettings::ResetAreaFlags() {
    // Takes the defaults as they are now; a later ExchangeDefaults does not change the flags until
    // the next reset.
    areaFlags_ = {1, defaults_.vertAxis, defaults_.scaleArea, defaults_.description};
}

void ViewSettings::SetAreaFlag(int index, int value) {
    // An index out of range is ignored.
    if (index >= 0 && index < kAreaSlots) {
        areaFlags_[static_cast<std::size_t>(index)] = value;
    }
}

void ViewSettings::ExchangeDefaults(CGraphProps& props, bool set) {
    if (set) {
        defaults_ = props;
    } else {
        props = defaults_;
    }
}

}  // namespace graphs
