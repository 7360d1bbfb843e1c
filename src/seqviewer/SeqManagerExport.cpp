// The viewer's text and RTF export: to memory, to a file through a safe write, and to the
// clipboard.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/WaitCursor.h"
#include "seqviewer/LaneWriter.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {

namespace {

constexpr const char* kNoSelection = "Nothing is selected.";
constexpr const char* kNoClipboard = "The clipboard cannot be used.";
// The clipboard's RTF type.
constexpr const char* kRtfMimeType = "text/rtf";

// The head leaves two groups open: the document group of its first line, which WriteExport closes
// with the last brace, and the colour table, which the first line of kRtfTail closes. \deff4 makes
// font 4, Courier New, the default, and the sequence lane's rows name it as \f4, so the font
// numbers must stay as they are.
constexpr const char* kRtfHead[] = {
    "{\\rtf1\\ansi",
    "{\\stylesheet",
    "{\\fs20 \\snext0 Normal;}",
    "{\\s255\\li720 \\fs20 \\sbasedon0\\snext255 Normal Indent;}}",
    "\\deff4",
    "{\\fonttbl",
    "{\\f0\\froman Tms Rmn;}",
    "{\\f1\\froman Symbol;}",
    "{\\f2\\fswiss Helv;}",
    "{\\f3\\fswiss Arial;}",
    "{\\f4\\fmodern Courier New;}",
    "}",
    "{\\colortbl",
};
constexpr const char* kRtfTail[] = {
    "}",
    "\\margl1440\\margr1440\\widowctrl\\ftnbj\\ftnrestart \\sectd \\sbknone\\endnhere",
    "{\\info{\\author Quorvane sequence generator}{\\keywords Quorvane}}",
};

}  // namespace

// Collects the colours first and writes the table from the collection, because the body refers to
// a colour by its place in that table. The lanes ask FindColour for that number when they write
// \cf, so this must run before a ribbon is written.
void CSeqManager::WriteRTFHeader(CLaneWriter& writer) const {
    for (const char* line : kRtfHead) {
        writer.Write(std::string(line) + "\n");
    }
    writer.AddColour(kRtfBlack);  // black and the dark red of the position numbers
    writer.AddColour(kRtfDarkRed);
    for (const auto& item : propList_.items()) {
        // The kind tag is what makes the downcast valid; items of other kinds add nothing to the
        // table.
        if (item->m_kind == CPropListItem::kindColour) {
            writer.AddColour(static_cast<const CFontColorItem&>(*item).m_value);
        }
    }
    // Each entry spells out the three channels and ends in a semicolon: a COLORREF of 0x0000FF,
    // which keeps red in its low byte, becomes \red255\green0\blue0;.
    for (const COLORREF colour : writer.Colours()) {
        writer.Write("\\red" + std::to_string(GetRValue(colour)) + "\\green" +
                     std::to_string(GetGValue(colour)) + "\\blue" +
                     std::to_string(GetBValue(colour)) + ";\n");
    }
    for (const char* line : kRtfTail) {
        writer.Write(std::string(line) + "\n");
    }
}

