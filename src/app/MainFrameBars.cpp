/*
 * Builds the main frame's standard, pane and window toolbars and its status bar, and reloads the
 * last two toolbars as the active window changes. A window hands over a kind, its actions and its
 * buttons: LoadButtons swaps the buttons, then the functions that take a plain number set title
 * and visibility. With the advanced look the bars sit in bands of a rebar and each show or hide
 * changes the band as well as the widget; otherwise they are ordinary toolbars of the frame.
 * Create must run before the other methods, which use the bars unchecked.
 */
#include "app/MainFrameBars.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidgetAction>
#include <array>

#include "app/MainFrameMenus.h"
#include "app/api/CommandIds.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/FontFamilies.h"
#include "uikit/WyvReBar.h"
#include "uikit/WyvStatusBar.h"
#include "uikit/WyvToolBar.h"

namespace app {

namespace {

using platform::qt::CommandId;

// The widths of the status bar's panes and of the font combos.
constexpr int kPositionPaneWidth = 100;
constexpr int kSelectionPaneWidth = 250;
constexpr int kFontComboWidth = 140;
// The widest a font name makes the list of names, and the widths the combos take when placed.
constexpr int kWidestFontName = 160;
constexpr int kFontNamePlaceWidth = 100;
constexpr int kFontSizePlaceWidth = 50;

// The titles of the pane toolbar's types and the window toolbar's kinds, by number.
QString BarTitle(int type) {
    // Pane types and window kinds share one numbering, so one switch serves both bars; a number
    // without a title gives an empty string.
    switch (type) {
        case MainBarKinds::paneFragmentInfo:
            return QStringLiteral("Fragment info");
        case MainBarKinds::paneFragmentSequence:
            return QStringLiteral("Fragment sequence");
        case MainBarKinds::paneFragmentChromatogram:
            return QStringLiteral("Fragment chromatogram");
        case MainBarKinds::paneContigInfo:
            return QStringLiteral("Contig info");
        case MainBarKinds::paneContigGraph:
            return QStringLiteral("Contig graph");
        case MainBarKinds::paneContigAlignment:
            return QStringLiteral("Contig alignment");
        case MainBarKinds::windowFragment:
            return QStringLiteral("Fragment window");
        case MainBarKinds::windowContig:
            return QStringLiteral("Contig window");
        default:
            return {};
    }
}

}  // namespace

MainFrameBars::MainFrameBars(QMainWindow& frame, platform::qt::CommandActions& actions,
                             bool advancedLook, platform::qt::CommandRouter router)
    : frame_(frame), actions_(actions), advancedLook_(advancedLook), router_(std::move(router)) {}

MainFrameBars::~MainFrameBars() {
    // Windows that outlive the bars' owner must not reach it when their actions go.
    QObject::disconnect(windowButtons_.onActionsGone);
    QObject::disconnect(paneButtons_.onActionsGone);
}

bool MainFrameBars::Create() {
    QWidget* parent = &frame_;
    if (advancedLook_) {
        rebar_ = std::make_unique<CWyvReBar>(frame_);
    }
    standardBar_ = new CWyvToolBar(QStringLiteral("Standard"), parent);
    standardBar_->setObjectName(QStringLiteral("Standard"));
    platform::qt::CommandMenuBuilder(actions_).BuildToolBar(*standardBar_, MainFrameToolBar());
    standardBar_->ApplyLook(advancedLook_);
    paneBar_ = new CViewToolBar(BarTitle(paneFragmentInfo), parent);
    windowBar_ = new CWyvToolBar(BarTitle(paneFragmentSequence), parent);
    windowBar_->setObjectName(QStringLiteral("Window"));
    // The toolbars show their commands' images, and the text of a command that has none (the
    // pane toolbar also carries the Sequence pane's font boxes).
    for (QToolBar* bar : std::initializer_list<QToolBar*>{standardBar_, paneBar_, windowBar_}) {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }

    // The band numbers given here, 0 for the standard bar, 1 for the window bar and 2 for the pane
    // bar, are the ones the show, hide and toggle methods use; change them together.
    if (rebar_) {
        rebar_->InsertBand(0, standardBar_, 0);
        rebar_->InsertBand(1, windowBar_, 1, CWyvReBar::BandBreak | CWyvReBar::BandHidden);
        rebar_->InsertBand(2, paneBar_, 2, CWyvReBar::BandHidden);
    } else {
        frame_.addToolBar(Qt::TopToolBarArea, standardBar_);
        frame_.addToolBar(Qt::TopToolBarArea, paneBar_);
        frame_.addToolBar(Qt::TopToolBarArea, windowBar_);
    }
    paneBar_->hide();
    windowBar_->hide();

    statusBar_ = new CWyvStatusBar(&frame_);
    frame_.setStatusBar(statusBar_);
    // The first pane has command 0 and keeps its default layout; only panes 1 and 2 get a fixed
    // width below.
    constexpr std::array<CommandId, 3> panes = {0, cmd::kPanePosition, cmd::kPaneSelection};
    // On failure the toolbars are already in place, but the status bar has no command router.
    if (!statusBar_->SetIndicatorsEx(panes, panes)) {
        return false;
    }
    statusBar_->SetPaneInfo(1, cmd::kPanePosition, CWyvStatusBar::PanePopout, kPositionPaneWidth);
    statusBar_->SetPaneInfo(2, cmd::kPaneSelection, CWyvStatusBar::PanePopout, kSelectionPaneWidth);
    statusBar_->SetCommandRouter(router_);
    return true;
}

bool MainFrameBars::IsMainToolBarShown() const {
    // With a rebar the band's hidden flag is the state that counts, and ToggleMainToolBar flips
    // that same flag.
    if (rebar_) {
        return (rebar_->GetBandStyle(0) & CWyvReBar::BandHidden) == 0;
    }
    return standardBar_->isVisible();
}

void MainFrameBars::ToggleMainToolBar() {
    if (rebar_) {
        rebar_->ToggleBandStyle(0, CWyvReBar::BandHidden);
    } else {
        standardBar_->setVisible(!standardBar_->isVisible());
    }
}

// Fills the two font boxes and works out fontNamePlaceWidth_, which ShowViewToolBar needs to place
// the name box. It adds new boxes on each call, so fontCombosPending_ lets it run only once.
void MainFrameBars::CreateFontCombos() {
    QComboBox* names = paneBar_->AddComboBox(cmd::kFontNameCombo, kFontComboWidth, false);
    const QFontMetrics metrics(names->font());
    int widest = 0;
    for (const QString& family : platform::qt::ScalableFamilyNames()) {
        names->addItem(family);
        // Each name counts for at most the cap: names 90, 130 and 210 pixels wide give 90, 130 and
        // then 160.
        widest = std::max(widest, std::min(kWidestFontName, metrics.horizontalAdvance(family)));
    }
    if (widest > 0) {
        names->view()->setMinimumWidth(widest);
    }
    // Placed, the box shows a name up to the widest one listed (within the cap) whole.
    QStyleOptionComboBox option;
    option.initFrom(names);
    const QSize text(widest, metrics.height());
    // The style adds its own frame and arrow to the text's size. The lower bound of 100 keeps the
    // box usable when the names are short or no family is listed.
    fontNamePlaceWidth_ = std::max(
        kFontNamePlaceWidth,
        names->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, names).width());
    QComboBox* sizes = paneBar_->AddComboBox(cmd::kFontSizeCombo, kFontComboWidth, true);
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
        sizes->addItem(QString::number(size));
    }
}

