#pragma once

// The key sweep of the program's windows: every key a user may press, typed as the keyboard
// types it (through the window system, so that the active window's shortcuts see it first, to
// the focus widget), into every pane of a window, with what the sweep watches after each key:
// the window still open and the pane still shown unless the key is one that closes or hides
// them, no modal window left open, no file written that the user did not save, and a document
// window's edits in the project only after Save; a key that is the shortcut of a command, enabled
// at that moment, runs the command (unless a text field takes it for its own editing); and every
// pane the sweep types into receives its keys.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "contigwin/frame/ContigFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "platform/qt/Commands.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/support/ModalAnswer.h"

namespace key_sweep {

namespace cmd = app::cmd;
namespace fs = std::filesystem;
using contigwin::CContigFrame;

// --- The keys ---------------------------------------------------------------------------------

// A key as the keyboard sends it: its code, the modifiers held and the text it types.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;

    std::string Name() const {
        return QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString();
    }
    bool Is(Qt::KeyboardModifiers held, Qt::Key code) const {
        return modifiers == held && key == code;
    }
};

// The characters a US keyboard types with Shift over the digits and the punctuation keys.
inline constexpr char kUnshifted[] = "1234567890-=[];',./\\`";
inline constexpr char kShifted[] = "!@#$%^&*()_+{}:\"<>?|~";

// The key of a printable character: its code is the character's (a letter's capital).
inline Qt::Key KeyOf(char c) {
    return static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(c)));
}

// Every key of the sweep, alone and with each of Shift, Ctrl and Alt.
inline std::vector<Stroke> Strokes() {
    std::string printable = " ";
    for (char c = 'a'; c <= 'z'; ++c) {
        printable += c;
    }
    printable += kUnshifted;
    const Qt::Key others[] = {
        Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Home,
        Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_Tab,    Qt::Key_Return,
        Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert,
        Qt::Key_Menu,  Qt::Key_F1,     Qt::Key_F2,        Qt::Key_F3,     Qt::Key_F4,
        Qt::Key_F5,    Qt::Key_F6,     Qt::Key_F7,        Qt::Key_F8,     Qt::Key_F9,
        Qt::Key_F10,   Qt::Key_F11,    Qt::Key_F12,
    };
    std::vector<Stroke> strokes;
    for (const char c : printable) {
        const QString plain(QChar::fromLatin1(c));
        const char* shifted = std::strchr(kUnshifted, c);
        const char upper = shifted != nullptr ? kShifted[shifted - kUnshifted]
                                              : static_cast<char>(std::toupper(c));
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        strokes.push_back({KeyOf(c), Qt::NoModifier, plain});
        strokes.push_back({KeyOf(upper), Qt::ShiftModifier, QString(QChar::fromLatin1(upper))});
        strokes.push_back(
            {KeyOf(c), Qt::ControlModifier, letter ? QString(QChar(c - 'a' + 1)) : QString()});
        strokes.push_back({KeyOf(c), Qt::AltModifier, plain});
    }
    for (const Qt::Key key : others) {
        QString text;
        if (key == Qt::Key_Tab) {
            text = QStringLiteral("\t");
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            text = QStringLiteral("\r");
        } else if (key == Qt::Key_Escape) {
            text = QString(QChar(0x1b));
        } else if (key == Qt::Key_Backspace) {
            text = QStringLiteral("\b");
        } else if (key == Qt::Key_Delete) {
            text = QString(QChar(0x7f));
        }
        strokes.push_back({key, Qt::NoModifier, text});
        strokes.push_back({key == Qt::Key_Tab ? Qt::Key_Backtab : key, Qt::ShiftModifier, text});
        strokes.push_back({key, Qt::ControlModifier, QString()});
        strokes.push_back({key, Qt::AltModifier, QString()});
    }
    return strokes;
}

// The keys typed into one pane.
inline const int kEveryKey = static_cast<int>(Strokes().size());

// Gives the widget the focus in its window, made the active one, as a user's click does.
inline void Focus(QWidget& focus) {
    QWidget* window = focus.window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    focus.setFocus(Qt::OtherFocusReason);
}

