#pragma once

// Writes a sequence viewer's sequence, or its selection only, as text, RTF or bare symbols: the
// RTF document around the lines its ribbons write, the ribbons in the order of the export's
// passes, and the result into memory, into a file through a safe write, or onto the clipboard
// (text and RTF, or the bare symbols as text). Made for one export over a viewer, which hands
// itself as the export's ExportHost.

#include <cstdint>
#include <string>

#include "platform/Result.h"

namespace platform::qt {
class WaitCursor;
}

namespace SequenceViewer {

class CLaneWriter;
class RibbonView;
class ViewerCaret;

// What an export needs of the viewer: the selection, the view's grid of ribbons, the sequence's
// length and topology, writers of its lanes, its RTF head, its ribbons' text and the relayout
// after writing.
class ExportHost {
public:
    virtual ~ExportHost() = default;

    virtual bool HasSelection() const = 0;
    // The caret and the selection.
    virtual const ViewerCaret& Caret() const = 0;
    // Where the view stands over the ribbons.
    virtual const RibbonView& View() const = 0;
    virtual int GetLength() const = 0;
    virtual bool IsCircular() const = 0;
    // A writer of the viewer's lanes into the sink, in the format.
    virtual CLaneWriter Writer(std::string& sink, std::uint16_t format) const = 0;
    // The RTF document's head: style sheet, font table, colour table, information block.
    virtual void WriteRTFHeader(CLaneWriter& writer) const = 0;
    // Writes the text of the ribbon starting at `start` through the writer; false when the
    // writing stops.
    virtual bool WriteRibbon(int start, CLaneWriter& writer) = 0;
    // Drops every ribbon and lays the window out again; repaints when asked.
    virtual void Relayout(bool redraw) = 0;
};

class ViewerExport {
public:
    // The viewer must outlive the export.
    explicit ViewerExport(ExportHost& viewer) : viewer_(viewer) {}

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

    ExportHost& viewer_;
};

}  // namespace SequenceViewer
