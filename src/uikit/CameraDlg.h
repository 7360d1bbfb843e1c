#pragma once

// The "Camera" dialog that views show before they copy themselves: copy everything or only the
// selection, to the clipboard or into a file. It only collects the two choices; the view that
// runs it does the copying.

#include "uikit/WyvDialog.h"

class QPushButton;
class QRadioButton;

namespace uikit {

class CCameraDlg : public CWyvDialog {
public:
    static constexpr int DefaultTemplateId = 30404;

    // `range` 0 is all, 1 the selection; without a selection the range becomes 0 and the
    // "Selection" choice is disabled. `templateId` -1 is the kit's own layout; any other number
    // names the dialog for help but keeps the same layout.
    CCameraDlg(bool hasSelection, int range, bool toClipboard, QWidget* parent,
               int templateId = -1);

    // The choices, read by the caller after the dialog closed with IdOk.
    bool m_bHasSelection;
    int m_nRange;
    bool m_bToClipboard;

protected:
    void accept() override;

private:
    // The OK button's caption for the destination chosen.
    void ShowDestination(bool toClipboard);

    QRadioButton* all_;
    QRadioButton* selection_;
    QRadioButton* clipboard_;
    QRadioButton* file_;
    QPushButton* ok_;
};

}  // namespace uikit