// One event of a stroke as the keyboard sends it: a key pressed or let go, with the modifiers
// held while it comes and the text it types.
struct KeyboardEvent {
    bool press;
    Qt::Key key;
    Qt::KeyboardModifiers held;
    QString text;
};

// The modifier keys in the order a hand presses them (it lets them go in the reverse order),
// each with the modifier it holds.
struct ModifierKey {
    Qt::Key key;
    Qt::KeyboardModifier modifier;
};
inline constexpr ModifierKey kModifierKeys[] = {{Qt::Key_Shift, Qt::ShiftModifier},
                                                {Qt::Key_Control, Qt::ControlModifier},
                                                {Qt::Key_Alt, Qt::AltModifier},
                                                {Qt::Key_Meta, Qt::MetaModifier}};

// The events of the stroke in the order the keyboard sends them: its modifiers pressed, the key
// pressed and let go, its modifiers let go.
inline std::vector<KeyboardEvent> EventsOf(const Stroke& stroke) {
    std::vector<KeyboardEvent> events;
    Qt::KeyboardModifiers held = Qt::NoModifier;
    for (const ModifierKey& modifier : kModifierKeys) {
        if (stroke.modifiers.testFlag(modifier.modifier)) {
            events.push_back({true, modifier.key, held, QString()});
            held |= modifier.modifier;
        }
    }
    events.push_back({true, stroke.key, stroke.modifiers, stroke.text});
    events.push_back({false, stroke.key, stroke.modifiers, stroke.text});
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
        if (stroke.modifiers.testFlag(it->modifier)) {
            events.push_back({false, it->key, held, QString()});
            held &= ~it->modifier;
        }
    }
    return events;
}

// Types the stroke as the keyboard does: the focus widget's window made active and each event
// of the stroke handed to the window system, which tries the window's shortcuts before the focus
// widget gets a key pressed, then what the event posted run. The window system sends each event
// to the window that has the keyboard's focus when it comes, found again for each: the event
// before may have closed the window it went to (a push button clicks when Space is let go, and
// Cancel closes its window, before its modifiers are let go) or moved the focus to another
// window. The first goes to the focus widget's window, whose activation may still be on its way;
// an event that comes while no window has the focus goes to that window while it lives. No
// window is held across a delivery, which may delete it.
inline void Type(QWidget& focus, const Stroke& stroke) {
    Focus(focus);
    const QPointer<QWindow> typedIn = focus.window()->windowHandle();
    bool first = true;
    for (const KeyboardEvent& event : EventsOf(stroke)) {
        QWindow* window = first ? nullptr : QGuiApplication::focusWindow();
        if (window == nullptr) {
            window = typedIn.data();
        }
        first = false;
        if (window != nullptr) {
            QTest::simulateEvent(window, event.press, event.key, event.held, event.text, false);
        }
    }
}

// --- What a key may not do --------------------------------------------------------------------

// Whether the widget is a field of text, which takes the editing keys (Ctrl+Z, Ctrl+C, Ctrl+A,
// Delete...) for its own text before the window's shortcuts see them.
inline bool IsTextField(const QWidget* widget) {
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           (combo != nullptr && combo->isEditable());
}

// Whether the focus widget asks for the key itself, before the shortcuts.
inline bool TakesTheKeyItself(QWidget& focus, const Stroke& stroke) {
    QKeyEvent probe(QEvent::ShortcutOverride, stroke.key, stroke.modifiers, stroke.text);
    probe.ignore();
    QApplication::sendEvent(&focus, &probe);
    return probe.isAccepted();
}