// Returns false before anything is written when a selection is asked for and there is none.
// Otherwise the header, the ribbons of each pass and the closing brace follow in that order and
// the result is true.
bool CSeqManager::WriteExport(CLaneWriter& writer, bool selectionOnly) {
    if (selectionOnly && !HasSelection()) {
        return false;
    }
    const int format = writer.GetFormat();
    if (format == exportRtf) {
        WriteRTFHeader(writer);
    } else if (format == exportText) {
        writer.Write("\n");
    }
    // A whole export is a single pass over the grid. A selection can need several, each with its
    // own range and ribbon starts, and a pass may ask for a line break before it.
    const std::vector<ExportPass> passes =
        selectionOnly ? SelectionExportPasses(caret_.Selection().from, caret_.Selection().to,
                                              view_.Grid(), IsCircular(), format)
                      : std::vector<ExportPass>{WholeExportPass(view_.Grid())};
    for (const ExportPass& pass : passes) {
        if (pass.breakBefore) {
            writer.Write(format == exportRtf ? "\\par\n" : "\n");
        }
        // The limits are set anew for each pass, before its ribbons are written, because the lanes
        // ask the writer position by position whether to write a symbol. In a whole export they
        // are not set at all.
        if (selectionOnly) {
            writer.SetSelectionOnly(pass.first, pass.last, pass.wraps);
        }
        for (const int start : pass.ribbonStarts) {
            // A ribbon that returns false ends its own pass; later passes still run and the export
            // still counts as done.
            if (!GetRibbon(start)->WriteText(writer)) {
                break;
            }
        }
    }
    if (format == exportRtf) {
        writer.Write("}");
    }
    // Writing laid the ribbons' signal lanes out in character cells: build them again.
    Relayout(true);
    return true;
}

// The writer fills the local text, which is returned once WriteExport is through. The one failure
// is a missing selection, and then the text is dropped.
platform::Result<std::string> CSeqManager::SaveToMemory(int format, bool selectionOnly) {
    std::string text;
    CLaneWriter writer(*this, text, static_cast<std::uint16_t>(format));
    if (!WriteExport(writer, selectionOnly)) {
        return platform::Failure{kNoSelection};
    }
    return text;
}

platform::Status CSeqManager::SaveToFile(const std::string& path, int format, bool selectionOnly,
                                         platform::qt::WaitCursor& wait) {
    // The scope lives until the method returns, so the wait cursor covers both building the text
    // and writing the file.
    const platform::qt::WaitCursor::Scope busy(wait);
    // The whole text is built before the file is opened, so a missing selection returns without
    // touching the path.
    const platform::Result<std::string> text = SaveToMemory(format, selectionOnly);
    if (!text) {
        return platform::Failure{text.reason()};
    }
    try {
        platform::SafeFileWriter file(path);
        file.Write(text.value().data(), text.value().size());
        // Commit comes last, and an exception from the write skips it. A CFileException from any
        // of the three steps reaches the caller as a Failure with its message.
        file.Commit();
    } catch (const platform::CFileException& e) {
        return platform::Failure{e.GetErrorMessage()};
    }
    return platform::Done{};
}

// Offers the same content in two forms, plain text and RTF, so that the program pasting can
// choose. Each form is a full export with its own relayout at the end.
platform::Status CSeqManager::CopyToClipboard(bool selectionOnly) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return platform::Failure{kNoClipboard};
    }
    // The clipboard is emptied first: without a selection to copy it stays empty.
    clipboard->clear();
    const platform::Result<std::string> text = SaveToMemory(exportText, selectionOnly);
    // Having nothing selected counts as success here, unlike in CopyTextToClipboard.
    if (!text) {
        return platform::Done{};
    }
    const platform::Result<std::string> rtf = SaveToMemory(exportRtf, selectionOnly);
    auto mime = std::make_unique<QMimeData>();
    mime->setText(platform::qt::FromAnsi(text.value()));
    // If the RTF form fails, the plain text still goes to the clipboard alone.
    if (rtf) {
        mime->setData(QString::fromLatin1(kRtfMimeType), QByteArray::fromStdString(rtf.value()));
    }
    clipboard->setMimeData(mime.release());  // the clipboard owns it
    return platform::Done{};
}

// Copies the selected symbols without numbers, header or line breaks from the sequence lane. A
// missing selection is reported as a failure, and by then the clipboard has already been emptied.
platform::Status CSeqManager::CopyTextToClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return platform::Failure{kNoClipboard};
    }
    clipboard->clear();
    const platform::Result<std::string> symbols = SaveToMemory(exportSymbols, true);
    if (!symbols) {
        return platform::Failure{symbols.reason()};
    }
    clipboard->setText(platform::qt::FromAnsi(symbols.value()));
    return platform::Done{};
}

}  // namespace SequenceViewer
