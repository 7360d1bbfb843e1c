#pragma once

// The explorer's commands on project objects, each a function of the objects it acts on (the
// routed command's context: context item, list selection, tree selection), the application and
// the window that owns its dialogs and messages. Each answers whether the project changed, so
// that the window refreshes (and, after a deletion, shows the main set). The object command
// group (explorer/ObjectCommandGroup.h) registers them with the enabling rules of
// explorer/model/ObjectRules.h.

#include <QPixmap>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "explorer/model/ExplorerShell.h"
#include "explorer/model/ObjectExchange.h"
#include "explorer/model/ObjectOpening.h"
#include "explorer/model/ObjectRules.h"

class QClipboard;
class QMenu;
class QMimeData;
class QWidget;
namespace explorer {

class ObjectsMimeData;

}  // namespace explorer

namespace app {
class Application;
}

namespace explorer {

// The explorer's questions and messages over the application: Yes/No boxes with the warning
// icon through the program's message box, the open project, a new project through the session.
class ApplicationExplorerShell final : public ExplorerShell {
public:
    ApplicationExplorerShell(app::Application& application, std::function<void()> showMainSet = {});
    CKySeqProject* GetProject() override;
    CKySeqProject* NewProject() override;
    Answer AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    bool ConfirmWindowReach(const WindowReach& reach) override;
    void ShowMessage(const std::string& text) override;
    void ShowMainSet() override;

private:
    app::Application& app_;
    std::function<void()> showMainSet_;
};

// Shows an error message through the program's message box.
void ShowObjectError(app::Application& application, const std::string& text);

// "&Open": opens the window of the context item, else of every selected object (fragments with
// hub code 3, contigs with code 2), one after the other while the progress (may be null) lets
// the open go on; the number of objects handed to the hub.
int OpenObjects(const ObjectCommandContext& context, app::Application& application,
                OpenProgress* progress = nullptr);

// The Edit dialog: true on OK with the edited texts.
using ObjectEditRunner = std::function<bool(ObjectEditText& text, QWidget* parent)>;
// "&Edit...": the context item or the first selected fragment or contig. The open window of the
// object is locked first (a refusal ends the command), the dialog edits name, description and
// comment (the Edit dialog of the fragment and contig windows, which keeps a new name that fails
// the rename rules from its OK); the texts are stored, the windows told of a new name, and an
// open window of the object reloads after its warning; the lock is released whatever the
// dialog's result. True when the object changed. A `runDialog` given in place of the dialog has
// its new name checked as a rename after it (a refusal is shown and nothing is stored).
bool EditObject(const ObjectCommandContext& context, app::Application& application, QWidget* parent,
                const ObjectEditRunner& runDialog = {});

// Ends an in-place label edit of an object in the list (setItem false) or of a set-tree item:
// a refusal is shown (the caller reopens the editor with the text selected); a rename marks
// the project modified and tells the main frame (code 5 contigs, 6 fragments).
LabelEditResult EndObjectLabelEdit(const CObjInfo& object, const char* text, bool setItem,
                                   app::Application& application, QWidget* parent);

// "&Delete from Project": the tree-or-selection objects, after the questions; true when
// something was deleted (the window then shows the main set). `showMainSet` shows the main set
// anew after each object deleted with its assemblies, so that the explorer no longer lists it
// while the next object's question is up.
bool DeleteObjects(const ObjectCommandContext& context, app::Application& application,
                   std::function<void()> showMainSet = {});

// "&Make reverse complement": reverse-complemented copies of the context-or-selection objects
// in the main set before `position` (-1 at the end); true when added.
bool MakeReverseComplement(const ObjectCommandContext& context, std::int32_t position,
                           app::Application& application);

// "P&roperties...": the sheet of the set (mode 0: the context item, else the tree's selection)
// or of the list's selection (mode 1). False when there was nothing to show.
bool ShowObjectProperties(const ObjectCommandContext& context, int mode, int dataKind,
                          app::Application& application, QWidget* frame);

// The data of a copy or a drag: this run's block of the objects, a drop file of them in the
// application's exchange format written when asked for, and the line of text.
std::unique_ptr<ObjectsMimeData> MakeObjectsMimeData(const ObjectExchangeBlock& block,
                                                     app::Application& application);
// The block of a copy: from the tree's context menu the context item alone (its own type and
// name as the set), else the selection with the state's set; nothing (no objects) when neither.
ObjectExchangeBlock MakeCopyBlock(const ObjectCommandContext& context, const ExchangeToken& token,
                                  int dataKind, std::int32_t setType, const std::string& setName);
// "&Copy": places the objects on the clipboard and writes the drop file before it returns;
// false when there was nothing to copy.
bool CopyObjects(const ObjectCommandContext& context, const ExchangeToken& token, int dataKind,
                 std::int32_t setType, const std::string& setName, app::Application& application,
                 QClipboard& clipboard);

// Paste and drop: this run's objects are copied into the main set before `position`; files from
// outside are imported by their content (those that cannot be read are named in one message);
// text from outside is imported as a sequence. True when the project changed.
bool PasteObjects(const QMimeData& data, const ExchangeToken& token, std::int32_t position,
                  app::Application& application);
bool PasteFromClipboard(const QClipboard& clipboard, const ExchangeToken& token,
                        std::int32_t position, app::Application& application);
// Imports the files (by their content); the failures are named in one message. True when at
// least one file was imported.
bool ImportFiles(const std::vector<std::string>& paths, app::Application& application);

// Drags: the objects leave only as copies (the file list is written when a receiver asks for
// it, while the drag's loop runs), the picture (when there is one) under the cursor; the action
// the receiver took.
Qt::DropAction StartObjectDrag(QWidget* source, const ObjectExchangeBlock& block,
                               app::Application& application, const QPixmap& picture = {});
// The action a drop of the data gets in the explorer: a copy of the private block, files or
// text, nothing for anything else.
Qt::DropAction DropActionFor(const QMimeData& data);

// The menu of a drop after a right-button drag: "&Copy Here", a separator and "Cancel" (moving
// is never offered, see IsMoveOffered); each action's data is its command id (app::cmd::kDrop...).
std::unique_ptr<QMenu> MakeDropMenu(QWidget* parent);

}  // namespace explorer
