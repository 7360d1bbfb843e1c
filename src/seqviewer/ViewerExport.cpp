/*
 * Turns ribbons into text, RTF or bare symbols and delivers the result to memory, a file or the
 * clipboard. The file and clipboard exports all go through ToMemory, which lets Write fill a
 * string. Write frames the output for its format, runs the passes ribbon by ribbon and finally has
 * the viewer lay its ribbons out again. WriteRibbons stands apart: it writes a stretch of ribbons
 * into a writer the caller supplies.
 */
#include "seqviewer/ViewerExport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/WaitCursor.h"
#include "seqviewer/LaneWriter.h"
#include "seqviewer/model/RibbonView.h"
#include "seqviewer/model/ViewerCaret.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {

namespace {

constexpr const char* kNoSelection = "Nothing is selected.";
constexpr const char* kNoClipboard = "The clipboard cannot be used.";
// The clipboard's RTF type.
constexpr const char* kRtfMimeType = "text/rtf";

// The clipboard, emptied first, so that an export that writes nothing leaves it empty; null
// without one.
QClipboard* EmptiedClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard != nullptr) {
        clipboard->clear();
    }
    return clipboard;
}

}  // namespace

bool ViewerExport::Write(CLaneWriter& writer, bool selectionOnly) {
    // Tested before anything is written, so a refused export leaves both the writer and the
    // viewer's ribbons as they were.
    if (selectionOnly && !viewer_.HasSelection()) {
        return false;
    }
    const int format = writer.GetFormat();
    if (format == exportRtf) {
        // The head leaves the RTF group open; the brace written after the last pass closes it.
        // Bare symbols get neither head nor leading line break.
        viewer_.WriteRTFHeader(writer);
    } else if (format == exportText) {
        writer.Write("\n");
    }
    const SelectionState& selection = viewer_.Caret().Selection();
    const RibbonGrid& grid = viewer_.View().Grid();
    const std::vector<ExportPass> passes =
        selectionOnly ? SelectionExportPasses(selection.from, selection.to, grid,
                                              viewer_.IsCircular(), format)
                      : std::vector<ExportPass>{WholeExportPass(grid)};
    for (const ExportPass& pass : passes) {
        if (pass.breakBefore) {
            writer.Write(format == exportRtf ? "\\par\n" : "\n");
        }
        if (selectionOnly) {
            // The limits belong to one pass and must be set before its ribbons are written.
            writer.SetSelectionOnly(pass.first, pass.last, pass.wraps);
        }
        for (const int start : pass.ribbonStarts) {
            if (!viewer_.WriteRibbon(start, writer)) {
                // Ends this pass only: later passes, the closing brace and the relayout still
                // follow, and Write still returns true.
                break;
            }
        }
    }
    if (format == exportRtf) {
        writer.Write("}");
    }
    // Writing laid the ribbons' signal lanes out in character cells: build them again.
    viewer_.Relayout(true);
    return true;
}

// Adds no RTF head and no relayout, unlike Write. The two ends may come in either order.
bool ViewerExport::WriteRibbons(CLaneWriter& writer, int from, int to) {
    const int length = viewer_.GetLength();
    // Must precede the clamps: with length 0 their upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (length == 0) {
        return true;
    }
    const RibbonGrid& grid = viewer_.View().Grid();
    // Starts at the head of the ribbon holding the lower end. With 100 symbols and ribbons at 0
    // and 60, 130 and 70 give first 60 and last 99, so one ribbon is written.
    const int first = grid.Start(std::clamp(std::min(from, to), 0, length - 1));
    const int last = std::clamp(std::max(from, to), 0, length - 1);
    for (int s = first; s <= last; s += grid.Width()) {
        if (!viewer_.WriteRibbon(s, writer)) {
            return false;
        }
    }
    return true;
}

platform::Result<std::string> ViewerExport::ToMemory(int format, bool selectionOnly) {
    std::string text;
    CLaneWriter writer = viewer_.Writer(text, static_cast<std::uint16_t>(format));
    // Write fails for a missing selection alone, hence the fixed reason.
    if (!Write(writer, selectionOnly)) {
        return platform::Failure{kNoSelection};
    }
    return text;
}

platform::Status ViewerExport::ToFile(const std::string& path, int format, bool selectionOnly,
                                      platform::qt::WaitCursor& wait) {
    const platform::qt::WaitCursor::Scope busy(wait);
    // The export is complete in memory before the file is opened, so a missing selection never
    // touches the file.
    const platform::Result<std::string> text = ToMemory(format, selectionOnly);
    if (!text) {
        return platform::Failure{text.reason()};
    }
    // Opening, writing and committing share one handler, which turns a file exception into the
    // returned reason. Without Commit the new content would not take the file's place.
    try {
        platform::SafeFileWriter file(path);
        file.Write(text.value().data(), text.value().size());
        file.Commit();
    } catch (const platform::CFileException& e) {
        return platform::Failure{e.GetErrorMessage()};
    }
    return platform::Done{};
}

platform::Status ViewerExport::ToClipboard(bool selectionOnly) {
    QClipboard* clipboard = EmptiedClipboard();
    if (clipboard == nullptr) {
        return platform::Failure{kNoClipboard};
    }
    // Each format is a full export of its own, with its own relayout.
    const platform::Result<std::string> text = ToMemory(exportText, selectionOnly);
    if (!text) {
        // A missing selection counts as done here, with the clipboard left empty, whereas
        // SymbolsToClipboard reports it.
        return platform::Done{};
    }
    const platform::Result<std::string> rtf = ToMemory(exportRtf, selectionOnly);
    auto mime = std::make_unique<QMimeData>();
    // Both formats go into one data object, because a second setMimeData would replace the first.
    // The text is converted to Unicode; the RTF stays as bytes.
    mime->setText(platform::qt::FromAnsi(text.value()));
    if (rtf) {
        mime->setData(QString::fromLatin1(kRtfMimeType), QByteArray::fromStdString(rtf.value()));
    }
    clipboard->setMimeData(mime.release());  // the clipboard owns it
    return platform::Done{};
}

platform::Status ViewerExport::SymbolsToClipboard() {
    QClipboard* clipboard = EmptiedClipboard();
    if (clipboard == nullptr) {
        return platform::Failure{kNoClipboard};
    }
    const platform::Result<std::string> symbols = ToMemory(exportSymbols, true);
    if (!symbols) {
        return platform::Failure{symbols.reason()};
    }
    clipboard->setText(platform::qt::FromAnsi(symbols.value()));
    return platform::Done{};
}

}  // namespace SequenceViewer
