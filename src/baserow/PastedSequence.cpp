/*
 * Turns pasted text into bare sequence letters by writing it to a temporary file and running it
 * through the project's ordinary file import. A scratch project takes the import, and only the
 * first entry's sequence is returned.
 */
#include "baserow/PastedSequence.h"

#include <QDir>
#include <QTemporaryFile>

#include "app/model/FileRecognition.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"

using app::FileRecognitionProbes;
using app::SniffFileType;

namespace {

// Pasted text is never a trace file: the trace library is not asked.
FileRecognitionProbes TextOnlyProbes() {
    FileRecognitionProbes probes;
    probes.traceLibraryType = [](const std::string&) { return std::optional<std::int32_t>(); };
    return probes;
}

}  // namespace

platform::Result<std::string> ReadPastedSequence(const std::string& text) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/seqXXXXXX"));
    if (!file.open() ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush()) {
        return platform::Failure{kInvalidPasteText};
    }
    const std::string path = file.fileName().toStdString();
    // Closing does not delete the file: QTemporaryFile removes it when the object is destroyed,
    // after the import has read it by path.
    file.close();
    const DocumentFileType type = SniffFileType(path, false, TextOnlyProbes());
    CKySeqProject scratch;
    CKySeqProject::FragmentList entries;
    const platform::Result<FragmentFileImport> imported =
        scratch.ImportSequenceFile(type, path, entries);
    // A failed import, no entries and an empty first sequence all give the same failure.
    if (!imported || entries.empty() || entries.front()->m_sequence.empty()) {
        return platform::Failure{kInvalidPasteText};
    }
    return entries.front()->m_sequence;
}
