#pragma once

// The view manager of a document frame: arranges the frame's views (its panes, numbered from 0
// in the order they are added) by a layout string into nested splitters (groups side by side
// or stacked) and tab holders (tab sets), keeps the pane sizes proportional to the frame's
// client area, switches to and from a layout that maximises one pane, and keeps layouts and
// pane sizes in the profile (see uikit/model/LayoutStore.h for the sections and values).
//
// The frame calls it when its client area is created (AddView, ParseLayout,
// CreateLayoutWindows, SetBaseLayoutIfEmpty, SaveLastLayout, ApplyStoredLayout), resized
// (OnFrameSize or RestoreSizes) and destroyed (SaveLastLayout). The views belong to the frame
// and survive every rebuild; splitters and tab holders live in the frame's window tree.

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "uikit/model/LayoutStore.h"
#include "uikit/model/LayoutString.h"

class QAction;
namespace uikit {

class CViewManager;

// The splitter of a group side by side (one row of columns) or stacked (one column of rows).
class CMngrSplitter : public QSplitter {
    Q_OBJECT

public:
    CMngrSplitter(Qt::Orientation orientation, int id, QWidget* parent);
    int Id() const { return id_; }

private:
    int id_;
};

// The tab holder of a tab set: one tab per member, captioned by the view's window title or, for
// a nested group, by the titles of its views.
class CTabViewHolder : public QTabWidget {
    Q_OBJECT

public:
    CTabViewHolder(int id, QWidget* parent);
    int Id() const { return id_; }

private:
    int id_;
};

class CViewManager {
public:
    // Shows an error text to the user (Windows-1252); by default a kit message box.
    using ErrorSink = std::function<void(const std::string&)>;

    // The first pane id of a splitter or tab holder; a splitter's pane in row r and column c
    // has the id kFirstPaneId + 16·r + c, a tab holder's member i kFirstPaneId + i. Every pane
    // carries its id in the property "paneId".
    static constexpr int kFirstPaneId = 0xE900;

    explicit CViewManager(platform::Profile& profile, ErrorSink showError = {});
    ~CViewManager();
    CViewManager(const CViewManager&) = delete;
    CViewManager& operator=(const CViewManager&) = delete;

    // Binds the frame whose client area the panes fill; true when a frame was given.
    bool SetFrame(QWidget* frame);
    QWidget* Frame() const { return frame_; }
    // Appends a view; an invalid colour stands for the system's window colour at this moment.
    // Its window title is its tab caption. Returns its number.
    int AddView(QWidget* view, QColor colour = {});
    int ViewCount() const { return static_cast<int>(views_.size()); }
    QWidget* GetView(int number) const;
    QColor GetViewColor(int number) const;

    // Parses with the number of views; on success and unless `validateOnly`, the tree is
    // replaced. On failure `errorText` is the parser's message and the tree stays.
    bool ParseLayout(bool validateOnly, const std::string& layout, std::string& errorText);
    // A new tree for `layout`, or the parser's message.
    platform::Result<std::unique_ptr<CLayoutItem>> ParseLayoutTree(const std::string& layout) const;
    const CLayoutItem* Tree() const { return tree_.get(); }

    // Destroys the previous windows and builds the tree's.
    bool CreateLayoutWindows();
    // The splitter or tab holder at the root (the view itself for a single view), or null.
    QWidget* TopWindow() const { return top_; }
    // The splitter or tab holder built for a group of the tree, or null.
    QWidget* WindowOf(const CLayoutItem& group) const;

    void SetBaseLayoutIfEmpty(const std::string& layout);
    const std::string& BaseLayout() const { return baseLayout_; }

