/*
 * Runs the editing dialog around one edit tree, tree_, which is the only place where the user's
 * changes live. Menu commands and drops change that tree by node id, after which ShowTree rebuilds
 * the control and Refresh turns the tree into a string for the miniature and the preset list. A
 * preset goes the other way: its string is parsed, loaded into the edit tree and handed to the
 * miniature. Control items carry only a node id, so they can be thrown away and rebuilt at each
 * change. The view manager is asked for views, colours, the current tree and parsing; the result
 * waits in result_ for the caller.
 */
#include "uikit/ViewTuneUpDlg.h"

#include <QActionGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <map>

#include "platform/qt/AnsiText.h"
#include "resources/ProgramImages.h"
#include "uikit/ViewManager.h"

using platform::qt::FromAnsi;

namespace uikit {

namespace {

// Item data role under which ShowTree stores the node id and NodeOf reads it back; the two must
// agree.
constexpr int kNodeRole = Qt::UserRole + 1;

// Called for groups only, so the default case stands for a tab set.
QString GroupText(int kind) {
    switch (kind) {
        case layoutOpenRow:
            return QStringLiteral("Horizontal");
        case layoutOpenStack:
            return QStringLiteral("Vertical");
        default:
            return QStringLiteral("Tabular");
    }
}

// The image of a tree item: its group's arrangement, or a view.
QIcon ItemImage(int kind) {
    // For a view, the kind is its number rather than one of the group constants, so views reach
    // the default case.
    switch (kind) {
        case layoutOpenRow:
            return resources::OwnImage("layout-side-by-side");
        case layoutOpenStack:
            return resources::OwnImage("layout-stacked");
        case layoutOpenTabs:
            return resources::OwnImage("layout-tabs");
        default:
            return resources::OwnImage("layout-view");
    }
}

// The command id travels as the action's data; contextMenuEvent reads it back and passes it to
// RunCommand.
QAction* AddCommand(QMenu& menu, const QString& text, int command) {
    QAction* action = menu.addAction(text);
    action->setData(command);
    return action;
}

}  // namespace

// InternalMove lets drags start and end in this control, while the overridden handlers decide
// where a drop is allowed and carry it out.
CViewsTreeCtrl::CViewsTreeCtrl(CViewTuneUpDlg& dialog) : dialog_(dialog) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

// Over empty space itemAt gives null, which CanDropItem refuses, so the cursor shows that no drop
// is possible there.
void CViewsTreeCtrl::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (event->source() == this && dialog_.CanDropItem(currentItem(), target)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void CViewsTreeCtrl::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // The dialog moves the item itself; the control's own move is never done.
    event->setDropAction(Qt::IgnoreAction);
    // accept() keeps the IgnoreAction set above, whereas acceptProposedAction() would put the move
    // back. A drag that ends as a move makes Qt's item view remove the dragged rows, which would
    // then hit the freshly rebuilt tree.
    event->accept();
    // DropItem rebuilds the control on success, so neither item pointer may be used after this
    // call.
    if (event->source() == this)
        dialog_.DropItem(currentItem(), target);
}

void CViewsTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    QTreeWidgetItem* item = itemAt(event->pos());
    if (item == nullptr)
        return;
    // RunCommand works on the current item, so the clicked one has to become current before a
    // command is chosen.
    setCurrentItem(item);
    const std::unique_ptr<QMenu> menu = dialog_.ContextMenu(item);
    // exec returns null when the menu is closed without a choice. The menu owns the chosen action
    // and therefore has to live until its data is read.
    if (QAction* chosen = menu->exec(event->globalPos()))
        dialog_.RunCommand(chosen->data().toInt());
}

// Keeps a reference to the manager and asks it for colours and titles at each paint, so the
// manager must outlive this widget.
CViewPreview::CViewPreview(const CViewManager& manager, QWidget* parent)
    : QWidget(parent), manager_(manager) {
    setMinimumSize(160, 120);
    QFont small = font();
    small.setPixelSize(8);
    setFont(small);
}

// Takes over the tree and frees the previous one; update() only schedules the repaint, which then
// reads the new tree.
void CViewPreview::SetTree(std::unique_ptr<CLayoutItem> tree) {
    tree_ = std::move(tree);
    update();
}

