#pragma once

// One read's strip in the trimming window: its name, its base counts, the trimmed sequence as
// text or as a bar, and, once a calculation found trims at an end, that end's text and check
// box. A double click asks the window to show the read.

#include <QWidget>
#include <functional>
#include <string>

#include "explorer/model/TrimCalculation.h"

class QCheckBox;

namespace explorer {

class FragTrimStrip final : public QWidget {
public:
    FragTrimStrip(std::int32_t key, std::string name, std::string sequence, QWidget* parent);

    std::int32_t Key() const { return m_key; }
    const std::string& Sequence() const { return m_sequence; }
    TrimCounts Counts() const { return m_counts; }
    // New counts: the boxes of the ends with trims show again, checked.
    void SetCounts(TrimCounts counts);
    // Hides both boxes (while a calculation runs).
    void HideBoxes();
    void SetDisplayMode(int mode);
    void SetChecks(bool checked);
    bool Cut5() const;
    bool Cut3() const;
    QCheckBox* Box5() const { return m_box5; }
    QCheckBox* Box3() const { return m_box3; }
    void SetOnDoubleClick(std::function<void()> handler) { m_onDoubleClick = std::move(handler); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Lines {
        int title;
        int body;
        int sequence;
    };
    Lines LineHeights() const;
    void PlaceBoxes();

    std::int32_t m_key;
    std::string m_name;
    std::string m_sequence;
    TrimCounts m_counts;
    int m_displayMode = 0;
    QCheckBox* m_box5 = nullptr;
    QCheckBox* m_box3 = nullptr;
    std::function<void()> m_onDoubleClick;
};

}  // namespace explorer
