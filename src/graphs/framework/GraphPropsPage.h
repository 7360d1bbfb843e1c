#pragma once

// The graph property page: scale, vertical axis and description boxes (the scale box has a
// third state, "leave as it is"), the colour among the palette's or from the colour chooser,
// the drawing type and the Boolean threshold, with a live preview. It edits a property record
// that ApplyProps takes; a host page or dialog places it and applies the record.

#include <QWidget>
#include <vector>

#include "graphs/model/GraphTypes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace uikit {
class CColorComboBoxEx;
}  // namespace uikit

namespace graphs {

class CGraphShow;

// The colours the page offers: the graph windows' palette of 216 colours, as plain colours.
std::vector<COLORREF> GraphPaletteColors();

class CGraphPropsPage final : public QWidget {
    Q_OBJECT
public:
    // Shows `props`; `palette` holds the colours offered (palette-relative).
    CGraphPropsPage(const CGraphProps& props, const std::vector<COLORREF>& palette,
                    QWidget* parent = nullptr);

    // Reads the page into a record (what an apply stores).
    CGraphProps Read() const;
    // The record of the last apply (the page's start record before any).
    const CGraphProps& Applied() const { return applied_; }
    // Stores Read() as the applied record.
    void Apply();
    // Takes a colour from outside the palette (what the colour chooser gives).
    void SetChosenColor(COLORREF color);

    CGraphShow& Preview() { return *preview_; }
    QCheckBox& ScaleBox() { return *scale_; }
    QCheckBox& AxisBox() { return *axis_; }
    QCheckBox& DescriptionBox() { return *description_; }
    QComboBox& TypeList() { return *type_; }
    QLineEdit& ThresholdEdit() { return *threshold_; }
    uikit::CColorComboBoxEx& ColorList() { return *colors_; }

signals:
    void applied(const graphs::CGraphProps& props);

private:
    void SendPreview();
    void EnableThreshold();
    void OnColorSelected();
    void ChooseColor();

    CGraphProps applied_;
    COLORREF color_ = 0;
    int previousScale_ = 0;
    QCheckBox* scale_;
    QCheckBox* axis_;
    QCheckBox* description_;
    QComboBox* type_;
    QLabel* thresholdLabel_;
    QLineEdit* threshold_;
    uikit::CColorComboBoxEx* colors_;
    QPushButton* chooser_;
    QPushButton* apply_;
    CGraphShow* preview_;
};

}  // namespace graphs
