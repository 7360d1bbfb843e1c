/*
 * Arranges numbered views inside a frame according to a layout string, and keeps pane sizes in
 * step between the windows, the layout tree and the store. A string is parsed into a tree of
 * groups, CreateLayoutWindows turns the tree into nested splitters and tab holders, and the size
 * methods then copy values from the windows to the tree or back. Views have to be added and the
 * frame set before a layout is built, and sizes can be applied only once the windows exist.
 * windows_ links each group to its window by the group's address, so it has to be emptied whenever
 * the tree is replaced. applying_ silences the window signals while the manager itself changes the
 * windows.
 */
#include "uikit/ViewManager.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

#include "uikit/ViewTuneUpDlg.h"
#include "uikit/WyvMessages.h"
#include "uikit/model/PaneSizes.h"

namespace uikit {

namespace {

const char* const kPaneIdProperty = "paneId";

void SetPaneId(QWidget& pane, int id) {
    pane.setProperty(kPaneIdProperty, id);
}

// The first view under a tab: the pane itself, or the first view of a nested group.
QWidget* FirstViewUnder(QWidget* pane) {
    // Goes down through first children, so a splitter whose first pane is a tab holder yields the
    // view on its first tab, whichever tab is current. An empty group ends the walk with null.
    while (pane != nullptr) {
        if (auto* splitter = qobject_cast<QSplitter*>(pane))
            pane = splitter->count() > 0 ? splitter->widget(0) : nullptr;
        else if (auto* tabs = qobject_cast<QTabWidget*>(pane))
            pane = tabs->count() > 0 ? tabs->widget(0) : nullptr;
        else
            return pane;
    }
    return nullptr;
}

}  // namespace

CMngrSplitter::CMngrSplitter(Qt::Orientation orientation, int id, QWidget* parent)
    : QSplitter(orientation, parent), id_(id) {
    // A user dragging a handle cannot squeeze a pane down to nothing.
    setChildrenCollapsible(false);
    setWindowTitle(QStringLiteral("CMngrSplitter id=0x%1").arg(id, 0, 16));
}

CTabViewHolder::CTabViewHolder(int id, QWidget* parent) : QTabWidget(parent), id_(id) {
    setWindowTitle(QStringLiteral("CTabViewHolder"));
    setDocumentMode(true);
}

CViewManager::CViewManager(platform::Profile& profile, ErrorSink showError)
    : store_(profile), showError_(std::move(showError)) {}

// The signal handlers capture this object, while the windows belong to the frame and may live
// longer, so the connections have to be cut here.
CViewManager::~CViewManager() {
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
}

void CViewManager::ShowError(const std::string& text) const {
    if (showError_)
        showError_(text);
    else
        WyvMessageBox(text);
}

// A null frame is stored too and only reported by the result. Setting a frame also arms one size
// restore, which LoadSizes uses up.
bool CViewManager::SetFrame(QWidget* frame) {
    frame_ = frame;
    sizeRestorePending_ = true;
    return frame != nullptr;
}

int CViewManager::AddView(QWidget* view, QColor colour) {
    if (!colour.isValid())
        colour = QApplication::palette().color(QPalette::Base);
    // The number handed out is the position in views_: the first view gets 0, the second 1. Layout
    // strings refer to views by these numbers, so the order of the AddView calls matters.
    views_.push_back({view, colour});
    return static_cast<int>(views_.size()) - 1;
}

QWidget* CViewManager::GetView(int number) const {
    if (number < 0 || number >= ViewCount())
        return nullptr;
    return views_[static_cast<std::size_t>(number)].view;
}

QColor CViewManager::GetViewColor(int number) const {
    if (number < 0 || number >= ViewCount())
        return QApplication::palette().color(QPalette::Base);
    return views_[static_cast<std::size_t>(number)].colour;
}

// The number of views at this moment goes into the parse, so the views have to be added first.
platform::Result<std::unique_ptr<CLayoutItem>> CViewManager::ParseLayoutTree(
    const std::string& layout) const {
    return ParseLayoutString(layout, ViewCount());
}

// A string that does not parse leaves the present tree and windows alone and fills errorText. On
// success errorText is not touched, and with validateOnly the parsed tree is simply dropped.
bool CViewManager::ParseLayout(bool validateOnly, const std::string& layout,
                               std::string& errorText) {
    platform::Result<std::unique_ptr<CLayoutItem>> tree = ParseLayoutTree(layout);
    if (!tree) {
        errorText = tree.reason();
        return false;
    }
    if (!validateOnly)
        ReplaceTree(std::move(tree.value()));
    return true;
}

// windows_ holds addresses of groups in the old tree, so it is emptied before that tree is freed.
// DestroyWindows can still find the old windows through top_.
void CViewManager::ReplaceTree(std::unique_ptr<CLayoutItem> tree) {
    // The windows of the old tree stay until the next build, but no longer stand for a group.
    windows_.clear();
    tree_ = std::move(tree);
}

QWidget* CViewManager::WindowOf(const CLayoutItem& group) const {
    for (const GroupWindow& entry : windows_) {
        if (entry.group == &group)
            return entry.window;
    }
    return nullptr;
}

QSize CViewManager::ClientSize() const {
    if (frame_ == nullptr)
        return {};
    return frame_->contentsRect().size();
}

// The order matters here. The connections go first, so that taking views out of the tabs does not
// set off the handlers, and the views move back to the frame before the top window is deleted,
// since a widget deletes its children with it.
void CViewManager::DestroyWindows() {
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
    connections_.clear();
    windows_.clear();
    if (top_ == nullptr)
        return;
    for (const ViewHolder& holder : views_) {
        if (holder.view == nullptr)
            continue;
        holder.view->hide();
        holder.view->setParent(frame_);
    }
    // A single view at the root is the frame's, not a window of the manager.
    const bool topIsView = std::any_of(views_.begin(), views_.end(),
                                       [this](const ViewHolder& h) { return h.view == top_; });
    if (!topIsView)
        delete top_.data();
    top_ = nullptr;
}

QWidget* CViewManager::AttachView(int number, QWidget* parent, int paneId) {
    QWidget* view = GetView(number);
    if (view == nullptr)
        return nullptr;
    // setParent hides a widget, and DestroyWindows has hidden the view as well, so it needs the
    // show below. A null result for an unknown number makes the whole build fail.
    view->setParent(parent);
    SetPaneId(*view, paneId);
    view->show();
    return view;
}

QWidget* CViewManager::BuildSplitter(CLayoutItem& group, QWidget* parent, int id) {
    if (group.members.empty())
        return nullptr;
    const bool sideBySide = group.kind == layoutOpenRow;
    // Owned by its parent; a failed build deletes what it made from the root.
    auto* splitter = new CMngrSplitter(sideBySide ? Qt::Horizontal : Qt::Vertical, id, parent);
    // Entered before the members are built, so an outer group precedes its nested groups and the
    // root is at the front, which CreateLayoutWindows relies on when it clears up a failed build.
    windows_.push_back({&group, splitter});
    for (std::size_t i = 0; i < group.members.size(); ++i) {
        const int index = static_cast<int>(i);
        // Panes side by side are numbered in steps of 1 and stacked panes in steps of 16: the
        // third pane gets kFirstPaneId + 2 in a row but kFirstPaneId + 32 in a column.
        const int paneId = kFirstPaneId + (sideBySide ? index : 16 * index);
        CLayoutItem& member = group.members[i];
        QWidget* pane = member.IsView() ? AttachView(member.kind, splitter, paneId)
                                        : BuildGroup(member, splitter, paneId);
        if (pane == nullptr)
            return nullptr;
        splitter->addWidget(pane);
    }
    // A drag makes the size strings out of date, so they are dropped and the tree takes the new
    // sizes from the windows.
    connections_.push_back(QObject::connect(splitter, &QSplitter::splitterMoved, [this](int, int) {
        if (applying_ || !IsLayoutValid())
            return;
        sizeStrings_.clear();
        RecordLiveSizes();
    }));
    return splitter;
}

QString CViewManager::GroupCaption(const CLayoutItem& group) const {
    // The titles of the views the tab shows tell the user what is behind it, where a number
    // ("Sheet 2") would not.
    QStringList titles;
    for (const CLayoutItem& member : group.members) {
        if (!member.IsView()) {
            titles.append(GroupCaption(member));
        } else if (const QWidget* view = GetView(member.kind); view != nullptr) {
            titles.append(view->windowTitle());
        }
    }
    // An untitled view would otherwise leave a gap between two commas. A row of "Tree" and a
    // nested tab group with "Log" and "Map" gives "Tree, Log, Map".
    titles.removeAll(QString());
    return titles.join(QStringLiteral(", "));
}

QWidget* CViewManager::BuildTabs(CLayoutItem& group, QWidget* parent, int id) {
    if (group.members.empty())
        return nullptr;
    auto* holder = new CTabViewHolder(id, parent);  // owned as a splitter is
    windows_.push_back({&group, holder});
    for (std::size_t i = 0; i < group.members.size(); ++i) {
        const int paneId = kFirstPaneId + static_cast<int>(i);
        CLayoutItem& member = group.members[i];
        QWidget* pane = member.IsView() ? AttachView(member.kind, holder, paneId)
                                        : BuildGroup(member, holder, paneId);
        if (pane == nullptr)
            return nullptr;
        holder->addTab(pane, member.IsView() ? pane->windowTitle() : GroupCaption(member));
    }
    CTabViewHolder* tabs = holder;
    // Connected after the tabs are added, because adding the first one already changes the current
    // tab. The applying_ test keeps a tab selected by ApplySizes from moving the focus.
    connections_.push_back(QObject::connect(tabs, &QTabWidget::currentChanged, [this, tabs](int) {
        if (applying_)
            return;
        if (QWidget* view = FirstViewUnder(tabs->currentWidget()))
            view->setFocus(Qt::OtherFocusReason);
        if (IsLayoutValid())
            RecordLiveSizes();
    }));
    return holder;
}

// Calls itself through BuildTabs and BuildSplitter for nested groups. A null from any depth
// travels up to CreateLayoutWindows, which does the clearing up.
QWidget* CViewManager::BuildGroup(CLayoutItem& group, QWidget* parent, int id) {
    QWidget* window = group.kind == layoutOpenTabs ? BuildTabs(group, parent, id)
                                                   : BuildSplitter(group, parent, id);
    if (window != nullptr)
        SetPaneId(*window, id);
    return window;
}

void CViewManager::PlaceTopWindow(QWidget* top) {
    top_ = top;
    if (frame_ == nullptr)
        return;
    // The frame's layout is made once and used again by later builds. Activating it at the end
    // gives the top window its real size at once instead of at the next event.
    QLayout* layout = frame_->layout();
    if (layout == nullptr) {
        layout = new QVBoxLayout(frame_);  // owned by the frame
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(top);
    top->show();
    layout->activate();
}

// The old windows go before anything is checked, so after a false result the previous layout is no
// longer on the screen.
bool CViewManager::CreateLayoutWindows() {
    DestroyWindows();
    if (!tree_ || frame_ == nullptr)
        return false;
    applying_ = true;
    QWidget* top = nullptr;
    // A tree of a single view needs no window of its own; the view goes straight into the frame.
    if (tree_->IsView()) {
        top = GetView(tree_->kind);
        if (top != nullptr)
            SetPaneId(*top, kFirstPaneId);
    } else {
        top = BuildGroup(*tree_, frame_, kFirstPaneId);
    }
    if (top == nullptr) {
        // Nothing half-built stays: the views go back to the frame, hidden, and the windows
        // made so far go.
        QPointer<QWidget> partial = windows_.empty() ? nullptr : windows_.front().window;
        windows_.clear();
        for (const ViewHolder& holder : views_) {
            if (holder.view != nullptr) {
                holder.view->hide();
                holder.view->setParent(frame_);
            }
        }
        for (const QMetaObject::Connection& connection : connections_)
            QObject::disconnect(connection);
        connections_.clear();
        // Deleting the outermost window takes the nested ones with it. The pointer is null when
        // the build failed before making a window, and deleting null does nothing.
        delete partial.data();
        applying_ = false;
        return false;
    }
    PlaceTopWindow(top);
    applying_ = false;
    windowsBuilt_ = true;
    return true;
}

// The first layout given stays the base, and it is the one LeaveMaximized goes back to.
void CViewManager::SetBaseLayoutIfEmpty(const std::string& layout) {
    if (baseLayout_.empty())
        baseLayout_ = layout;
}

bool CViewManager::IsLayoutValid() const {
    return !views_.empty() && tree_ != nullptr && windowsBuilt_ && sizeTracking_;
}

// A tab holder gives one value, its current index, with -1 for no tab turned into 0. A splitter
// gives one pixel size per pane, and a group without a window gives an empty list.
std::vector<int> CViewManager::LiveValues(const CLayoutItem& group) const {
    QWidget* window = WindowOf(group);
    if (auto* tabs = qobject_cast<QTabWidget*>(window))
        return {std::max(tabs->currentIndex(), 0)};
    if (auto* splitter = qobject_cast<QSplitter*>(window)) {
        const QList<int> sizes = splitter->sizes();
        return {sizes.begin(), sizes.end()};
    }
    return {};
}

void CViewManager::RecordLiveSizes() {
    if (!sizeTracking_ || !tree_)
        return;
    const QSize client = ClientSize();
    // Sizes recorded before any were loaded refer to the client size of this moment.
    if (referenceWidth_ <= 0 || referenceHeight_ <= 0) {
        referenceWidth_ = client.width();
        referenceHeight_ = client.height();
    }
    for (CLayoutItem* group : LayoutGroupsInOrder(*tree_)) {
        // Besides saving work, this skip keeps values.front() below from being called on an empty
        // list.
        if (WindowOf(*group) == nullptr)
            continue;
        const std::vector<int> values = LiveValues(*group);
        if (group->kind == layoutOpenTabs)
            group->selectedTab = values.front();
        else if (group->kind == layoutOpenRow)
            RecordPaneSizes(*group, values, referenceWidth_, client.width());
        else
            RecordPaneSizes(*group, values, referenceHeight_, client.height());
    }
}

void CViewManager::ApplySizes() {
    if (!tree_ || frame_ == nullptr)
        return;
    const QSize client = ClientSize();
    applying_ = true;
    for (CLayoutItem* group : LayoutGroupsInOrder(*tree_)) {
        QWidget* window = WindowOf(*group);
        if (auto* tabs = qobject_cast<QTabWidget*>(window)) {
            // The index may come from stored text, so one that no longer fits the number of tabs
            // is ignored and the current tab stays.
            if (group->selectedTab >= 0 && group->selectedTab < tabs->count())
                tabs->setCurrentIndex(group->selectedTab);
        } else if (auto* splitter = qobject_cast<QSplitter*>(window)) {
            const bool sideBySide = group->kind == layoutOpenRow;
            const std::vector<int> targets =
                sideBySide ? PaneTargets(*group, client.width(), referenceWidth_)
                           : PaneTargets(*group, client.height(), referenceHeight_);
            // The targets are worked out from the whole client area even for a nested splitter.
            // setSizes shares out the room there is in proportion, so 300 and 100 in a splitter
            // 200 wide come to about 150 and 50.
            splitter->setSizes(QList<int>(targets.begin(), targets.end()));
        }
    }
    applying_ = false;
}

void CViewManager::OnFrameSize() {
    if (frame_ == nullptr || !tree_ || !windowsBuilt_)
        return;
    if (QLayout* layout = frame_->layout())
        layout->activate();
    const QSize client = ClientSize();
    // A frame without any room, as when it is minimised, must not have its zero sizes recorded.
    if (client.width() <= 0 || client.height() <= 0)
        return;
    sizeTracking_ = true;
    // Sizes are taken from the windows only while the root splitter has none. Later resizes work
    // from the recorded values, so rounding does not build up from one resize to the next.
    if (!tree_->IsView() && tree_->kind != layoutOpenTabs && tree_->paneSizeCount == 0)
        RecordLiveSizes();
    ApplySizes();
}

// The flag does more than refresh the strings: false switches size tracking off, and IsLayoutValid
// then fails until something switches it on again. In that case sizeStrings_ keeps its old
// content.
std::string CViewManager::GetLayoutString(bool refresh) {
    if (refresh) {
        sizeTracking_ = true;
        sizeStrings_.clear();
    } else {
        sizeTracking_ = false;
    }
    if (!tree_)
        return {};
    if (sizeTracking_) {
        // One string is added per group in the order of the walk, and its position is all that
        // ties it to its group.
        for (const CLayoutItem* group : LayoutGroupsInOrder(std::as_const(*tree_))) {
            const std::vector<int> values = LiveValues(*group);
            if (group->kind == layoutOpenTabs)
                sizeStrings_.push_back(values.empty() ? std::string()
                                                      : FormatSelectedTab(values.front()));
            else
                sizeStrings_.push_back(FormatPaneSizes(values));
        }
    }
    return LayoutToText(*tree_);
}

void CViewManager::SaveSizes(const std::string& section) {
    if (frame_ == nullptr || !tree_)
        return;
    // This call also fills sizeStrings_, so it has to come before the store is given them.
    const std::string layout = GetLayoutString(true);
    const QSize client = ClientSize();
    store_.Save(section, layout, {sizeStrings_, client.width(), client.height()});
}

void CViewManager::LoadSizes(const std::string& section) {
    // Cleared before the lookup, so the restore counts as done even when nothing is stored and
    // RestoreSizes does not try again.
    sizeRestorePending_ = false;
    if (frame_ == nullptr)
        return;
    const std::optional<StoredPaneSizes> stored = store_.LoadSizes(section);
    if (!stored) {
        // Nothing stored for the layout: its panes share the client area evenly.
        ApplySizes();
        return;
    }
    // The stored sizes belong to the client area they were saved in, so that area becomes the
    // reference from which ApplySizes fits them to the present one.
    referenceWidth_ = stored->width;
    referenceHeight_ = stored->height;
    sizeStrings_ = stored->sizeStrings;
    sizeTracking_ = true;
    if (tree_)
        ReadTreePaneSizes(sizeStrings_, *tree_);
    ApplySizes();
}

void CViewManager::RestoreSizes(const std::string& section) {
    if (windowsBuilt_ && sizeRestorePending_)
        LoadSizes(section);
}

// Falls back silently when the first string does not parse. Sizes are not loaded here, as the
// frame may not have its final room yet; the section is kept for RestoreSizesOnceShown.
void CViewManager::BuildOpeningLayout(const std::string& layout, const std::string& fallback,
                                      const std::string& frameSection) {
    std::string built = layout;
    std::string error;
    if (!ParseLayout(false, built, error)) {
        built = fallback;
        ParseLayout(false, built, error);
    }
    CreateLayoutWindows();
    SetBaseLayoutIfEmpty(built);
    openingSizesSection_ = CLayoutStore::LayoutSection(frameSection, built);
}

void CViewManager::RestoreSizesOnceShown() {
    if (!windowsBuilt_ || !sizeRestorePending_)
        return;
    // The client's layout places the top window first, so the sizes are shares of its real room.
    if (frame_ != nullptr && frame_->layout() != nullptr)
        frame_->layout()->activate();
    LoadSizes(openingSizesSection_);
}

// The normal layout is brought back first, so a maximised pane is not stored as the last layout.
// The section name is made from the layout text, which gives each layout its own stored sizes.
void CViewManager::SaveLastLayout(const std::string& frameSection) {
    // A tree is there only when a layout parsed: what did not parse is never stored.
    if (!tree_)
        return;
    // When the maximised pane cannot be restored, the user has been told why and saving goes
    // on with the maximised layout.
    if (maximized_)
        LeaveMaximized();
    const std::string layout = GetLayoutString(false);
    store_.WriteLastLayout(frameSection, layout);
    SaveSizes(CLayoutStore::LayoutSection(frameSection, layout));
}

// Returns a string that parses with the present views, or nothing. The user sees the reason for
// the first string only, and a fallback equal to it is not parsed again.
std::optional<std::string> CViewManager::UsableLayout(const std::string& layout,
                                                      const std::string& fallback) const {
    const platform::Result<std::unique_ptr<CLayoutItem>> parsed = ParseLayoutTree(layout);
    if (parsed)
        return layout;
    ShowError(parsed.reason());
    if (fallback == layout || !ParseLayoutTree(fallback))
        return std::nullopt;
    return fallback;
}

// The section follows from the layout asked for, even when the string found under it is a
// different one, so the sizes loaded below come from the same place as that string.
bool CViewManager::ApplyStoredLayout(const std::string& frameSection, const std::string& layout) {
    const std::string section = CLayoutStore::LayoutSection(frameSection, layout);
    const std::optional<std::string> usable =
        UsableLayout(store_.MainString(section, layout), layout);
    if (!usable)
        return false;
    std::string error;
    // The result needs no test, because UsableLayout has just parsed the same string.
    ParseLayout(false, *usable, error);
    if (!CreateLayoutWindows())
        return false;
    sizeRestorePending_ = true;
    LoadSizes(section);
    SetBaseLayoutIfEmpty(*usable);
    return true;
}

bool CViewManager::LoadLastLayout(const std::string& frameSection, const std::string& defaultLayout,
                                  std::string& errorText) {
    std::string layout = store_.LastLayout(frameSection);
    if (layout.empty())
        layout = defaultLayout;
    // A bad stored layout is reported and replaced by the default, so errorText can be filled
    // although the method returns true.
    if (const auto parsed = ParseLayoutTree(layout); !parsed) {
        errorText = parsed.reason();
        ShowError(errorText);
        layout = defaultLayout;
    }
    return ApplyStoredLayout(frameSection, layout);
}

void CViewManager::OnUpdateMaximizePane(QAction& action) const {
    action.setText(maximized_ ? QStringLiteral("&Restore Layout\tAlt-F6")
                              : QStringLiteral("&Maximize Pane\tAlt-F6"));
}

// Parsing comes first, so a bad string changes nothing.
bool CViewManager::ApplyMaximizedLayout(const std::string& layout) {
    platform::Result<std::unique_ptr<CLayoutItem>> tree = ParseLayoutTree(layout);
    if (!tree) {
        ShowError(tree.reason());
        return false;
    }
    // Saved only on the way in: maximising another pane from the maximised state must not
    // overwrite the sizes of the normal layout. The save reads the live windows, so it has to come
    // before the tree is replaced.
    if (!maximized_) {
        SaveSizes(std::string(CLayoutStore::kDefaultStorageEntry));
        maximized_ = true;
    }
    ReplaceTree(std::move(tree.value()));
    if (!CreateLayoutWindows())
        return false;
    // RecordLiveSizes does nothing while tracking is off.
    sizeTracking_ = true;
    RecordLiveSizes();
    return true;
}

// Goes back to the base layout with the sizes that ApplyMaximizedLayout saved under the same
// section. maximized_ is cleared only at the end, so after a failure the call can be repeated.
bool CViewManager::LeaveMaximized() {
    if (!maximized_ || baseLayout_.empty())
        return false;
    const std::string section(CLayoutStore::kDefaultStorageEntry);
    const std::optional<std::string> usable =
        UsableLayout(store_.MainString(section, baseLayout_), baseLayout_);
    if (!usable)
        return false;
    std::string error;
    ParseLayout(false, *usable, error);
    if (!CreateLayoutWindows())
        return false;
    // frame_ needs no test here, since CreateLayoutWindows fails without one.
    if (QLayout* layout = frame_->layout())
        layout->activate();
    LoadSizes(section);
    maximized_ = false;
    return true;
}

bool CViewManager::RestoreFromMaximized() {
    return LeaveMaximized();
}

bool CViewManager::TuneUpLayout(const std::string& frameSection, const std::string& presets) {
    CViewTuneUpDlg dialog(*this, presets);
    if (dialog.DoModal() != CWyvDialog::IdOk || dialog.ResultLayout().empty())
        return false;
    // The dialog's string as the parser writes it, so one layout has one section.
    std::string layout = dialog.ResultLayout();
    // A string that does not parse is passed on as it is, and UsableLayout then tells the user
    // why.
    if (const auto tree = ParseLayoutTree(layout))
        layout = LayoutToText(*tree.value());
    return ApplyStoredLayout(frameSection, layout);
}

}  // namespace uikit
