/*
 * Packs project objects into clipboard and drag data, and takes such data apart when it arrives.
 * ObjectsMimeData encodes the block and the text when it is built, but leaves the drop file until
 * the file list's contents are first wanted. ReadIncomingData tries block, files and text in turn
 * and compares the block's token, so objects pass directly only within one run.
 */
#include "explorer/ObjectMimeData.h"

#include <QFile>
#include <QUrl>

#include "platform/qt/AnsiText.h"

namespace explorer {

namespace {

const QString kUriList = QStringLiteral("text/uri-list");
const QString kPlainText = QStringLiteral("text/plain");

QString ObjectsType() {
    return QString::fromLatin1(kObjectsMimeType);
}

// The private block of the data (which must hold one), read.
platform::Result<ObjectExchangeBlock> ReadBlockOf(const QMimeData& data) {
    const QByteArray bytes = data.data(ObjectsType());
    return ReadObjectBlock(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

ObjectsMimeData::ObjectsMimeData(const ObjectExchangeBlock& block, DropFileWriter writeDropFile)
    : writeDropFile_(std::move(writeDropFile)) {
    const std::string bytes = WriteObjectBlock(block);
    block_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text_ = platform::qt::FromAnsi(FormatObjectText(block));
}

QStringList ObjectsMimeData::formats() const {
    QStringList list{ObjectsType()};
    if (writeDropFile_) {
        list << kUriList;
    }
    list << kPlainText;
    return list;
}

bool ObjectsMimeData::hasFormat(const QString& type) const {
    return formats().contains(type);
}

// The flag is set before the writer is called, so a failed attempt is never repeated: later calls
// just answer false again. The members are mutable because Qt asks for data through const methods.
bool ObjectsMimeData::RenderDropFile() const {
    if (!rendered_) {
        rendered_ = true;
        if (writeDropFile_) {
            const platform::Result<std::string> written = writeDropFile_();
            if (written.ok()) {
                dropFile_ = written.value();
            }
        }
    }
    return !dropFile_.empty();
}

QVariant ObjectsMimeData::retrieveData(const QString& type, QMetaType preferred) const {
    if (type == ObjectsType()) {
        return block_;
    }
    if (type == kPlainText) {
        return preferred.id() == QMetaType::QByteArray ? QVariant(text_.toUtf8()) : QVariant(text_);
    }
    if (type == kUriList && writeDropFile_) {
        if (!RenderDropFile()) {
            return {};  // the file cannot be written: no file list
        }
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(dropFile_.c_str()));
        if (preferred.id() == QMetaType::QVariantList) {
            return QVariantList{url};
        }
        return QVariant(url.toEncoded() + "\r\n");
    }
    return {};
}

IncomingData ReadIncomingData(const QMimeData& data, const ExchangeToken& token) {
    IncomingData in;
    if (data.hasFormat(ObjectsType())) {
        const platform::Result<ObjectExchangeBlock> block = ReadBlockOf(data);
        if (!block.ok()) {
            // Reading goes on to the file list, so blockError can stand beside files. IsEmpty does
            // not look at blockError; callers must test it themselves.
            in.blockError = block.reason();
        } else if (block.value().IsFrom(token)) {
            // Returning before urls() is called also keeps this run's own drop file from being
            // written needlessly.
            in.objects = block.value();
            return in;
        }
        // Another run's block: its file list is taken instead.
    }
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile()) {
                in.files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
            } else {
                in.notLocal.push_back(platform::qt::ToAnsi(url.toDisplayString()));
            }
        }
        if (!in.files.empty() || !in.notLocal.empty()) {
            return in;
        }
    }
    // Text beside a private block only describes the objects, so it is not taken as pasted text.
    if (data.hasText() && !data.hasFormat(ObjectsType())) {
        in.text = platform::qt::ToAnsi(data.text());
    }
    return in;
}

std::string SourceSetOf(const QMimeData& data, const ExchangeToken& token) {
    if (!data.hasFormat(ObjectsType())) {
        return {};
    }
    const platform::Result<ObjectExchangeBlock> block = ReadBlockOf(data);
    return block.ok() && block.value().IsFrom(token) ? block.value().setName : std::string();
}

// Only format names are looked at, so a drag moving about never writes the drop file. An accepted
// drop may still turn out to hold nothing usable.
bool IsAcceptableDrop(const QMimeData& data) {
    return data.hasFormat(ObjectsType()) || data.hasUrls() || data.hasText();
}

}  // namespace explorer