// The commands the stroke is the shortcut of, in the frames around the focus widget (its
// document window's and its window's own), enabled at this moment: the key is to run one of
// them. Each is watched while this lives.
class BoundCommands {
public:
    BoundCommands(QWidget& focus, const Stroke& stroke) {
        const QKeySequence pressed(QKeyCombination(stroke.modifiers, stroke.key));
        for (QAction* action : focus.window()->findChildren<QAction*>()) {
            const std::optional<platform::qt::CommandId> id = platform::qt::CommandOf(*action);
            auto* commands = dynamic_cast<platform::qt::CommandActions*>(action->parent());
            if (!id || commands == nullptr || !action->shortcuts().contains(pressed) ||
                !AroundTheFocus(*action, focus) || !commands->StateOf(*id).enabled) {
                continue;
            }
            names_ += (names_.empty() ? "" : ", ") + action->text().remove('&').toStdString();
            watched_.push_back(
                QObject::connect(action, &QAction::triggered, [ran = ran_] { *ran = true; }));
        }
    }
    ~BoundCommands() {
        for (const QMetaObject::Connection& connection : watched_) {
            QObject::disconnect(connection);
        }
    }
    BoundCommands(const BoundCommands&) = delete;
    BoundCommands& operator=(const BoundCommands&) = delete;

    bool Any() const { return !watched_.empty(); }
    bool Ran() const { return *ran_; }
    // The commands as their menu items name them.
    const std::string& Names() const { return names_; }

private:
    // Whether the action belongs to a frame the focus widget is in.
    static bool AroundTheFocus(const QAction& action, const QWidget& focus) {
        for (const QObject* object : action.associatedObjects()) {
            const auto* frame = qobject_cast<const QWidget*>(object);
            if (frame != nullptr && frame->isVisible() &&
                (frame == &focus || frame->isAncestorOf(&focus))) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<bool> ran_ = std::make_shared<bool>(false);
    std::vector<QMetaObject::Connection> watched_;
    std::string names_;
};

// Counts the keys that reach a widget (or a widget inside it) while this lives.
class ReceivedKeys final : public QObject {
public:
    ReceivedKeys(QWidget& widget, int& count) : widget_(&widget), count_(count) {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            watched->isWidgetType() && !widget_.isNull() &&
            (watched == widget_.data() || widget_->isAncestorOf(static_cast<QWidget*>(watched)))) {
            ++count_;
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    int& count_;
};

// The files below some folders, each with its size and time of change.
using FileStamps = std::map<std::string, std::pair<std::uintmax_t, qint64>>;

inline FileStamps StampsBelow(const std::vector<std::string>& paths) {
    FileStamps stamps;
    for (const std::string& path : paths) {
        std::error_code error;
        if (fs::is_regular_file(path, error)) {
            const QFileInfo info(QString::fromStdString(path));
            stamps[path] = {static_cast<std::uintmax_t>(info.size()),
                            info.lastModified().toMSecsSinceEpoch()};
            continue;
        }
        for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error)) {
                const QFileInfo info(QString::fromStdString(it->path().string()));
                stamps[it->path().string()] = {static_cast<std::uintmax_t>(info.size()),
                                               info.lastModified().toMSecsSinceEpoch()};
            }
        }
    }
    return stamps;
}

// The names of the files that are new or changed.
inline std::string Written(const FileStamps& before, const FileStamps& after) {
    std::string written;
    for (const auto& [path, stamp] : after) {
        const auto it = before.find(path);
        if (it == before.end() || it->second != stamp) {
            written += (written.empty() ? "" : ", ") + fs::path(path).filename().string();
        }
    }
    return written;
}

// What the project holds of its reads and contigs: what a save writes into it.
inline std::string ProjectContents(const CKySeqProject& project) {
    std::string contents;
    for (const auto& read : *project.GetFragmentList()) {
        contents += read->m_name + '\n' + read->m_sequence + '\n';
    }
    std::vector<const CObTree*> nodes = {project.GetAssemblyTree()};
    while (!nodes.empty()) {
        const auto* node = static_cast<const CAssemblyTree*>(nodes.back());
        nodes.pop_back();
        if (node == nullptr) {
            continue;
        }
        if (const auto* contigs = node->GetContigList()) {
            for (const auto& contig : *contigs) {
                contents += contig->m_name + '\n' + contig->m_consensus + '\n';
            }
        }
        for (const auto& child : node->GetChildren()) {
            nodes.push_back(child.get());
        }
    }
    return contents;
}

