/*
 * Pairs the ids of shared commands with image names in one compile-time table and hands out a view
 * of it.
 */
#include "app/api/CommandImages.h"

#include "app/api/CommandIds.h"

namespace app {

std::span<const platform::qt::CommandImage> SharedCommandImages() {
    using namespace cmd;
    // Static storage keeps the entries alive after the return, since the span only points at them.
    // Two commands may share an image, as kEditFind and kFindOnSequence do.
    static constexpr platform::qt::CommandImage images[] = {
        {kFileSave, "save"},
        {kFileClose, "close-window"},
        {kFilePrint, "print"},
        {kFilePrintPreview, "print-preview"},
        {kFilePrintSetup, "print-setup"},
        {kEditUndo, "undo"},
        {kEditRedo, "redo"},
        {kEditCut, "cut"},
        {kEditCopy, "copy"},
        {kEditPaste, "paste"},
        {kEditDelete, "delete"},
        {kEditSelectAll, "select-all"},
        {kEditFind, "find"},
        {kTextCamera, "camera"},
        {kEditProperties, "edit-object"},
        {kFindOnSequence, "find"},
    };
    return images;
}

}  // namespace app
