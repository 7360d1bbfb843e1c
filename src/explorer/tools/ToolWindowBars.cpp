/*
 * Ties buttons to command actions in both directions: a click runs the command, and a change of
 * the action sets the button's enabled and checked state. MakeCommandButton creates the action and
 * its button and binds them; two further functions pass a tool's writes on to the main frame.
 */
#include "explorer/tools/ToolWindowBars.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "app/api/AppShell.h"
#include "app/model/ProjectDocument.h"

using app::ProjectDocument;

namespace explorer {

void BindButton(QAbstractButton* button, QAction* action, platform::qt::CommandActions& actions,
                platform::qt::CommandId id) {
    // `actions` is held by reference and must outlive the button.
    QObject::connect(button, &QAbstractButton::clicked, button, [&actions, id, action, button] {
        actions.Run(id);
        // Qt has already flipped a checkable button when clicked arrives, so it is set back to the
        // action's state in case the command left that unchanged.
        if (button->isCheckable()) {
            button->setChecked(action->isChecked());
        }
    });
    QObject::connect(action, &QAction::changed, button, [action, button] {
        button->setEnabled(action->isEnabled());
        if (button->isCheckable()) {
            button->setChecked(action->isChecked());
        }
    });
}

QAbstractButton* MakeCommandButton(const platform::qt::MenuItemSpec& spec,
                                   platform::qt::CommandActions& actions, QWidget* parent,
                                   bool checkBox) {
    QAction* action = actions.Add(spec.id, QString::fromLatin1(spec.text));
    QAbstractButton* button = nullptr;
    if (checkBox) {
        button = new QCheckBox(action->text(), parent);
    } else {
        button = new QPushButton(action->text(), parent);
    }
    button->setObjectName(QString::number(spec.id));
    BindButton(button, action, actions, spec.id);
    return button;
}

void NotifyFragmentWritten(app::MainFrameHub& hub, std::int32_t key) {
    hub.OnFragmentChanged(key);
}

void NotifyProjectWritten(app::Application& application, app::MainFrameHub& hub) {
    // Without a document only the flag is skipped; the tree notice still goes out.
    if (ProjectDocument* document = application.GetProjectDoc()) {
        document->SetModifiedFlag(true);
    }
    hub.OnProjectTreeChanged(true);
}

}  // namespace explorer