void CViewPreview::paintEvent(QPaintEvent*) {
    if (!tree_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    Draw(painter, *tree_, rect());
}

// Recursive: each call fills the rectangle it is given and passes parts of it to its members. Pen
// and clip changes are undone before returning, because the caller goes on drawing siblings with
// the same painter.
void CViewPreview::Draw(QPainter& painter, const CLayoutItem& item, const QRect& rect) const {
    if (item.IsView()) {
        painter.fillRect(rect, manager_.GetViewColor(item.kind));
        const QWidget* view = manager_.GetView(item.kind);
        const QString title = view != nullptr ? view->windowTitle() : QString::number(item.kind);
        painter.save();
        // Clipping keeps a long title from running into the neighbouring panes.
        painter.setClipRect(rect);
        painter.drawText(rect, Qt::AlignCenter, title);
        painter.restore();
        return;
    }
    // An empty group draws nothing; leaving here also protects the division by count and the call
    // to front() below.
    const int count = static_cast<int>(item.members.size());
    if (count == 0)
        return;
    if (item.kind == layoutOpenTabs) {
        constexpr int kStrip = 7;
        constexpr int kTab = 25;
        // drawRect paints its outline one pixel beyond the width and height, so the frame is made
        // one pixel smaller to stay inside rect. For a 100 by 60 area at the origin, inner ends at
        // x 98 and y 58, and top is 51.
        const QRect inner = rect.adjusted(0, 0, -1, -1);
        const int top = inner.bottom() - kStrip;
        // Tabs that would start at or beyond the right edge are left out. With inner ending at x
        // 98 they start at 0, 25, 50 and 75, so a set of six members shows four tabs.
        for (int i = 0; i < count && inner.left() + i * kTab < inner.right(); ++i) {
            const int left = inner.left() + i * kTab;
            QPainterPath tab;
            tab.moveTo(left, top);
            tab.lineTo(left + 3, inner.bottom());
            tab.lineTo(left + kTab - 3, inner.bottom());
            tab.lineTo(left + kTab, top);
            painter.drawPath(tab);
        }
        // The line between page and strip starts after the first tab, leaving that tab open
        // towards its page.
        painter.drawLine(inner.left() + kTab, top, inner.right(), top);
        painter.drawRect(inner);
        // Only the first member is drawn, inside the outline and above the strip: in the example,
        // 98 by 50 pixels from (1, 1).
        Draw(painter, item.members.front(),
             QRect(inner.left() + 1, inner.top() + 1, inner.width() - 1, top - inner.top() - 1));
        painter.save();
        painter.setPen(palette().color(QPalette::Base));
        // Paints the edge above the first tab in the background colour, so that it looks joined to
        // the page it belongs to.
        painter.drawLine(inner.left() + 1, top, inner.left() + kTab - 1, top);
        painter.restore();
        return;
    }
    const bool sideBySide = item.kind == layoutOpenRow;
    const int extent = sideBySide ? rect.width() : rect.height();
    // Whole-number division leaves a remainder, which the last member takes. Three columns in a
    // width of 100 give a step of 33: they start at 0, 33 and 66, and the last is 34 wide.
    const int step = extent / count;
    for (int i = 0; i < count; ++i) {
        QRect part = rect;
        if (sideBySide) {
            // setLeft and setTop leave the opposite edge where it was, so the last member, whose
            // size is not set, reaches the end of rect.
            part.setLeft(rect.left() + i * step);
            if (i + 1 < count)
                part.setWidth(step);
        } else {
            part.setTop(rect.top() + i * step);
            if (i + 1 < count)
                part.setHeight(step);
        }
        Draw(painter, item.members[static_cast<std::size_t>(i)], part);
        // The divider lies on the last pixel row or column of the part itself, so it must follow
        // the recursive Draw, whose fill would cover it.
        if (i + 1 < count) {
            if (sideBySide)
                painter.drawLine(part.right(), part.top(), part.right(), part.bottom());
            else
                painter.drawLine(part.left(), part.bottom(), part.right(), part.bottom());
        }
    }
}

CViewTuneUpDlg::CViewTuneUpDlg(CViewManager& manager, std::optional<std::string> presets)
    : CWyvDialog(TemplateId, manager.Frame()), manager_(manager), presets_(presets) {
    setWindowTitle(QStringLiteral("PaneManager editor"));
    treeCtrl_ = new CViewsTreeCtrl(*this);
    preview_ = new CViewPreview(manager_, this);
    presetList_ = new QComboBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CViewTuneUpDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CViewTuneUpDlg::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(preview_, 1);
    right->addWidget(new QLabel(QStringLiteral("Predefined Layouts"), this));
    right->addWidget(presetList_);
    right->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(treeCtrl_, 1);
    layout->addLayout(right, 1);

    // The dialog edits its own tree, so Cancel has nothing to undo in the manager.
    tree_.Load(manager_.Tree());
    ShowTree(tree_.Root());

    // While filling_ is set, PresetChosen ignores calls, so filling the list cannot replace the
    // layout just loaded.
    filling_ = true;
    for (const std::string& name : presets_.Names())
        presetList_->addItem(FromAnsi(name));
    presetList_->setCurrentIndex(0);
    presetList_->setEnabled(presets_.Enabled());
    filling_ = false;
    // activated is sent for the user's choices only, and also when the entry already shown is
    // picked again, which reapplies that preset.
    connect(presetList_, &QComboBox::activated, this, [this](int index) { PresetChosen(index); });
    // Comes last because it uses both the preview and the filled list; it also replaces the
    // provisional index 0 with the entry selected for the current layout.
    Refresh();
}

CViewTuneUpDlg::~CViewTuneUpDlg() = default;

// A view the manager does not return is shown by its number, as in the miniature.
QString CViewTuneUpDlg::ItemText(const CLayoutEditTree::Node& node) const {
    if (node.IsGroup())
        return GroupText(node.kind);
    const QWidget* view = manager_.GetView(node.kind);
    return view != nullptr ? view->windowTitle() : QString::number(node.kind);
}

// Deletes every item and builds new ones, so item pointers held by callers become invalid; node
// ids are what survives. If `select` is not among the items, no item is made current here.
void CViewTuneUpDlg::ShowTree(CLayoutEditTree::NodeId select) {
    treeCtrl_->clear();
    QTreeWidgetItem* selected = nullptr;
    std::map<CLayoutEditTree::NodeId, QTreeWidgetItem*> items;
    // Parents have to come before their children in Items(): items.at throws when a parent has no
    // control item yet.
    for (const CLayoutEditTree::NodeId id : tree_.Items()) {
        const CLayoutEditTree::Node& node = tree_.Get(id);
        QTreeWidgetItem* item = node.parent == CLayoutEditTree::kNone
                                    ? new QTreeWidgetItem(treeCtrl_)
                                    : new QTreeWidgetItem(items.at(node.parent));
        items[id] = item;
        item->setText(0, ItemText(node));
        item->setIcon(0, ItemImage(node.kind));
        item->setData(0, kNodeRole, id);
        // Every item can be dragged, but only groups get the flag that lets something be dropped
        // on them.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        if (node.IsGroup()) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            flags |= Qt::ItemIsDropEnabled;
        }
        item->setFlags(flags);
        if (id == select)
            selected = item;
    }
    treeCtrl_->expandAll();
    if (selected != nullptr)
        treeCtrl_->setCurrentItem(selected);
}

