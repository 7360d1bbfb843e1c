/*
 * Keeps a frame's toolbars as an ordered list of bands and carries each band's style over to its
 * toolbar. Toggling and modifying both end in SetStyle, which ignores a style already set and
 * otherwise stores it and calls Apply. Bands hold guarded pointers, so a toolbar deleted elsewhere
 * leaves its band in place with a null pointer.
 */
#include "uikit/WyvReBar.h"

#include <QMainWindow>
#include <algorithm>

namespace uikit {

CWyvReBar::CWyvReBar(QMainWindow& frame, Qt::ToolBarArea area)
    : QObject(&frame), frame_(frame), area_(area) {}

void CWyvReBar::InsertBand(int index, QToolBar* toolBar, int id, unsigned style) {
    if (toolBar == nullptr) {
        return;
    }
    // With three bands, index 9 becomes 3 and appends, and -1 becomes 0.
    index = std::clamp(index, 0, BandCount());
    if (index < BandCount() && bands_[index].toolBar != nullptr) {
        frame_.insertToolBar(bands_[index].toolBar, toolBar);
    } else {
        frame_.addToolBar(area_, toolBar);
    }
    const Band band{toolBar, id, style};
    bands_.insert(bands_.begin() + index, band);
    Apply(band);
}

unsigned CWyvReBar::GetBandStyle(int index) const {
    return index >= 0 && index < BandCount() ? bands_[index].style : 0;
}

bool CWyvReBar::SetStyle(int index, unsigned style) {
    if (index < 0 || index >= BandCount() || bands_[index].style == style) {
        return false;
    }
    bands_[index].style = style;
    Apply(bands_[index]);
    return true;
}

bool CWyvReBar::ToggleBandStyle(int index, unsigned bits) {
    // A bad index reads as style 0 here and is then refused by SetStyle.
    return bits != 0 && SetStyle(index, GetBandStyle(index) ^ bits);
}

bool CWyvReBar::ModifyBandStyle(int index, unsigned removed, unsigned added) {
    // Bits are removed first and added after, so a bit in both ends up set: style 0x09, removed
    // 0x09 and added 0x08 give 0x08.
    return SetStyle(index, added | (GetBandStyle(index) & ~removed));
}

int CWyvReBar::FindBand(int id) const {
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        if (bands_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CWyvReBar::Apply(const Band& band) {
    QToolBar* bar = band.toolBar;
    if (bar == nullptr) {
        return;
    }
    const bool wantsBreak = (band.style & BandBreak) != 0;
    if (wantsBreak && !frame_.toolBarBreak(bar)) {
        frame_.insertToolBarBreak(bar);
    } else if (!wantsBreak && frame_.toolBarBreak(bar)) {
        frame_.removeToolBarBreak(bar);
    }
    bar->setHidden((band.style & BandHidden) != 0);
}

}  // namespace uikit
