#pragma once

// Writes a sequence viewer's sequence, or its selection only, as text, RTF or bare symbols: the
// RTF document around the lines its ribbons write, the ribbons in the order of the export's
// passes, and the result into memory, into a file through a safe write, or onto the clipboard
// (text and RTF, or the bare symbols as text). Made for one export over a viewer.

#include <string>

#include "platform/Result.h"

namespace platform::qt {
class WaitCursor;
}

namespace SequenceViewer {

class CLaneWriter;
class CSeqManager;

class ViewerExport {
public:
    // The viewer must outlive the export.
    explicit ViewerExport(CSeqManager& viewer) : viewer_(viewer) {}

    // The export in the format (text 1, RTF 2, bare symbols 3); fails when the selection is
    // asked for and there is none.
    platform::Result<std::string> ToMemory(int format, bool selectionOnly);
    // Writes the export into the file at the path through a safe write: on failure the file is
    // left as it was, and the reason is returned. The wait cursor shows meanwhile.
    platform::Status ToFile(const std::string& path, int format, bool selectionOnly,
                            platform::qt::WaitCursor& wait);
    // Empties the clipboard and puts the text and RTF exports on it; without a selection (when
    // only the selection is asked for) it stays empty. A failure only without a clipboard.
    platform::Status ToClipboard(bool selectionOnly);
    // Empties the clipboard and puts the selection's bare symbols on it as text; without a
    // selection it stays empty and the result says that nothing was copied.
    platform::Status SymbolsToClipboard();
    // Writes the ribbons that hold from..to through the writer.
    bool WriteRibbons(CLaneWriter& writer, int from, int to);

private:
    // Writes the whole export through the writer; false when the selection is asked for and
    // there is none.
    bool Write(CLaneWriter& writer, bool selectionOnly);

    CSeqManager& viewer_;
};

}  // namespace SequenceViewer
