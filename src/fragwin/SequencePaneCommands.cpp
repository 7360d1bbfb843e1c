/*
 * Connects the Sequence pane's own commands to a SequencePaneCommandView. Registration gives the
 * command target handlers that carry out a command and, for many of them, update handlers that
 * enable, check or word it. The handlers hold the pane by reference, so the pane must exist
 * whenever the target calls them. Fonts, styles and colours go to the viewer's attributes, bases
 * go through the pane's cut and paste, and the picture copy goes to the clipboard or a file.
 * Failed pastes and copies are shown to the user with their reason.
 */
#include "fragwin/SequencePaneCommands.h"

#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <array>
#include <limits>
#include <memory>
#include <optional>

#include "app/api/CommandIds.h"
#include "app/api/PaneToolBar.h"
#include "app/api/TWDialog.h"
#include "fragwin/model/FragmentDoc.h"
#include "platform/NumberText.h"
#include "platform/qt/Commands.h"
#include "platform/qt/FontFamilies.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/RibbonWidthDialog.h"
#include "seqviewer/model/PropRanges.h"
#include "uikit/CameraDlg.h"
#include "uikit/model/FileDialog.h"

using app::TwMessageBox;

using uikit::CCameraDlg;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::SplitFileDialogFilter;

namespace fragwin {

namespace cmd = app::cmd;
using platform::qt::CommandState;
using platform::qt::CommandTarget;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;

namespace {

// Colours the pane gives ranges are palette-relative.
constexpr COLORREF kPaletteRelative = 0x02000000;
// A font size the size box applies must exceed this.
constexpr int kSmallestFontSize = 5;
// The colour menu's swatches.
constexpr int kSwatchSize = 10;
// The file types the picture copy writes.
constexpr const char* kCameraFilter =
    "Rich text format file (*.rtf)|*.rtf|Text file (*.txt)|*.txt||";

// The order of the entries is the order of the colour menu. Lookup goes by id, so an entry may
// move without changing which colour its command gives.
constexpr std::array<SequencePaneColour, 16> kColours = {{
    {cmd::kColourBlack, RGB(0, 0, 0), "Black"},
    {cmd::kColourGray50, RGB(92, 92, 92), "Gray-50%"},
    {cmd::kColourDarkRed, RGB(128, 0, 0), "Dark Red"},
    {cmd::kColourDarkYellow, RGB(128, 128, 0), "Dark Yellow"},
    {cmd::kColourGreen, RGB(0, 128, 0), "Green"},
    {cmd::kColourTeal, RGB(0, 128, 128), "Teal"},
    {cmd::kColourDarkBlue, RGB(0, 0, 128), "Dark Blue"},
    {cmd::kColourViolet, RGB(128, 0, 128), "Violet"},
    {cmd::kColourWhite, RGB(255, 255, 255), "Whilte"},
    {cmd::kColourGray25, RGB(128, 128, 128), "Gray-25%"},
    {cmd::kColourRed, RGB(255, 0, 0), "Red"},
    {cmd::kColourYellow, RGB(255, 255, 0), "Yellow"},
    {cmd::kColourBrightGreen, RGB(0, 255, 0), "Bright green"},
    {cmd::kColourTurquoise, RGB(0, 255, 255), "Tuquoise"},
    {cmd::kColourBlue, RGB(0, 0, 255), "Blue"},
    {cmd::kColourPink, RGB(255, 0, 255), "Pink"},
}};

// What the font boxes show now, so that they are written only when the caret's font changes.
struct ShownFont {
    std::optional<std::optional<std::string>> face;  // outer empty: nothing shown yet
    std::optional<int> size;
};

void WarnInPane(SequencePaneCommandView& pane, const std::string& text) {
    const platform::MessageBoxType type{platform::MessageButtons::Ok,
                                        platform::MessageIcon::Exclamation, 0};
    TwMessageBox(pane.Frames(), pane.Widget(), text, type);
}

QComboBox* PaneBox(const SequencePaneCommandView& pane, cmd::Id id) {
    // The result is null without a toolbar, so callers must test it before they use the box.
    return pane.PaneToolBar() != nullptr ? pane.PaneToolBar()->FindCombo(id) : nullptr;
}

// The name box's entry of a face: the face's own, else that of the family it is drawn in.
int FontEntry(const QComboBox& box, const QString& face) {
    const int own = box.findText(platform::qt::FamilyName(face));
    // findText gives -1 when neither name is in the box, and setCurrentIndex(-1) then leaves the
    // box without a chosen entry.
    return own >= 0 ? own : box.findText(platform::qt::DrawnFamilyName(face));
}

QString BasesText(const char* verb, const SymbolRange& range) {
    // Positions count from 0 inside the program and from 1 in the texts, so the range 0..9 reads
    // "from 1 bp to 10 bp".
    return QStringLiteral("%1 sequence from %2 bp to %3 bp")
        .arg(QString::fromUtf8(verb))
        .arg(range.first + 1)
        .arg(range.last + 1);
}

void RegisterBlocksCommand(CommandTarget& target, SequencePaneCommandView& pane) {
    target.OnCommand(cmd::kSetNumberOfBlocks, [&pane] {
        SequenceViewer::CGetSequenceRibbonWidthDialog dialog(pane.BlocksPerLine(), pane.Widget());
        // The pane is left as it is unless the dialog is accepted, and SetBlocksPerLine raises a
        // number below 1 to 1.
        if (dialog.exec() == QDialog::Accepted) {
            pane.SetBlocksPerLine(dialog.BlocksPerLine());
        }
    });
}

void RegisterFontBoxes(CommandTarget& target, SequencePaneCommandView& pane) {
    // The state is shared because both update handlers use it and go on running after this
    // function has returned.
    auto shown = std::make_shared<ShownFont>();
    // A new choice in the name box: its text becomes the selection's face.
    target.OnCommand(cmd::kFontNameCombo, [&pane] {
        QComboBox* box = PaneBox(pane, cmd::kFontNameCombo);
        if (box == nullptr) {
            return;
        }
        const std::string face = box->currentText().toStdString();
        // The focus goes back to the viewer even when the box is empty, so that the next keys
        // reach the sequence and not the box.
        pane.Viewer()->setFocus();
        if (!face.empty()) {
            pane.Viewer()->Attributes().SetSelectionFontName(face);
        }
    });
    target.OnUpdate(cmd::kFontNameCombo, [&pane, shown](CommandState& state) {
        state.enabled = pane.IsFormattingMode();
        QComboBox* box = PaneBox(pane, cmd::kFontNameCombo);
        if (box == nullptr) {
            return;
        }
        std::optional<std::string> face = pane.Viewer()->Attributes().GetFontNameString();
        if (shown->face == face) {
            return;
        }
        // Setting the index makes the box emit its change signals. They are blocked here so that
        // merely showing the caret's font cannot be taken for a choice by the user and applied to
        // the selection.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(face ? FontEntry(*box, QString::fromStdString(*face)) : -1);
        shown->face = std::move(face);
    });
    // A new choice or Enter in the size box: its number becomes the selection's size.
    target.OnCommand(cmd::kFontSizeCombo, [&pane] {
        QComboBox* box = PaneBox(pane, cmd::kFontSizeCombo);
        if (box == nullptr) {
            return;
        }
        const std::string text = box->currentText().toStdString();
        const platform::NumberPrefix number = platform::ReadNumber(text);
        pane.Viewer()->setFocus();
        // The text must begin with a number that could be read and that exceeds the limit: 5 is
        // refused and 6 is applied. The upper bound keeps the cast to int within range. A refused
        // text changes nothing.
        if (number.length != 0 && number.inRange && number.value > kSmallestFontSize &&
            number.value < std::numeric_limits<int>::max()) {
            pane.Viewer()->Attributes().SetSelectionFontSize(static_cast<int>(number.value));
        }
    });
    target.OnUpdate(cmd::kFontSizeCombo, [&pane, shown](CommandState& state) {
        state.enabled = pane.IsFormattingMode();
        QComboBox* box = PaneBox(pane, cmd::kFontSizeCombo);
        if (box == nullptr) {
            return;
        }
        // The size is compared with the one last written, so a text the user is typing is not
        // overwritten at each update while the size at the caret stays the same.
        const int size = pane.Viewer()->Attributes().GetFontSize();
        if (shown->size == size) {
            return;
        }
        const QSignalBlocker quiet(box);
        // A negative size is no size to show, so the box is emptied; remembering it below keeps
        // the box from being emptied again at the next update.
        box->setEditText(size < 0 ? QString() : QString::number(size));
        shown->size = size;
    });
}

// The font dialog starts with the look of the selection (of the caret's base without one)
// when its face is not mixed; on OK face, size and styles go to the selection.
void FormatSelection(SequencePaneCommandView& pane) {
    SequenceViewer::CFragMolSeqManager& viewer = *pane.Viewer();
    QFontDialog dialog(pane.Widget());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (const std::optional<std::string> face = viewer.Attributes().GetFontNameString()) {
        QFont font(QString::fromStdString(*face));
        // QFont accepts only point sizes above zero, so without a usable size the font keeps its
        // default one.
        if (viewer.Attributes().GetFontSize() > 0) {
            font.setPointSize(viewer.Attributes().GetFontSize());
        }
        font.setBold(viewer.Attributes().GetFontMask(SequenceViewer::kStyleBold));
        font.setItalic(viewer.Attributes().GetFontMask(SequenceViewer::kStyleItalic));
        font.setUnderline(viewer.Attributes().GetFontMask(SequenceViewer::kStyleUnderline));
        dialog.setCurrentFont(font);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QFont chosen = dialog.selectedFont();
    SequenceViewer::FontDescription description;
    description.face = platform::qt::FamilyName(chosen.family()).toStdString();
    description.size = chosen.pointSize();
    // QFont reports -1 as the point size of a font measured in pixels; such a size is marked as
    // not valid.
    description.sizeValid = chosen.pointSize() > 0;
    description.style = (chosen.bold() ? SequenceViewer::kStyleBold : 0) |
                        (chosen.italic() ? SequenceViewer::kStyleItalic : 0) |
                        (chosen.underline() ? SequenceViewer::kStyleUnderline : 0);
    // The style is marked valid even when it is 0, because a plain font is a choice too and
    // differs from leaving the styles open.
    description.styleValid = true;
    viewer.Attributes().SetSelectionFont(description);
}

QIcon Swatch(COLORREF colour) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    QPainter painter(&pixmap);
    // An outline drawn with a one-pixel pen covers one pixel more than the given width and height,
    // so 9 by 9 reaches the edges of the 10 by 10 swatch.
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(pixmap);
}

// The colour menu under the Color button of the pane toolbar (at the mouse without one).
void ShowColourMenu(SequencePaneCommandView& pane) {
    QMenu menu(pane.Widget());
    for (const SequencePaneColour& entry : kColours) {
        QAction* action = menu.addAction(Swatch(entry.colour), QString::fromUtf8(entry.text));
        // The id travels with the action, so the choice can be matched to its table entry after
        // the menu has closed.
        action->setData(entry.id);
    }
    std::optional<QRect> button;
    if (pane.PaneToolBar() != nullptr) {
        button = pane.PaneToolBar()->ColorButtonRect();
    }
    const QAction* chosen = menu.exec(button ? button->bottomLeft() : QCursor::pos());
    // exec returns null when the menu is closed without a choice, and the selection then keeps its
    // colour.
    if (chosen != nullptr) {
        ApplySequencePaneColour(pane, chosen->data().toUInt());
    }
}

void RegisterFormatCommands(CommandTarget& target, SequencePaneCommandView& pane) {
    target.OnCommand(cmd::kFormattingMode, [&pane] { pane.ToggleFormattingMode(); });
    target.OnUpdate(cmd::kFormattingMode,
                    [&pane](CommandState& state) { state.checked = pane.IsFormattingMode(); });
    const std::pair<cmd::Id, int> styles[] = {
        {cmd::kFontBold, SequenceViewer::kStyleBold},
        {cmd::kFontItalic, SequenceViewer::kStyleItalic},
        {cmd::kFontUnderline, SequenceViewer::kStyleUnderline}};
    for (const auto& [id, bit] : styles) {
        // The bit is copied into each handler, because the loop's own variables are gone by the
        // time a command runs.
        target.OnCommand(id, [&pane, bit = bit] { pane.ToggleStyle(bit); });
        target.OnUpdate(id, [&pane, bit = bit](CommandState& state) {
            state.enabled = pane.IsFormattingMode();
            // ToggleStyle reads the same mask, so a style shown as checked is one that the next
            // click turns off.
            state.checked = pane.Viewer()->Attributes().GetFontMask(bit);
        });
    }
    const auto inFormattingMode = [&pane](CommandState& state) {
        state.enabled = pane.IsFormattingMode();
    };
    target.OnCommand(cmd::kFormatSelection, [&pane] { FormatSelection(pane); });
    target.OnUpdate(cmd::kFormatSelection, inFormattingMode);
    target.OnCommand(cmd::kFontColor, [&pane] { ShowColourMenu(pane); });
    target.OnUpdate(cmd::kFontColor, inFormattingMode);
    // The result of the lookup is not used: an id within the range that has no table entry changes
    // nothing.
    target.OnCommandRange(
        cmd::kColourBlack, cmd::kColourTurquoise,
        [&pane](platform::qt::CommandId id) { ApplySequencePaneColour(pane, id); });
    RegisterFontBoxes(target, pane);
}

void RegisterEditCommands(CommandTarget& target, SequencePaneCommandView& pane) {
    target.OnCommand(cmd::kEditCut, [&pane] {
        // The state is tested again when the command runs, since CutSelection itself checks for a
        // selection but not whether the document may be edited.
        if (pane.CanCut()) {
            pane.CutSelection();
        }
    });
    target.OnUpdate(cmd::kEditCut, [&pane](CommandState& state) {
        state.enabled = pane.CanCut();
        // CanCut holds only with a selection, so the selection can be dereferenced in the enabled
        // case; otherwise the plain text is shown.
        state.text =
            state.enabled ? BasesText("Cu&t", *pane.GetSelection()) : QStringLiteral("Cu&t");
    });
    target.OnCommand(cmd::kEditPaste, [&pane] {
        const QString text = QGuiApplication::clipboard()->text();
        // The same two conditions enable the command below, but they are checked again here
        // because the clipboard may have changed since the last update.
        if (text.isEmpty() || !pane.Document().IsEditable()) {
            return;
        }
        if (const platform::Status pasted = pane.PasteSequenceText(text.toStdString()); !pasted) {
            WarnInPane(pane, pasted.reason());
        }
    });
    target.OnUpdate(cmd::kEditPaste, [&pane](CommandState& state) {
        state.enabled =
            pane.Document().IsEditable() && !QGuiApplication::clipboard()->text().isEmpty();
        // The position is shown counting from 1, so a paste before the first base, position 0,
        // reads "at 1 bp".
        state.text = state.enabled
                         ? QStringLiteral("&Paste sequence at %1 bp").arg(pane.PastePosition() + 1)
                         : QStringLiteral("&Paste");
    });
}

// The picture copy: the selection or everything, as text and RTF on the clipboard or into an
// RTF or text file.
void RunCamera(SequencePaneCommandView& pane) {
    const bool hasSelection = pane.GetSelection().has_value();
    // The starting range is 1 with a selection and 0 without one, the same coding in which
    // m_nRange is read back below.
    CCameraDlg dialog(hasSelection, hasSelection ? 1 : 0, true, pane.Widget(),
                      CCameraDlg::DefaultTemplateId);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const bool selectionOnly = dialog.m_nRange == 1;
    // The status starts as done, so no warning appears when neither the clipboard was chosen nor
    // file dialogs are available.
    platform::Status copied = platform::Done{};
    if (dialog.m_bToClipboard) {
        copied = pane.CopyToClipboard(selectionOnly);
    } else if (FileDialogService* files = pane.Files()) {
        FileDialogRequest request;
        request.mode = FileDialogRequest::save;
        request.filter = kCameraFilter;
        request.entries = SplitFileDialogFilter(request.filter);
        // The suffixes follow the order of the filter's entries, rtf before txt. They matter
        // beyond the name, because SaveToFile chooses the format by the file's extension.
        request.defaultSuffixes = {"rtf", "txt"};
        request.overwritePrompt = true;
        const std::optional<FileDialogChoice> choice = files->Run(request);
        if (!choice) {
            // Cancelling the file dialog is no failure, so it ends the command without a warning.
            return;
        }
        copied = pane.SaveToFile(choice->path, selectionOnly);
    }
    if (!copied) {
        WarnInPane(pane, copied.reason());
    }
}

void RegisterOutputCommands(CommandTarget& target, SequencePaneCommandView& pane) {
    target.OnCommand(cmd::kTextCamera, [&pane] { RunCamera(pane); });
    // Print and Print Preview are the frame's, which prints the pane's job with the window's
    // printer.
}

}  // namespace

std::span<const SequencePaneColour> SequencePaneColours() {
    return kColours;
}

bool ApplySequencePaneColour(SequencePaneCommandView& pane, platform::qt::CommandId id) {
    for (const SequencePaneColour& entry : kColours) {
        if (entry.id == id) {
            // RGB leaves the top byte of the colour at zero, so the flag can be added without
            // touching the colour itself: red, 0x000000FF, becomes 0x020000FF.
            pane.Viewer()->Attributes().SetSelectionFontColor(entry.colour | kPaletteRelative);
            return true;
        }
    }
    return false;
}

void RegisterSequencePaneOwnCommands(CommandTarget& target, SequencePaneCommandView& pane) {
    RegisterBlocksCommand(target, pane);
    RegisterFormatCommands(target, pane);
    RegisterEditCommands(target, pane);
    RegisterOutputCommands(target, pane);
}

const MenuItemSpec& SequencePaneContextMenu() {
    // The menu is built at the first call and kept, so the returned reference stays valid. Print
    // Preview, Copy and Select All are not registered by the functions above, so another target on
    // the command route has to carry them.
    static const MenuItemSpec menu = Submenu(
        "Dummy", {MenuCommand(cmd::kFilePrintPreview, "Print Pre&view"), MenuSeparator(),
                  MenuCommand(cmd::kTextCamera, "Ca&mera..."), MenuCommand(cmd::kEditCut, "Cu&t"),
                  MenuCommand(cmd::kEditCopy, "&Copy"), MenuCommand(cmd::kEditPaste, "&Paste"),
                  MenuSeparator(), MenuCommand(cmd::kEditSelectAll, "Select &All")});
    return menu;
}

}  // namespace fragwin
