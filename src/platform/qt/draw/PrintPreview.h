#pragma once

// The print preview window: the pages of a print job as they will stand on the paper, each
// drawn only when the user turns to it (a long alignment has hundreds of pages), with buttons to
// turn the pages, zoom, print and close. The window opens wide enough for all its buttons.

#include <QDialog>
#include <QImage>

#include "platform/print/PrintJob.h"

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolBar;

namespace platform {

class PrintPreviewWindow final : public QDialog {
public:
    // The job is prepared already (`prepared` holds the range it gave); the printer gives the
    // page's size and margins and takes the pages when the user prints. Both must outlive the
    // window. The first page is drawn at once.
    PrintPreviewWindow(QWidget* parent, QPrinter& printer, PrintJob& job,
                       const CPrintInfo& prepared);

    // The job's page count; 0 while the job has not said (then the pages are counted as they
    // are drawn).
    int PageCount() const { return pageCount_; }
    // The page shown, from 1; 0 when the job drew none.
    int CurrentPage() const { return current_; }
    // How many times a page was drawn.
    int PagesDrawn() const { return drawn_; }
    // Draws and shows the page when the job has it.
    void ShowPage(int page);
    // The picture of the page shown: the paper at the zoom.
    QImage PageImage() const;
    // Screen pixels per pixel of the drawn page.
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    QToolBar* ToolBar() const { return bar_; }
    // The printer the pages are laid out for.
    const QPrinter& Printer() const { return printer_; }

private:
    // The page's printable area drawn at the preview's resolution; null when the job has no
    // such page.
    QImage DrawPage(int page);
    void ShowImage();
    void UpdateControls();
    void Print();

    QPrinter& printer_;
    PrintJob& job_;
    CPrintInfo prepared_;
    QToolBar* bar_;
    QScrollArea* area_;
    QLabel* paper_;
    QLabel* number_;
    QAction* first_;
    QAction* previous_;
    QAction* next_;
    QAction* last_;
    QImage page_;
    int pageCount_ = 0;
    int current_ = 0;
    int drawn_ = 0;
    bool lastKnown_ = false;  // the page after the current one was tried and is not there
    double zoom_ = 1.0;
};

}  // namespace platform
