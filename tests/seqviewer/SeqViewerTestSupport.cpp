/*
 * Backs the viewer tests with an in-memory owner and with ways to look at the result. While it
 * builds ribbons the viewer calls back for symbols, features and edit marks, and gets the part
 * that meets the range it asks for. The painting helpers send the same PaintView call to either an
 * image or a recorder.
 */
#include "tests/seqviewer/SeqViewerTestSupport.h"

#include <QPainter>

#include <algorithm>

#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"
#include "platform/draw/RecordingDc.h"
#include "platform/qt/draw/PainterDc.h"

namespace SequenceViewer {

TestViewer::TestViewer(std::string sequence, int ribbonWidth)
    : TestViewer(std::make_shared<const std::string>(std::move(sequence)), ribbonWidth) {}

TestViewer::TestViewer(std::shared_ptr<const std::string> sequence, int ribbonWidth)
    : sequence_(std::move(sequence)) {
    // Create runs in the constructor's body, when sequence_ is set and virtual calls already reach
    // this class's overrides.
    Create(static_cast<int>(sequence_->size()), ribbonWidth);
}

bool TestViewer::GetText(int from, int to, std::string& symbols) const {
    ++textCalls;
    const int length = static_cast<int>(sequence_->size());
    // from is clamped first because it is then the lower bound for to, and std::clamp needs its
    // bounds in order. With 100 symbols, 95..105 becomes 95..100 and appends five; to itself is
    // not included.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    symbols.append(*sequence_, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    return true;
}

namespace {

void CopyMeeting(const CSignalList& signalList, int from, int to, CSignalList& list) {
    for (const auto& signal : signalList) {
        // Both ends are half-open: for 30..60 a signal at 29 of length 3 is copied, as 32 > 30,
        // but one at 27 of length 3 only touches and is not. Copies keep their full extent, uncut.
        if (signal->m_start < to && signal->m_start + signal->m_length > from) {
            list.Add(std::make_unique<CSignal>(*signal));
        }
    }
}

}  // namespace

bool TestViewer::GetFeatures(int from, int to, CSignalList& list) const {
    CopyMeeting(features, from, to, list);
    return true;
}

bool TestViewer::GetEdits(int from, int to, CSignalList& list) const {
    CopyMeeting(edits, from, to, list);
    return true;
}

std::unique_ptr<CKyMol> ReadGenBankEntry(const std::string& name) {
    const std::string path = std::string(QV_TESTDATA_DIR) + "/seqfiles/genbank/" + name;
    CKyStream stream(path, CKyFile::modeRead);
    auto molecule = std::make_unique<CKyMol>();
    int lines = 0;
    // Anything but a molecule gives null, which callers have to check before use.
    if (molecule->ReadGenBank(stream, lines) != seqReadMolecule) {
        return nullptr;
    }
    return molecule;
}

QImage PaintImage(CSeqManager& viewer) {
    // QImage leaves its pixels undefined here, so the colours read later depend on PaintView
    // covering the whole view.
    QImage image(viewer.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    platform::PainterDc dc(painter);
    viewer.PaintView(dc);
    return image;
}

std::vector<std::string> PaintedTexts(CSeqManager& viewer) {
    platform::RecordingDc dc;
    viewer.PaintView(dc);
    return dc.Texts();
}

}  // namespace SequenceViewer
