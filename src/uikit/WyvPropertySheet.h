#pragma once

// The kit's property sheet and page: a tabbed dialog of pages with OK, Cancel and Apply below
// them (and a Help button, hidden). The sheet runs modally through WyvRunPropertySheet, which first
// hides the tip.

#include <QString>
#include <QWidget>
#include <vector>

#include "uikit/WyvDialog.h"

namespace uikit {

class CWyvTipOwner;

}  // namespace uikit

class QHBoxLayout;
class QPushButton;
class QTabWidget;

namespace uikit {

class CWyvPropertyPage : public QWidget {
public:
    // The page of the layout `templateId`, its tab showing `caption`.
    CWyvPropertyPage(int templateId, const QString& caption, QWidget* parent = nullptr);

    int TemplateId() const { return templateId_; }
    const QString& Caption() const { return caption_; }

private:
    int templateId_;
    QString caption_;
};

class CWyvPropertySheet : public CWyvDialog {
public:
    // The sheet's buttons by the program's ids.
    static constexpr int IdApply = 12321;
    static constexpr int IdHelp = 57670;

    // A sheet captioned `caption` that opens on page `selectPage`.
    CWyvPropertySheet(const QString& caption, QWidget* parent, int selectPage = 0);

    // Adds the page; the sheet owns it.
    void AddPage(CWyvPropertyPage* page);
    int GetPageCount() const;
    CWyvPropertyPage* GetPage(int index) const;
    CWyvPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    bool SetActivePage(int index);
    // The button with the id (IdOk, IdCancel, IdApply, IdHelp), or null. Help stays hidden: the
    // program has no help to show.
    QPushButton* Button(int id) const;

    // Hides Apply and spreads OK and Cancel evenly across the sheet, each as wide as Apply, with
    // equal gaps before, between and after them.
    void HideApplyButton();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* tabs_;
    QHBoxLayout* buttons_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    QPushButton* help_;
    int selectPage_;
    bool opened_ = false;
};

// Hides the tip (when there is a tip owner) and runs the sheet modally; its DoModal answer.
int WyvRunPropertySheet(CWyvPropertySheet& sheet, CWyvTipOwner* tips);

}  // namespace uikit