// Shows the pane bar as the given type, or hides it whatever type it shows. Hiding resets
// paneType_ to paneNone, so a later show of the same type does its full work again.
void MainFrameBars::ShowViewToolBar(int type, bool show) {
    const bool visible = IsPaneToolBarVisible();
    if (show && visible && type == paneType_) {
        return;
    }
    // A bar already hidden is still processed when the type is the current one, so that paneType_
    // is reset then too.
    if (!show && !visible && type != paneType_) {
        return;
    }
    if (show) {
        paneType_ = type;
        if (type == paneFragmentSequence) {
            // The boxes are made the first time the sequence type is shown, and before they are
            // placed, since placing needs the width measured there.
            if (fontCombosPending_) {
                CreateFontCombos();
                fontCombosPending_ = false;
            }
            paneBar_->PlaceControl(cmd::kFontNameCombo, fontNamePlaceWidth_);
            paneBar_->PlaceControl(cmd::kFontSizeCombo, kFontSizePlaceWidth);
        } else {
            paneBar_->HideControls();
        }
        paneBar_->setWindowTitle(BarTitle(type));
        if (rebar_) {
            rebar_->ModifyBandStyle(2, CWyvReBar::BandHidden, 0);
        }
        paneBar_->show();
    } else {
        paneBar_->HideControls();
        if (rebar_) {
            rebar_->ModifyBandStyle(2, 0, CWyvReBar::BandHidden);
        }
        paneBar_->hide();
        paneType_ = paneNone;
    }
}

void MainFrameBars::SwitchViewToolBar(int type) {
    if (!IsPaneToolBarVisible() || type == paneType_) {
        return;
    }
    ShowViewToolBar(type, true);
}

// Hiding ignores the kind passed in and forgets the current one.
void MainFrameBars::ShowWindowToolBar(int kind, bool show) {
    if (show) {
        windowKind_ = kind;
        windowBar_->setWindowTitle(BarTitle(kind));
        if (rebar_) {
            rebar_->ModifyBandStyle(1, CWyvReBar::BandHidden, 0);
        }
        windowBar_->show();
    } else {
        if (rebar_) {
            rebar_->ModifyBandStyle(1, 0, CWyvReBar::BandHidden);
        }
        windowBar_->hide();
        windowKind_ = paneNone;
    }
}

