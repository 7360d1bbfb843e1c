#pragma once

// The alignment control's name and number columns: their widths (the widest lane title, cut to
// the name limit, and the widest residue number the alignment reaches), the label of each lane,
// and the painting of the titles, the current lane's focus rectangle and the residue numbers at
// the first column shown. The control owns one and hands it out as `Labels()`.

#include <QRect>

#include <string>

#include "lanes/SorlFace.h"
#include "lanes/TextWidths.h"
#include "platform/draw/DrawTypes.h"

class QPainter;

namespace lanes {

class CScrollWnd;

class SorlLabels {
public:
    // The control must outlive its labels.
    explicit SorlLabels(const SorlFace& host) : host_(host) {}
    SorlLabels(const SorlLabels&) = delete;
    SorlLabels& operator=(const SorlLabels&) = delete;

    // The labels' font, the control's font on screen and in the picture copy.
    static platform::LogFont Font();

    // The longest lane name shown, in characters; -1 for no limit.
    int GetNameLimit() const { return nameLimit_; }
    void SetNameLimit(int characters) { nameLimit_ = characters; }
    // A title cut to the name limit, with "..." when a limit is set.
    std::string LimitedTitle(const std::string& title) const;

    // The columns' widths on screen, in the control's font; 0 for a column its style hides.
    int NameColumnWidth() const;
    int NumberColumnWidth() const;
    // A lane's label in the name column, in control coordinates; empty for null.
    QRect GetLaneLabelRect(const CScrollWnd* lane) const;

    // Paints the labels of the lanes shown, each section clipped to its own height.
    void Draw(QPainter& painter) const;

private:
    void DrawLaneLabel(QPainter& painter, const CScrollWnd* lane) const;

    const SorlFace& host_;
    int nameLimit_ = -1;
    mutable TextWidths nameWidths_;
};

}  // namespace lanes