    // Writes "LastLayout" of the frame section and the layout with its sizes in the layout's
    // section. A maximised pane is restored first, so the layout stored is never a maximised
    // one. Without a tree nothing is written.
    void SaveLastLayout(const std::string& frameSection);
    // Applies the layout stored in the layout's section (its "MainString", else `layout`) with
    // its sizes. A stored string that does not parse gives way to `layout`, with a message;
    // false, with a message, when `layout` does not parse either.
    bool ApplyStoredLayout(const std::string& frameSection, const std::string& layout);
    // Applies the frame section's "LastLayout", or `defaultLayout` when there is none or when it
    // does not parse (`errorText` then says why, and the user is told).
    bool LoadLastLayout(const std::string& frameSection, const std::string& defaultLayout,
                        std::string& errorText);
    // Loads the section's sizes when windows are built and a restore is pending; without stored
    // sizes the panes share the client area evenly.
    void RestoreSizes(const std::string& section);
    // A frame's opening layout: builds the windows of `layout`, or of `fallback` when `layout`
    // does not parse (without a message: a stored layout must not keep a window from opening),
    // and makes it the base layout when none is. The pane sizes the frame section stores for it
    // are applied by RestoreSizesOnceShown.
    void BuildOpeningLayout(const std::string& layout, const std::string& fallback,
                            const std::string& frameSection);
    // Applies the opening layout's stored sizes (equal shares when none are stored) once the
    // frame is shown at its size; later calls do nothing.
    void RestoreSizesOnceShown();
    // Rescales the panes to the frame's client size.
    void OnFrameSize();
    bool IsLayoutValid() const;
    // The tree's text; with `refresh` the live pane sizes are also read into the size strings
    // and size tracking goes on, without it size tracking goes off.
    std::string GetLayoutString(bool refresh);

    // "&Restore Layout\tAlt-F6" while maximised, else "&Maximize Pane\tAlt-F6".
    void OnUpdateMaximizePane(QAction& action) const;
    bool ApplyMaximizedLayout(const std::string& layout);
    bool RestoreFromMaximized();
    bool IsMaximized() const { return maximized_; }
    // Runs the layout dialog with the presets ("name|layout|name|layout...") and applies what
    // it ends with.
    bool TuneUpLayout(const std::string& frameSection, const std::string& presets);

private:
    struct ViewHolder {
        QPointer<QWidget> view;
        QColor colour;
    };
    struct GroupWindow {
        const CLayoutItem* group;
        QPointer<QWidget> window;
    };

    void ShowError(const std::string& text) const;
    void ReplaceTree(std::unique_ptr<CLayoutItem> tree);
    void DestroyWindows();
    QWidget* BuildGroup(CLayoutItem& group, QWidget* parent, int id);
    QWidget* BuildSplitter(CLayoutItem& group, QWidget* parent, int id);
    QWidget* BuildTabs(CLayoutItem& group, QWidget* parent, int id);
    // The caption of a tab that shows a nested group: its views' titles, joined by commas.
    QString GroupCaption(const CLayoutItem& group) const;
    QWidget* AttachView(int number, QWidget* parent, int paneId);
    void PlaceTopWindow(QWidget* top);
    QSize ClientSize() const;
    // Pixel sizes of a splitter's panes, or the selected tab of a tab holder.
    std::vector<int> LiveValues(const CLayoutItem& group) const;
    void RecordLiveSizes();
    void ApplySizes();
    void LoadSizes(const std::string& section);
    void SaveSizes(const std::string& section);
    // Parses `layout`, or `fallback` after telling why `layout` failed; nothing when both fail.
    std::optional<std::string> UsableLayout(const std::string& layout,
                                            const std::string& fallback) const;
    bool LeaveMaximized();

    CLayoutStore store_;
    ErrorSink showError_;
    std::vector<ViewHolder> views_;
    bool sizeTracking_ = false;
    std::vector<std::string> sizeStrings_;
    int referenceWidth_ = 0;
    int referenceHeight_ = 0;
    bool maximized_ = false;
    std::string baseLayout_;
    std::unique_ptr<CLayoutItem> tree_;
    QPointer<QWidget> frame_;
    QPointer<QWidget> top_;
    std::vector<GroupWindow> windows_;
    std::vector<QMetaObject::Connection> connections_;
    bool sizeRestorePending_ = true;
    // The profile section of the opening layout's pane sizes.
    std::string openingSizesSection_;
    bool windowsBuilt_ = false;
    // Set while the manager itself changes tabs and sizes, which then are not recorded.
    bool applying_ = false;
};

}  // namespace uikit
