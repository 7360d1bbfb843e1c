#pragma once

// The kit's rebar: the toolbars of a frame's toolbar area as numbered bands, each with an id
// and a style (a line break before it, hidden), which the frame toggles to show or hide a bar.

#include <QObject>
#include <QPointer>
#include <QToolBar>
#include <vector>

class QMainWindow;

namespace uikit {

class CWyvReBar final : public QObject {
public:
    // Band styles.
    static constexpr unsigned BandBreak = 0x01;   // the band starts a new row
    static constexpr unsigned BandHidden = 0x08;  // the band is not shown

    // The bands of the frame's `area`; the frame owns the rebar.
    explicit CWyvReBar(QMainWindow& frame, Qt::ToolBarArea area = Qt::TopToolBarArea);

    // Puts the toolbar in as band `index` (at the end when past it) with its id and style.
    void InsertBand(int index, QToolBar* toolBar, int id, unsigned style = 0);
    int BandCount() const { return static_cast<int>(bands_.size()); }
    // The band's style; 0 when there is no such band.
    unsigned GetBandStyle(int index) const;
    // The style becomes style ^ bits; false when there is no such band or nothing changes.
    bool ToggleBandStyle(int index, unsigned bits);
    // The style becomes added | (style & ~removed); true when it changed.
    bool ModifyBandStyle(int index, unsigned removed, unsigned added);
    // The index of the first band with the id, or -1.
    int FindBand(int id) const;

private:
    struct Band {
        QPointer<QToolBar> toolBar;
        int id = 0;
        unsigned style = 0;
    };

    bool SetStyle(int index, unsigned style);
    void Apply(const Band& band);

    QMainWindow& frame_;
    Qt::ToolBarArea area_;
    std::vector<Band> bands_;
};

}  // namespace uikit