// --- The sweep --------------------------------------------------------------------------------

// A window the sweep visits, as the sweep finds it, opens it again when a key closed it and
// brings it back to the layout its sweep began in.
struct SweptWindow {
    std::string name;
    std::function<QWidget*()> find;
    std::function<QWidget*()> reopen;
    std::function<void(QWidget&)> reset = [](QWidget&) {};
    // The keys that may close the window, typed into a pane (a button or not); the others'
    // closing is a fault.
    std::function<bool(const Stroke&, bool onButton)> mayClose = [](const Stroke&, bool) {
        return false;
    };
    // The keys that may hide the pane they are typed into (Show Maximized restoring a layout).
    std::function<bool(const Stroke&)> mayHide = [](const Stroke&) { return false; };
    // A document window, or a window of one: edits reach the project only with Save (Ctrl+S).
    bool document = false;
    // Checks, after the keys of each pane, that the window still takes a letter where its user
    // types one.
    std::function<void(QWidget&)> takesALetter = [](QWidget&) {};
    // Whether the document window holds nothing left to edit (the keys deleted every base,
    // with Ctrl+A and Delete): the sweep then saves nothing, so that what it types into next
    // (after Close, the window opened again) has bases, and before the check of a letter the
    // window is closed without saving and opened again.
    std::function<bool(QWidget&)> holdsNothing = [](QWidget&) { return false; };
    // Watches each key typed into a pane: made before the key, it gives the check run after it
    // while the window is open, which names what the key did wrong (nothing when all is well).
    std::function<std::function<std::string()>(QWidget& window, QWidget& pane, const Stroke&)>
        watchKey = {};
    // The panes the keys go into, when not every pane of the window.
    std::function<bool(QWidget& window, QWidget& pane)> onlyIn = {};
};

// A pane of a window: the class of its widget and its place among the widgets of that class,
// which name the same pane again in a window opened anew.
struct PaneId {
    std::string className;
    int index = 0;
};

// The widgets of the window (a top-level window, or a document window in the main frame) that
// take the focus, shown or not, without those of the windows it owns.
inline std::vector<QWidget*> FocusWidgets(QWidget& window) {
    std::vector<QWidget*> widgets;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->window() == window.window()) {
            widgets.push_back(widget);
        }
    }
    return widgets;
}

// The panes the window shows.
inline std::vector<PaneId> PanesOf(QWidget& window) {
    std::vector<PaneId> panes;
    std::map<std::string, int> counts;
    for (QWidget* widget : FocusWidgets(window)) {
        const std::string name = widget->metaObject()->className();
        const int index = counts[name]++;
        if (widget->isVisible()) {
            panes.push_back({name, index});
        }
    }
    return panes;
}

// Brings the widget's page to the front of every stack of pages (the tabs of a layout) that
// holds it.
inline void Reveal(QWidget& widget) {
    for (QWidget* page = &widget; page != nullptr && !page->isWindow();
         page = page->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget())) {
            stack->setCurrentWidget(page);
        }
    }
}

// The pane, shown (its tab brought to the front); null when the window does not show it.
inline QWidget* FindPane(QWidget& window, const PaneId& pane) {
    int index = 0;
    for (QWidget* widget : FocusWidgets(window)) {
        if (pane.className == widget->metaObject()->className() && index++ == pane.index) {
            if (!widget->isVisible()) {
                Reveal(*widget);
            }
            return widget->isVisible() ? widget : nullptr;
        }
    }
    return nullptr;
}

// The edit question of a contig's or a read's window. The sweep leaves it to the test's fixture,
// which answers it as a user who goes on editing does, so that the keys after it still edit.
inline bool IsEditQuestion(const QWidget& modal) {
    return dynamic_cast<const baserow::CObjectMakeReadOnlyDlg*>(&modal) != nullptr;
}

// Closes a modal window as the Escape key does, or with its close when Escape leaves it open
// (a message box without an Escape button).
inline void Escape(QWidget& modal) {
    QPointer<QWidget> open = &modal;
    QTest::keyClick(&modal, Qt::Key_Escape);
    if (!open.isNull() && open->isVisible()) {
        open->close();
    }
}