void MainFrameBars::SwitchWindowToolBar(int kind) {
    if (!IsWindowToolBarVisible() || kind == windowKind_) {
        return;
    }
    windowKind_ = kind;
    windowBar_->setWindowTitle(BarTitle(kind));
}

// Empties the bar of buttons but keeps embedded controls such as the font boxes. Returns the first
// control, so that new buttons can go in front of it, or null when there is none.
QAction* MainFrameBars::ClearButtons(QToolBar& bar) {
    QAction* firstControl = nullptr;
    // The list is a copy, so removing actions from the bar inside the loop does not disturb it.
    for (QAction* item : bar.actions()) {
        if (qobject_cast<QWidgetAction*>(item) != nullptr) {
            firstControl = firstControl != nullptr ? firstControl : item;
            continue;
        }
        bar.removeAction(item);
        // Actions with another parent are only taken off the bar, because their owner still uses
        // them.
        if (item->parent() == &bar) {
            delete item;  // a separator the bar made
        }
    }
    return firstControl;
}

void MainFrameBars::LoadButtons(QToolBar& bar, LoadedButtons& loaded, const ToolBarContent& content,
                                std::function<void()> hide) {
    // Both kind and actions must match: a second window of the same kind has actions of its own,
    // and keeping the old buttons would send commands to the first window. A null pointer never
    // matches, so the bar is then cleared anew.
    if (loaded.kind == content.kind && loaded.actions != nullptr &&
        loaded.actions.data() == content.actions) {
        return;
    }
    QAction* firstControl = ClearButtons(bar);
    // Without this, the end of the previous window would clear the buttons of the one loaded now.
    QObject::disconnect(loaded.onActionsGone);
    loaded.kind = content.kind;
    loaded.actions = content.actions;
    // Without actions the bar keeps its controls only, and there is nothing whose end needs
    // watching.
    if (content.actions == nullptr) {
        return;
    }
    platform::qt::CommandMenuBuilder(*content.actions)
        .BuildToolBar(bar, content.buttons, firstControl);
    // The window whose buttons the bar carries is gone: the bar goes until a window shows it
    // again (the visibility the user chose stays as it was).
    loaded.onActionsGone = QObject::connect(content.actions, &QObject::destroyed, &bar,
                                            [&bar, &loaded, hide = std::move(hide)] {
                                                ClearButtons(bar);
                                                loaded.kind = paneNone;
                                                hide();
                                            });
}

void MainFrameBars::ShowWindowToolBar(const ToolBarContent& content, bool show) {
    if (show) {
        LoadButtons(*windowBar_, windowButtons_, content, HideWindowToolBar());
    }
    // Hiding leaves the buttons loaded, so showing the same window's bar again finds them in
    // place.
    ShowWindowToolBar(content.kind, show);
}

void MainFrameBars::ShowPaneToolBar(const ToolBarContent& content, bool show) {
    if (show) {
        LoadButtons(*paneBar_, paneButtons_, content, HidePaneToolBar());
    }
    ShowViewToolBar(content.kind, show);
    if (show) {
        // Binding comes after the show because the font boxes may only have been created by it.
        paneBar_->BindControls(content.actions);
    }
}

void MainFrameBars::SwitchWindowToolBar(const ToolBarContent& content) {
    if (!IsWindowToolBarVisible()) {
        return;
    }
    LoadButtons(*windowBar_, windowButtons_, content, HideWindowToolBar());
    SwitchWindowToolBar(content.kind);
}

void MainFrameBars::SwitchPaneToolBar(const ToolBarContent& content) {
    if (!IsPaneToolBarVisible()) {
        return;
    }
    LoadButtons(*paneBar_, paneButtons_, content, HidePaneToolBar());
    SwitchViewToolBar(content.kind);
    // SwitchViewToolBar does nothing when the type is unchanged, but the controls must still move
    // to the new window's actions.
    paneBar_->BindControls(content.actions);
}

std::function<void()> MainFrameBars::HideWindowToolBar() {
    // The kind is read when the function runs, not when it is made, so it names whatever the bar
    // shows by then.
    return [this] { ShowWindowToolBar(windowKind_, false); };
}

std::function<void()> MainFrameBars::HidePaneToolBar() {
    // Passing the current type gets past the early return in ShowViewToolBar, so the type is reset
    // even if the bar is already hidden.
    return [this] { ShowViewToolBar(paneType_, false); };
}

bool MainFrameBars::IsPaneToolBarVisible() const {
    // Asks whether the bar would show if the frame did, so the answer holds while the frame itself
    // is hidden and bars can be switched before it appears.
    return paneBar_->isVisibleTo(&frame_);
}

bool MainFrameBars::IsWindowToolBarVisible() const {
    return windowBar_->isVisibleTo(&frame_);
}

}  // namespace app