// A null item gives kNone, so callers can pass the result of currentItem() unchecked.
CLayoutEditTree::NodeId CViewTuneUpDlg::NodeOf(const QTreeWidgetItem* item) const {
    if (item == nullptr)
        return CLayoutEditTree::kNone;
    return item->data(0, kNodeRole).toInt();
}

// The miniature is drawn from the parsed string, not from the edit tree, so it shows what the
// parser makes of the layout. If parsing fails, the previous miniature stays.
void CViewTuneUpDlg::Refresh() {
    const std::string layout = tree_.ToString();
    if (auto parsed = manager_.ParseLayoutTree(layout))
        preview_->SetTree(std::move(parsed.value()));
    filling_ = true;
    presetList_->setCurrentIndex(presets_.Select(layout));
    filling_ = false;
}

// An index outside the stored layouts, or a preset that does not parse, leaves the edit tree and
// the miniature as they are.
void CViewTuneUpDlg::PresetChosen(int index) {
    if (filling_ || index < 0 || static_cast<std::size_t>(index) >= presets_.Layouts().size())
        return;
    auto parsed = manager_.ParseLayoutTree(presets_.Layouts()[static_cast<std::size_t>(index)]);
    if (!parsed)
        return;
    std::unique_ptr<CLayoutItem> tree = std::move(parsed.value());
    // Load has to read the tree before the next line moves it into the preview.
    tree_.Load(tree.get());
    preview_->SetTree(std::move(tree));
    ShowTree(tree_.Root());
}

