/*
 * Decodes file-name bytes through Qt and composes the result to Unicode normalization form C.
 */
#include "platform/qt/ShownFileName.h"

#include <QByteArray>
#include <QFile>

namespace platform::qt {

QString ShownFileName(std::string_view name) {
    const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
    return QFile::decodeName(bytes).normalized(QString::NormalizationForm_C);
}

}  // namespace platform::qt
