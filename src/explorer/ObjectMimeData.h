#pragma once

// Project objects on the clipboard and in drags: the private block that carries their
// descriptors to this same run (recognised by the run's token), a sequence file of them written
// only when a receiver asks for the file list, and a line of text. And what arrives from the
// clipboard or a drop: this run's objects, local files, or text.

#include <QMimeData>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "explorer/model/ObjectExchange.h"
#include "platform/Result.h"

namespace explorer {

// The private type of the block.
inline constexpr const char* kObjectsMimeType = "application/x-quorvane-objects";

class ObjectsMimeData : public QMimeData {
public:
    // Writes the drop file of the objects and answers its path.
    using DropFileWriter = std::function<platform::Result<std::string>()>;

    ObjectsMimeData(const ObjectExchangeBlock& block, DropFileWriter writeDropFile);

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

    // Writes the drop file now, once (a copy to the clipboard writes it before the command
    // returns); false when it cannot be written.
    bool RenderDropFile() const;
    // The written drop file's path; empty before or when writing failed.
    const std::string& DropFilePath() const { return dropFile_; }

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    QByteArray block_;
    QString text_;
    DropFileWriter writeDropFile_;
    mutable bool rendered_ = false;
    mutable std::string dropFile_;
};

// What a paste or a drop offers.
struct IncomingData {
    // This run's objects.
    std::optional<ObjectExchangeBlock> objects;
    // The private block was there but could not be read (the message to show).
    std::string blockError;
    // Local files (as the system names them), and items of the file list that are not local
    // files (named in the report, never fetched).
    std::vector<std::string> files;
    std::vector<std::string> notLocal;
    // Text (Windows-1252), when no objects and no files came.
    std::optional<std::string> text;

    bool IsEmpty() const { return !objects && files.empty() && notLocal.empty() && !text; }
};

// Reads the data: the private block first (used only when it carries this run's token), then
// the file list, then text.
IncomingData ReadIncomingData(const QMimeData& data, const ExchangeToken& token);

// The set that this run's objects in the data were taken from; empty for anything else (files,
// text, another run's objects), which comes from outside any set.
std::string SourceSetOf(const QMimeData& data, const ExchangeToken& token);

// Whether a drag carries data the explorer takes (the private block, files or text).
bool IsAcceptableDrop(const QMimeData& data);

}  // namespace explorer