std::unique_ptr<QMenu> CViewTuneUpDlg::ContextMenu(QTreeWidgetItem* item) {
    const CLayoutEditTree::NodeId id = NodeOf(item);
    const bool known = tree_.Contains(id);
    // The test of `known` comes first so that Get is not asked for an id the tree does not
    // contain.
    const bool group = known && tree_.Get(id).IsGroup();
    auto menu = std::make_unique<QMenu>();
    QMenu* change = menu->addMenu(QStringLiteral("Change sublayout"));
    auto* kinds = new QActionGroup(change);  // owned by the popup
    const std::pair<const char*, int> changes[] = {
        {"&Horizontal", ChangeToRow}, {"&Vertical", ChangeToStack}, {"&Tabular", ChangeToTabs}};
    // Runs parallel to `changes`: entry i here is the kind that command i sets, so both must be
    // extended in the same order.
    const int kindOf[] = {layoutOpenRow, layoutOpenStack, layoutOpenTabs};
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        QAction* action =
            AddCommand(*change, QString::fromLatin1(changes[i].first), changes[i].second);
        action->setCheckable(true);
        action->setActionGroup(kinds);
        // The group's present kind is ticked; for a view nothing is ticked and the submenu is
        // disabled below.
        action->setChecked(group && tree_.Get(id).kind == kindOf[i]);
    }
    change->setEnabled(group);
    menu->addSeparator();
    AddCommand(*menu, QStringLiteral("&Dismiss"), DismissGroup)->setEnabled(tree_.CanDismiss(id));
    menu->addSeparator();
    QMenu* create = menu->addMenu(QStringLiteral("New sublayout"));
    AddCommand(*create, QStringLiteral("&Horizontal"), NewRow);
    AddCommand(*create, QStringLiteral("&Vertical"), NewStack);
    AddCommand(*create, QStringLiteral("&Tabular"), NewTabs);
    // Enabled for views as well as groups, unlike the change submenu; AddGroup receives the id of
    // whichever was clicked.
    create->setEnabled(known);
    menu->addSeparator();
    AddCommand(*menu, QStringLiteral("&Up"), MoveUp)->setEnabled(tree_.CanMoveUp(id));
    AddCommand(*menu, QStringLiteral("&Down"), MoveDown)->setEnabled(tree_.CanMoveDown(id));
    return menu;
}

void CViewTuneUpDlg::RunCommand(int command) {
    // The id is taken before any change, since ShowTree deletes the current item; the same id then
    // selects the moved or changed node again.
    const CLayoutEditTree::NodeId id = NodeOf(treeCtrl_->currentItem());
    if (!tree_.Contains(id))
        return;
    switch (command) {
        case ChangeToRow:
        case ChangeToStack:
        case ChangeToTabs: {
            const int kind = command == ChangeToRow     ? layoutOpenRow
                             : command == ChangeToStack ? layoutOpenStack
                                                        : layoutOpenTabs;
            // Control and miniature are rebuilt only when the edit tree reports a change, so a
            // refused command leaves expansion and selection alone.
            if (tree_.ChangeKind(id, kind)) {
                ShowTree(id);
                Refresh();
            }
            break;
        }
        case NewRow:
        case NewStack:
        case NewTabs: {
            const int kind = command == NewRow     ? layoutOpenRow
                             : command == NewStack ? layoutOpenStack
                                                   : layoutOpenTabs;
            // An empty group shows in the tree; the preview and the presets follow once it holds
            // something, since an empty group vanishes when the string is parsed.
            if (tree_.AddGroup(id, kind) != CLayoutEditTree::kNone)
                ShowTree(id);
            break;
        }
        case DismissGroup:
            if (tree_.Dismiss(id)) {
                // Selects the root instead of `id`, which names the group just dismissed.
                ShowTree(tree_.Root());
                Refresh();
            }
            break;
        case MoveUp:
        case MoveDown:
            if (command == MoveUp ? tree_.MoveUp(id) : tree_.MoveDown(id)) {
                ShowTree(id);
                Refresh();
            }
            break;
        default:
            break;
    }
}

// Serves both the feedback during a drag and the check in DropItem, so the cursor and the outcome
// follow the same rule.
bool CViewTuneUpDlg::CanDropItem(const QTreeWidgetItem* dragged,
                                 const QTreeWidgetItem* target) const {
    return dragged != nullptr && target != nullptr &&
           tree_.CanDrop(NodeOf(dragged), NodeOf(target));
}

bool CViewTuneUpDlg::DropItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    // Checked again here because dropEvent passes its items on untested, and a drop on empty space
    // brings a null target.
    if (!CanDropItem(dragged, target))
        return false;
    // Read before ShowTree, which deletes `dragged`.
    const CLayoutEditTree::NodeId id = NodeOf(dragged);
    if (!tree_.Drop(id, NodeOf(target)))
        return false;
    ShowTree(id);
    Refresh();
    return true;
}

void CViewTuneUpDlg::accept() {
    // Set before the base class ends the dialog, so the caller finds it afterwards. It comes from
    // the edit tree, and so includes edits the miniature does not show yet; reject leaves it
    // empty.
    result_ = tree_.ToString();
    CWyvDialog::accept();
}

}  // namespace uikit