// Closes a document window, its edits dropped.
inline void CloseWithoutSaving(QWidget& window) {
    test_support::MessageBoxAnswer drop(QMessageBox::No);
    if (auto* read = dynamic_cast<fragwin::CFragmentFrame*>(&window)) {
        read->Actions().Run(cmd::kFileClose);
    } else if (auto* contig = dynamic_cast<CContigFrame*>(&window)) {
        contig->Actions().Run(cmd::kFileClose);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types the keys into the panes of windows and collects what each key did that it may not.
class KeySweeper {
public:
    // `watched`: the files and folders that hold the user's work.
    KeySweeper(app::SequenceApp& application, std::function<std::vector<std::string>()> watched)
        : application_(application), watched_(std::move(watched)) {
        // The menus that keys open close again, while the keys are typed.
        popups_.setInterval(5);
        QObject::connect(&popups_, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
            }
        });
    }

    // Every key in every pane the window shows; the number of keys typed.
    int Sweep(SweptWindow& swept) {
        const ClosingMenus closing(popups_);
        QWidget* window = swept.find();
        if (window == nullptr) {
            Fault(swept.name + " is not open");
            return 0;
        }
        int typed = 0;
        std::vector<PaneId> panes = PanesOf(*window);
        if (swept.onlyIn) {
            std::erase_if(panes, [&swept, window](const PaneId& pane) {
                QWidget* shown = FindPane(*window, pane);
                return shown == nullptr || !swept.onlyIn(*window, *shown);
            });
        }
        for (const PaneId& pane : panes) {
            const std::string where =
                swept.name + ", " + pane.className + " " + std::to_string(pane.index);
            for (const Stroke& stroke : strokes_) {
                QWidget* widget = Ready(swept, pane, where);
                if (widget == nullptr) {
                    break;  // not shown in the window opened again: the key that hid it is named
                }
                if (stroke.Is(Qt::ControlModifier, Qt::Key_S) &&
                    swept.holdsNothing(*swept.find())) {
                    continue;
                }
                if (TakesNoKeys(*widget, where)) {
                    continue;
                }
                Target target{swept.find,     swept.mayClose, swept.mayHide,
                              swept.document, nullptr,        swept.watchKey};
                TypeAndCheck(target, *widget, stroke, where);
                ++typed;
            }
            CheckReceived(where);
            QWidget* after = swept.find() != nullptr ? swept.find() : swept.reopen();
            if (after != nullptr && swept.holdsNothing(*after)) {
                CloseWithoutSaving(*after);
                after = swept.reopen();
            }
            if (after != nullptr) {
                SCOPED_TRACE("after the keys in " + where);
                swept.takesALetter(*after);
            }
        }
        return typed;
    }

    // Every key in every pane of the modal dialog that `open` runs (its command), opened again
    // after each key that closed it. Any key may close a dialog; a file written means a save
    // only when the key accepted the dialog. `prepare` readies the dialog each time it opens;
    // `takesALetter` checks, before it is closed, that it still takes a letter; `leadsTo`
    // answers a modal window on the way to the dialog (the print dialog before a print's
    // progress), saying whether it was one.
    int SweepModal(const std::string& name, const std::function<void()>& open,
                   const std::function<void(QDialog&)>& prepare = {},
                   const std::function<void(QDialog&)>& takesALetter = {},
                   const std::function<bool(QWidget&)>& leadsTo = {}) {
        const ClosingMenus closing(popups_);
        std::vector<PaneId> panes;
        bool opened = false;
        std::size_t pane = 0;
        std::size_t next = 0;
        int typed = 0;
        while (!opened || pane < panes.size()) {
            bool shown = false;
            test_support::ModalAnswer answer([&](QWidget& modal) {
                if (!shown && leadsTo && leadsTo(modal)) {
                    return;
                }
                auto* dialog = qobject_cast<QDialog*>(&modal);
                if (dialog == nullptr || shown) {
                    Escape(modal);
                    return;
                }
                shown = true;
                if (prepare) {
                    prepare(*dialog);
                }
                if (!opened) {
                    panes = PanesOf(*dialog);
                    opened = true;
                }
                QPointer<QDialog> shownDialog = dialog;
                const Target target{[shownDialog]() -> QWidget* { return shownDialog.data(); },
                                    [](const Stroke&, bool) { return true; },
                                    [](const Stroke&) { return false; },
                                    true,
                                    dialog,
                                    {}};
                while (pane < panes.size() && !shownDialog.isNull() && shownDialog->isVisible()) {
                    const std::string where = name + ", " + panes[pane].className + " " +
                                              std::to_string(panes[pane].index);
                    QWidget* widget = FindPane(*dialog, panes[pane]);
                    if (widget == nullptr || next == strokes_.size()) {
                        CheckReceived(where);
                        ++pane;
                        next = 0;
                        continue;
                    }
                    if (TakesNoKeys(*widget, where)) {
                        ++next;
                        continue;
                    }
                    TypeAndCheck(target, *widget, strokes_[next++], where);
                    ++typed;
                }
                if (!shownDialog.isNull() && shownDialog->isVisible()) {
                    if (takesALetter) {
                        SCOPED_TRACE("after the keys in " + name);
                        takesALetter(*shownDialog);
                    }
                    Escape(*shownDialog);
                }
            });
            open();
            if (!shown) {
                Fault(name + " did not open");
                break;
            }
        }
        return typed;
    }

    // The faults found, one line each, the same fault once.
    const std::vector<std::string>& Faults() const { return faults_; }
    // The panes typed into so far, each once.
    std::size_t PanesTyped() const { return keysReceived_.size(); }
    // The panes that were disabled when their keys came, which no key reaches (a button whose
    // command cannot run then), each with what it shows.
    const std::map<std::string, std::string>& PanesDisabled() const { return disabled_; }

    void Fault(const std::string& fault) {
        if (std::find(faults_.begin(), faults_.end(), fault) == faults_.end()) {
            faults_.push_back(fault);
        }
    }

private:
    // Runs the timer that closes menus while it lives.
    class ClosingMenus {
    public:
        explicit ClosingMenus(QTimer& timer) : timer_(timer) { timer_.start(); }
        ~ClosingMenus() { timer_.stop(); }
        ClosingMenus(const ClosingMenus&) = delete;
        ClosingMenus& operator=(const ClosingMenus&) = delete;

    private:
        QTimer& timer_;
    };

    // Where a key goes: its window (null once closed), the keys that may close it, whether it
    // belongs to a document window, the modal dialog being swept, which stays open, and the
    // window's own watch of each key.
    struct Target {
        std::function<QWidget*()> window;
        std::function<bool(const Stroke&, bool onButton)> mayClose;
        std::function<bool(const Stroke&)> mayHide;
        bool document;
        QWidget* sweptModal;
        std::function<std::function<std::string()>(QWidget&, QWidget&, const Stroke&)> watchKey;
    };

    // What a pane shows its user, and whether it takes input.
    static std::string Describe(const QWidget& widget) {
        QString said;
        if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            said = button->text();
        }
        if (said.isEmpty()) {
            said = widget.toolTip();
        }
        if (said.isEmpty()) {
            said = widget.objectName();
        }
        return "\"" + said.toStdString() + "\"" + (widget.isEnabled() ? "" : ", disabled");
    }

    // Whether the pane is disabled now: it takes neither the focus nor keys, so none is typed
    // into it; it is named among the panes disabled.
    bool TakesNoKeys(const QWidget& widget, const std::string& where) {
        if (widget.isEnabled()) {
            return false;
        }
        disabled_.emplace(where, Describe(widget));
        return true;
    }

    // A pane the sweep typed keys into must have received them: keys that went elsewhere tell
    // nothing of the pane.
    void CheckReceived(const std::string& where) {
        const auto it = keysReceived_.find(where);
        if (it != keysReceived_.end() && it->second == 0) {
            Fault(where + " (" + panesTyped_[where] + "): received none of the keys typed into it");
        }
    }

    // The pane, with its window open again (a key closed it) and its layout as the sweep
    // began; null when the window does not show it.
    QWidget* Ready(SweptWindow& swept, const PaneId& pane, const std::string& where) {
        QWidget* window = swept.find();
        if (window == nullptr) {
            window = swept.reopen();
        }
        if (window == nullptr) {
            Fault(where + ": the window did not open again");
            return nullptr;
        }
        swept.reset(*window);
        return FindPane(*window, pane);
    }

    void TypeAndCheck(const Target& target, QWidget& widget, const Stroke& stroke,
                      const std::string& where) {
        const std::string key = stroke.Name();
        const std::vector<std::string> watched = watched_();
        const FileStamps filesBefore = StampsBelow(watched);
        const std::string projectBefore = ProjectContents(*application_.GetProject());
        QPointer<QWidget> window = target.window();
        QPointer<QWidget> pane = &widget;
        const bool onButton = qobject_cast<QAbstractButton*>(&widget) != nullptr;
        Focus(widget);
        QWidget* focus =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &widget;
        const bool textKey = IsTextField(focus) && TakesTheKeyItself(*focus, stroke);
        const BoundCommands bound(*focus, stroke);
        const std::function<std::string()> afterKey = target.watchKey && window != nullptr
                                                          ? target.watchKey(*window, widget, stroke)
                                                          : std::function<std::string()>();
        {
            // Questions and dialogs a key opens with their own loop close as Escape closes
            // them, but for the edit question.
            QWidget* swept = target.sweptModal;
            test_support::ModalAnswer escape([swept](QWidget& modal) {
                if (&modal != swept && !IsEditQuestion(modal)) {
                    Escape(modal);
                }
            });
            const ReceivedKeys received(widget, keysReceived_[where]);
            panesTyped_[where] = Describe(widget);
            Type(widget, stroke);
        }
        if (bound.Any() && !bound.Ran() && !textKey) {
            Fault(where + ": " + key + " did not run its command (" + bound.Names() + ")");
        }
        if (QWidget* modal = QApplication::activeModalWidget();
            modal != nullptr && modal != target.sweptModal) {
            Fault(where + ": " + key + " left \"" + modal->windowTitle().toStdString() + "\" open");
            Escape(*modal);
        }
        const auto* dialog = qobject_cast<const QDialog*>(target.sweptModal);
        const bool accepted = dialog != nullptr && window.isNull() == false &&
                              !window->isVisible() && dialog->result() == QDialog::Accepted;
        const std::string written = Written(filesBefore, StampsBelow(watched));
        if (!written.empty() && !accepted) {
            Fault(where + ": " + key + " wrote " + written + " without the user saving");
        }
        if (target.document && !stroke.Is(Qt::ControlModifier, Qt::Key_S) &&
            ProjectContents(*application_.GetProject()) != projectBefore) {
            Fault(where + ": " + key + " saved edits into the project without the user saving");
        }
        if (window.isNull() || !window->isVisible()) {
            if (!target.mayClose(stroke, onButton)) {
                Fault(where + ": " + key + " closed the window");
            }
        } else if ((pane.isNull() || !pane->isVisible()) && !target.mayHide(stroke)) {
            Fault(where + ": " + key + " hid the pane");
        }
        if (!window.isNull() && window->isVisible() && afterKey) {
            if (const std::string wrong = afterKey(); !wrong.empty()) {
                Fault(where + ": " + key + " " + wrong);
            }
        }
    }

    app::SequenceApp& application_;
    std::function<std::vector<std::string>()> watched_;
    const std::vector<Stroke> strokes_ = Strokes();
    std::vector<std::string> faults_;
    // The keys each pane typed into received, and what the pane is, by the pane's name.
    std::map<std::string, int> keysReceived_;
    std::map<std::string, std::string> panesTyped_;
    std::map<std::string, std::string> disabled_;
    QTimer popups_;
};

}  // namespace key_sweep
